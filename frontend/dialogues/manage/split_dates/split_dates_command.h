#pragma once
// The split dates dialogue's command: a column of daily values with its dates unstacked into one
// column per climatic year ("SPLit"), into the current worksheet or into another worksheet file.

#include <cstdint>
#include <string_view>

#include "frontend/dialogues/support/model/new_worksheet_frame.h"
#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"
#include "frontend/worksheet/elements/element_kinds.h"

namespace tolvar::dialogues::manage {

// The result columns: the typed number to the nearest whole number, or, when that is 0 (or
// nothing usable was typed), one more than the years of 366 days the values fill; 0 when the
// values column is empty.
std::int32_t SplitColumnCount(std::string_view typed, std::int32_t valueRows);

// From the dialogue's values and the worksheet; the program's facts name the other worksheet for
// "Other" (a file that exists is asked about first).
CommandOutcome SplitDatesCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::manage
