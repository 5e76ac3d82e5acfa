#pragma once
// The command of the wind rose dialogue and what its direction box decides for the others.
//
//   "ROSe " and the direction column's reference (X4(Dir) gives X4); ";BY " and the class factor
//   as its box reads, name part included; ";SEC " and the sectors as typed ("," read as ".")
//   unless the number is 8; ";TIT " and the title in double quotes unless it is all blanks.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::graphics {

// Reads cboDirection, cboSpeed, cboSectors and txtTitle.
CommandOutcome WindroseCommand(const CommandInputs& in);

// The items the By box offers once a direction is chosen: the factor columns in use other than
// the direction column.
std::vector<std::string> WindroseClassItems(const WorksheetView& ws, std::string_view direction);

// The sectors of a factor direction column, one for each of its levels; nothing for any other
// direction (the user chooses the number then).
std::optional<int> WindroseFactorSectors(const WorksheetView& ws, std::string_view direction);

}  // namespace tolvar::dialogues::graphics
