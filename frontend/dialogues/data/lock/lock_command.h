#pragma once
// The command of the Lock/Unlock Columns dialogue: control values in, one "LOCk" or "UNLock"
// line out (LOCk X1-X4, UNLock X7). The reserve box changes only which columns the list
// offers, never the command. The columns go in as typed, after the check that they cannot end
// the command or start another; the server judges them.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::data {

CommandOutcome LockCommand(const CommandInputs& inputs);

}  // namespace tolvar::dialogues::data
