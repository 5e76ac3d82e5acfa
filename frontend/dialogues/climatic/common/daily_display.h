#pragma once
// The table and graphs of daily results that the climatic dialogues send after their command
// when each data column (one per year) gives a result column of one value a day: the two-way
// table of days by months ("day X11-X20;max;fix 0;code 0") and the graphs against the day
// number 'Day', one per result column or all on one, with the month boundaries as vertical
// reference lines. The form names its boxes alike: txtData, txtInto, cboMonths (the month the
// data start in), ChkPlot, txtYaxis (0) and (1), cboHref, optSingle (0) individual graphs,
// (1) one multiple graph.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::climatic {

// What the table and graphs need of the data: the rows of the first data column (given by its
// number or its name), the months they cover ((rows + 2) / 30) and the month they start in (the
// chosen month; the blank after "December", or none, the climatic year's start month).
struct DailyLayout {
  std::int32_t length = 0;
  std::int32_t months = 0;
  int startMonth = 1;
};
DailyLayout DailyLayoutOf(const CommandInputs& in);

// The table line after the command's line end, without one of its own: an empty line, then
// "day " + the result columns + `statistics` (";max"), the start month and months when they are
// not a January year, and ";fix 0;code 0".
std::string DailyTableLine(const CommandInputs& in, const DailyLayout& daily, std::string_view statistics);

// The graphs' lines after the table line (or the command's line end): a line end, the 'Day'
// column made when the worksheet has none, the month boundaries in the highest free column that
// `command`, the data, the results and the new 'Day' column name nowhere (none free: no month
// lines, and the outcome notes it), a LINe and a PLOt for each result column (or one PLOt of
// all), and the REMove of the boundaries' column, without a line end. Typed axis limits and
// reference lines pass TypedTextProblem and go as typed: only the server reads them.
std::variant<std::string, CommandOutcome> DailyGraphLines(const CommandInputs& in, const DailyLayout& daily,
                                                          const std::string& command, CommandOutcome& outcome);

// A typed number the front end reads by a rule of its own, for a command as typed, refused
// (naming it by `what`, the focus on `box`, where it was typed) when it could alter the command;
// typed with "," as the decimal separator ("0,5") it goes with "." ("0.5").
std::variant<std::string, CommandOutcome> TypedForCommand(std::string_view typed, std::string_view what,
                                                          std::string_view box);
// A list of numbers the front end reads (values typed in a column's place): each blank-separated
// word typed with "," as the decimal separator ("0,85") is written with ".", the blanks as typed.
std::variant<std::string, CommandOutcome> TypedNumbersForCommand(std::string_view typed, std::string_view what,
                                                                 std::string_view box);

// How many result columns a proposal's count stands for (ProposeFreeColumnsAsMany's `howMany`):
// the number ("3"), or the rows of the data column it names ("X5").
std::int32_t ResultColumnCount(const WorksheetView& ws, std::string_view howMany);

}  // namespace tolvar::dialogues::climatic
