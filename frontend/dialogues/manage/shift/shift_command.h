#pragma once
// The shift dialogue's command: daily data held one column per year re-cut so that each year
// starts in another month, or moved by a number of rows, into free columns of the current
// worksheet or into another worksheet file.

#include <cstdint>
#include <string_view>

#include "frontend/dialogues/support/model/new_worksheet_frame.h"
#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::manage {

inline constexpr std::string_view kNoResultColumnsMessage =
    "Not enough free columns in worksheet for the summary values. Either:\r\n"
    "Save the summary into a new file,\r\n"
    "Resize the worksheet and try again, or\r\n"
    "Delete some columns and try again.";
inline constexpr std::string_view kNoDaysMessage = "Please specify a positive number of days to shift";

// The number of result columns: one fewer than the year columns, plus one for each partial year
// kept; -1 when no year column is named.
std::int32_t ShiftResultColumns(std::int32_t yearColumns, bool firstPartialYear, bool lastPartialYear);

// From the dialogue's values; the program's facts name the other worksheet for "Other" (a file
// that exists is asked about first).
CommandOutcome ShiftCommand(const CommandInputs& in);

// Whether OK can be pressed: data and targets are given, and a shift by month has two different
// months.
bool ShiftReady(const ControlValues& values);

}  // namespace tolvar::dialogues::manage
