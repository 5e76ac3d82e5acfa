#pragma once
// The command of the wind rose dialogue and what its direction box decides for the others.
//
//   "ROSe " and the direction column's reference (X4(Dir) gives X4); ";BY " and the class factor
//   as its box reads, name part included; ";SEC " and the sectors as typed ("," read as ".")
//   unless the number is 8 (an empty box sends ";SEC " alone); ";TIT " and the title in double quotes unless it is all blanks.

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::graphics {

// Reads cboDirection, cboSpeed, cboSectors and txtTitle.
CommandOutcome WindroseCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::graphics
