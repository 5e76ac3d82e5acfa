#pragma once
// The command of the histogram dialogue: an optional settings line, then the histogram.
//
//   "COL t r;GRA b l;HIS f;PAL p" CR LF   only the parts whose lists differ from the graph
//                                          settings; r is the reference-line colour sent back
//   "HISt v;WIDth w;NUMber n;title "t";NOF;FRE f;MID m;XAX lo hi"
//
// A list that shows no item (its setting has none) stands for its setting: nothing is sent for
// it. The variate goes by its name in apostrophes when it has one; the frequency and midpoint
// columns go as typed and must name columns of the worksheet. Width, classes and range must be
// numbers and go as typed, blanks and all ("2,5" is written "2.5"); the title is sent as typed, blanks and all, and may hold no
// double quote or line break. ";NOF" goes with the fill colour None.

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::graphics {

// Reads cboSelect, chkWidth, txtWidth, chkClasses, txtClasses, chkXaxis, txtFrom, txtTo,
// txtTitle, chkSave, cboFreq, cboMid, the colour and pattern lists, and the graph settings.
CommandOutcome HistogramCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::graphics
