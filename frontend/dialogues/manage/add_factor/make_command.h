#pragma once
// The "Add factor for summary or display" dialogue's command: one "MAKe" line that adds a column
// of the month, dekad, week, pentad, day number, day of the month or year of each day, from the
// row positions of a 366-day year or from a column of dates.

#include <array>
#include <cstdint>
#include <string_view>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"
#include "frontend/worksheet/elements/element_kinds.h"

namespace tolvar::dialogues::manage {

inline constexpr std::string_view kLabelsTooShortMessage =
    "The maximum length of label columns in the worksheet is not long enough\r\n"
    "Use Manage => Resize and then return to this dialogue";
inline constexpr std::string_view kNoDateColumnMessage = "You must specify a column of dates";
inline constexpr std::string_view kAllLabelColumnsUsedMessage =
    "All label columns are used. Either use Manage=>Remove to free space, or Manage=>Resize to make more space.  "
    "Then return to this dialogue.";
inline constexpr std::string_view kNoLabelColumnsMessage =
    "There are no label columns in the worksheet. Use Manage=>Resize and then return to this dialogue";

// The standard number of periods of each period option (months, dekads, weeks, pentads, day
// number, day in month, years) and the option words.
inline constexpr std::array<std::int32_t, 7> kPeriodCounts = {12, 36, 52, 73, 12, 12, 0};
inline constexpr std::array<std::string_view, 7> kPeriodTags = {"MON", "DEC", "WEE", "PEN", "DOY", "DOM", "YEA"};
// The column each period option proposes.
inline constexpr std::array<std::string_view, 7> kPeriodColumns = {"'Month'", "'Dekad'",  "'Week'", "'Pentad'",
                                                                   "'Day'",   "'Daymon'", "'Year'"};

CommandOutcome MakeCommand(const CommandInputs& in);

// The period option chosen (optPeriod), 0 when none is.
int ChosenPeriod(const ControlValues& values);
// What the form shows for the method and period chosen: the count is of periods (months,
// dekads, weeks, pentads) or of months (day number, day in month), and only from row positions;
// the label column goes with "Add labels" except for the day periods.
bool ShowsNumberOfPeriods(const ControlValues& values);
bool ShowsNumberOfMonths(const ControlValues& values);
bool ShowsLabelColumn(const ControlValues& values);

}  // namespace tolvar::dialogues::manage
