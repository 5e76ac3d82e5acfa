#pragma once
// The command text of the goodness-of-fit dialogue, one line:
//
//   "CHI X1;EXP X2 1;GRO 1 2;GRO 9 11"
//
// The columns go as NameFromListItem gives them, the number of parameters and the rows as typed
// (texts that could alter the command are refused). While "Combine rows" is ticked each group
// whose first and last rows are both filled adds ";GRO", in box order; half-filled ones are
// passed over.

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

CommandOutcome GoodnessCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::statistics
