#pragma once
// The command of the duplicate check dialogue: one "DUP" line for each data column named, with
// the same options on every line, each line ended by CR LF.
//
//   DUP X1;FRE X7;CUM;GAP 5
//   DUP X2;FRE X8;CUM;GAP 5

#include <string_view>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::manage {

inline constexpr std::string_view kColumnsNotRecognisedMessage = "Columns to group not recognised";
inline constexpr std::string_view kOneFrequencyColumnEachMessage =
    "If frequencies are saved there must be one column for each column of data";

// Reads txtData, chkSave, txtInto, chkCumulative, chkGap and txtGapSize. Scrolls to the Into
// columns.
CommandOutcome DuplicatesCommand(const CommandInputs& inputs);

}  // namespace tolvar::dialogues::manage
