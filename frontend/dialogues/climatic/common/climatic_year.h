#pragma once
// What the climatic dialogues share without windows: the month boundaries that their daily
// graphs draw as vertical reference lines, the column that holds them, and the index columns
// ('Day', 'Year') their plots need. A climatic worksheet holds one column per year and one row
// per day of a 366-day year that starts on the first of the start month (February always has
// 29 days), so one day number names one calendar day in every year.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/worksheet/view/worksheet_view.h"

namespace tolvar::dialogues::climatic {

using worksheet::WorksheetView;

// The note of a graph command that found no free column for its month boundaries: the graphs
// go without their month lines.
inline constexpr std::string_view kNoBoundaryColumnNote =
    "No free column is left for the month boundaries, so the graphs are drawn without month lines";

// The note of graphs against the day numbers 'Day' when the worksheet has no column of that
// name and no free column to make one in: the graphs are not sent, since they would plot against
// a column the server cannot make.
inline constexpr std::string_view kNoDayColumnNote =
    "No free column is left for the day numbers 'Day', so the graphs cannot be drawn";

// Entry `entry` (0 to 24) of the month-start table: the days of a 366-day year starting in January
// before the first of month entry + 1, continued into a second year: 0, 31, 60, ..., 335, 366,
// 397, ..., 732.
int MonthStart(int entry);

// The ends of `months` months counted from the first of `startMonth` (1 to 12), each the days
// from that first day, blank-signed and followed by one blank: " 31  60  91 " for January and 3.
// Nothing when the months run past the table (startMonth + months - 1 beyond 24) or `months` is
// below 1.
std::optional<std::string> MonthEndList(int startMonth, int months);

// The data column that takes the month boundaries of a graph command: the highest-numbered free
// one that `named` (the element lists the command names, joined; names may be run together,
// X8X9) does not name, as WorkingColumn takes it from the top (one that bears a user's name only
// when no other is left). 0 when there is none.
std::int32_t MonthBoundaryColumn(const WorksheetView& ws, std::string_view named);

// The line that makes an index column named `name` ("Day", "Year") holding 1 to `length`:
// "ENTer 'Day';data (1]366)" and CR LF; "" when the worksheet has a column of that name (case
// ignored).
std::string IndexColumnLine(const WorksheetView& ws, std::string_view name, std::int32_t length);

// Whether the index column that `line` (IndexColumnLine) makes has nowhere to go: the line is not
// empty and no column is left for a new name (ColumnForNewName) outside `named`, what the command
// fills.
bool NoRoomForIndexColumn(const WorksheetView& ws, std::string_view line, std::string_view named);

// `named` with the index column `name` ('Day') that the graphs go against: the column that bears
// the name, or, when `line` (IndexColumnLine) makes it, the column the server gives it once the
// columns of `named` are filled (ColumnForNewName outside them).
std::string WithIndexColumn(const WorksheetView& ws, std::string_view name, std::string_view line,
                            std::string_view named);

// The refusal, with the focus on `box`, of results saved into the index column `name` ('Day',
// 'Year') that their graphs go against: `into` names it by a name in apostrophes (letter case
// aside, whether or not a column bears it yet) or by the column that bears it. The index line
// would overwrite the results with the index numbers, or they would be plotted against
// themselves. Nothing when `into` names the index column nowhere. Its message is
// IndexColumnMessage(name).
std::optional<CommandOutcome> IndexColumnRefusal(const WorksheetView& ws, std::string_view into, std::string_view name,
                                                 std::string_view box);
std::string IndexColumnMessage(std::string_view name);

}  // namespace tolvar::dialogues::climatic
