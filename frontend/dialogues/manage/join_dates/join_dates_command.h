#pragma once
// The join dates dialogue's command: daily data held one column per year stacked into one
// column ("JOIn"), with the matching dates from a starting date when asked, into the current
// worksheet or into another worksheet file.

#include <string_view>

#include "frontend/dialogues/support/model/new_worksheet_frame.h"
#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"
#include "frontend/worksheet/elements/element_kinds.h"

namespace tolvar::dialogues::manage {

inline constexpr std::string_view kNotEnoughFreeColumnsMessage =
    "There are not enough free columns in this worksheet.\r\n"
    "Either clear some data or write the summary to a new worksheet.";
inline constexpr std::string_view kNewWorksheetColumnsMessage =
    "The number of columns in the new worksheet must be a whole number from 1 to 127";

// From the dialogue's values and the worksheet (the rows joined, its third missing-value code);
// the program's facts name the other worksheet for "Other" (a file that exists is asked about
// first).
CommandOutcome JoinDatesCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::manage
