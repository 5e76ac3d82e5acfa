#pragma once
// The command of the Sort dialogue: control values in, one "SORt" line out, and the worksheet
// scrolled to the columns that receive the result.
//
//   SORt X1-X3 X7-X9;DES
//
// The columns to sort and the target columns go in as typed, after the check that they cannot
// end the command or start another; the server judges their lengths.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::data {

CommandOutcome SortCommand(const CommandInputs& inputs);

}  // namespace tolvar::dialogues::data
