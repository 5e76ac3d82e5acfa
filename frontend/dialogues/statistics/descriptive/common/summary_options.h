#pragma once
// What the column and row statistics dialogues write alike.
//
// "Restrict data values between ... and ...": ";RES a b" while "chkRestrict" is ticked, from
// "txtRestrictBegin" and "txtRestrictEnd" as typed, the upper bound even when empty (";RES 0 ");
// nothing while the lower bound is empty. The server judges the bounds.
//
// New column names: a save column typed as a name in apostrophes ('avg') is given a free column
// by a "NAMe" line before the command; the names text lists every save column of the command.
// No NAMe line takes a column the command names (a save, data or weights column).

#include <string>
#include <string_view>
#include <variant>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/outside_names.h"
#include "platform/forms/control_values.h"

namespace tolvar::dialogues::statistics {

inline constexpr std::string_view kInsufficientColumnsMessage =
    "There are insufficient empty columns.  Remove some columns or use Manage => Resize and try again.";

// How many blank-separated words the text holds (runs of blanks count as one).
int CountBlankSeparated(std::string_view text);

// The option text (possibly empty), or the refusal.
std::variant<std::string, CommandOutcome> RestrictionOption(const ui::ControlValues& values);

// A save column as it goes into the command and into the names text: a list item by its
// reference (X10(avg) as X10), a name in apostrophes made one word (TidyQuotedNames).
std::string SummarySaveColumn(std::string_view text);

// The command with the NAMe lines for the names text's quoted names before it; the refusal when
// too few columns are free for them.
std::variant<std::string, CommandOutcome> WithNewColumnNames(const WorksheetView& ws, std::string_view names,
                                                             std::string command);

}  // namespace tolvar::dialogues::statistics
