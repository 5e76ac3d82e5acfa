#pragma once
// The command of the grouping dialogue: one "GROup" line for each data column named, with its
// group and level columns when they are saved and the same options on every line, each line
// ended by CR LF.
//
//   GROup X1 X10;BOU X9;PER
//   GROup X2 X11;BOU X9;PER

#include <string_view>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::manage {

inline constexpr std::string_view kGroupsNotRecognisedMessage = "Columns to group not recognised";
inline constexpr std::string_view kOneGroupColumnEachMessage =
    "If groups are saved there must be one column for each column of data";

// Reads txtData, chkSave, txtInto, chkSaveLevels, txtLevelsInto, chkBound, chkValue, optWhere0,
// optWhere1, cboBound, txtBound, chkDisplay, chkOmit, chkOmitGroups, txtOmitGroups and
// chkDifferences. Scrolls to the group columns.
CommandOutcome GroupingCommand(const CommandInputs& inputs);

}  // namespace tolvar::dialogues::manage
