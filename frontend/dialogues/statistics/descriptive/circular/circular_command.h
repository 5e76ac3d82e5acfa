#pragma once
// The command text of the circular statistics dialogue, one line:
//
//   "CIRcular X4;FULl 24;VON;ALL;WEIght X5;REStrict 5"
//
// The columns go as NameFromListItem gives them. The full circle goes as typed unless it reads
// 360 (its leading number), the server's own; a blank box sends ";FULl " alone. The options
// count only while "Options" is ticked; typed texts that could alter the command are refused.

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

CommandOutcome CircularCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::statistics
