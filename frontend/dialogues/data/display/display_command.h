#pragma once
// The command of the Display data dialogue: its values in, one "DIS" command out.
//
//   DIS X1-X3;FROm 5;TO 20;SER;BOT 2;DEC 3;PRI 80
//
// Options follow in a fixed order without blanks before their ";". The boxes inside the data
// options frame count only while chkDataOptions is ticked, those of the layout frame only while
// chkLayoutOptions is. Row numbers are written by the program ("." and digits whatever the
// locale); the other texts go in as typed, after the check that they cannot end the command or
// start another.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::data {

CommandOutcome DisplayCommand(const CommandInputs& inputs);

}  // namespace tolvar::dialogues::data
