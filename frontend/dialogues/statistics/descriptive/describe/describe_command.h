#pragma once
// The command text of the Describe dialogue.
//
//   "DES X3;MED;LQU;UQU;IQU;PER 25 50 75;PRO 0 10;GRE;HUN" CR LF     the statistics
//   "FIX 2" CR LF "DES X3;STE" CR LF "FIX" CR LF                      with a precision (ACC: sig. figs.)
//   "stem X3" CR LF "box X3;HIGh" CR LF                               the graphs
//   ... one empirical probability-plot block per column               the cumulative frequency
//
// The data go as typed; the texts typed for percentiles, values, precision and units are checked
// before they go in. A cumulative plot that cannot be made (too few free columns) is said in a
// message and left out; the rest is still sent.

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

CommandOutcome DescribeCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::statistics
