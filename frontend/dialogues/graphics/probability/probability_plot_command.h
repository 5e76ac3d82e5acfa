#pragma once
// The command of the probability plot dialogue: the macro of DrawProbabilityPlot for the chosen
// column and distribution, with the dialogue's line and symbol settings.
//
//   line  "1 1 76" and symbol "11 1 12", unless "Specify lines and symbols" is ticked: then
//         " 0" (none) or " type style colour" and " type size colour", the list positions and
//         the size as typed (an empty size leaves nothing between type and colour).
//   limits only while "Give limits for data axis" is ticked and shows them, as typed.

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::graphics {

// Reads OptProb, cboYvar, Chk1to1, ChkXaxis, chkLimits, TxtLimit, ChkKeep, ChkLineSymbol and
// the line and symbol settings.
CommandOutcome ProbabilityPlotCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::graphics
