/*
 * Turns the boxes of a daily-results dialogue into the command lines for its table and graphs.
 * DailyLayoutOf comes first, since both DailyTableLine and DailyGraphLines take the layout it
 * measures. The table line opens with a line end and has none after it, and non-empty graph lines
 * open with their own, so the pieces can be joined directly. Typed text passes TypedPiece before
 * it enters a graph option, and a refusal is returned at once in place of the lines. The remaining
 * functions prepare typed numbers and counts.
 */
#include "frontend/dialogues/climatic/common/daily_display.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "frontend/dialogues/climatic/common/climatic_year.h"
#include "frontend/dialogues/climatic/common/command_pieces.h"
#include "frontend/dialogues/support/model/new_worksheet_frame.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::climatic {

std::variant<std::string, CommandOutcome> TypedForCommand(std::string_view typed, std::string_view what,
                                                          std::string_view box) {
  CommandPiece checked = TypedPiece(typed, what, box);
  if (std::holds_alternative<CommandOutcome>(checked)) return checked;
  std::string text(typed);
  // Commas change only when the whole text reads as a number; other text, such as a list, goes as
  // typed.
  if (text.find(',') != std::string::npos && conv::ParseNumber(text))
    for (char& c : text)
      if (c == ',') c = '.';
  return text;
}

std::int32_t ResultColumnCount(const WorksheetView& ws, std::string_view howMany) {
  if (howMany.starts_with('X')) return WsGetElementLength(ws, kColumns, ElementNumber(howMany));
  // Text without a numeric value counts as 0 columns, and a fraction is cut off by the cast.
  return static_cast<std::int32_t>(conv::TypedValue(howMany).value_or(0));
}

std::variant<std::string, CommandOutcome> TypedNumbersForCommand(std::string_view typed, std::string_view what,
                                                                 std::string_view box) {
  CommandPiece checked = TypedPiece(typed, what, box);
  if (std::holds_alternative<CommandOutcome>(checked)) return checked;
  std::string text(typed);
  for (std::size_t start = text.find_first_not_of(' '); start != std::string::npos;
       start = text.find_first_not_of(' ', start)) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    std::string word = text.substr(start, end - start);
    const std::size_t comma = word.find(',');
    // Only a word with exactly one comma and no point can be a decimal: "0,85" becomes "0.85",
    // while "1,2,3" stays as it is.
    if (comma != std::string::npos && word.find(',', comma + 1) == std::string::npos &&
        word.find('.') == std::string::npos) {
      word[comma] = '.';
      // The replacement has the length of the original word, so `end` still marks its end and the
      // blanks around it stay put.
      if (conv::ParseNumber(word)) text.replace(start, end - start, word);
    }
    start = end;
  }
  return text;
}

DailyLayout DailyLayoutOf(const CommandInputs& in) {
  DailyLayout daily;
  const std::vector<std::string> data = ElementNames(in.values.Text("txtData"));
  // A first column given by its name is measured by its name.
  if (!data.empty())
    daily.length = WsGetElementLength(in.worksheet, kColumns, ElementNumberFromReference(in.worksheet, data.front()));
  // The 2 added days let a 28-day February count as a month: 28 rows give 30 / 30 = 1, and 366
  // rows give 368 / 30 = 12.
  daily.months = (daily.length + 2) / 30;
  const std::string& month = in.values.Text("cboMonths");
  const int chosen = MonthNumber(month);
  const int start = in.program.startMonth;
  // The chosen month counts only if its number turns back into exactly the same text; otherwise
  // the program's start month is used, or January when that lies outside 1 to 12.
  daily.startMonth = MonthName(chosen) == month ? chosen : start >= 1 && start <= 12 ? start : 1;
  return daily;
}

std::string DailyTableLine(const CommandInputs& in, const DailyLayout& daily, std::string_view statistics) {
  std::string line = std::string(kLineEnd) + "day " + in.values.Text("txtInto") + std::string(statistics);
  const int first = daily.startMonth;
  if (first > 1) line += ";fir " + conv::Str(first) + ";from " + conv::Str(first);
  // A later start month always writes the month count, even for 12 months; a January start writes
  // it only below 12.
  if (first > 1 || daily.months < 12) line += ";months " + conv::Str(daily.months);
  return line + ";fix 0;code 0";
}

std::variant<std::string, CommandOutcome> DailyGraphLines(const CommandInputs& in, const DailyLayout& daily,
                                                          const std::string& command, CommandOutcome& outcome) {
  const ControlValues& v = in.values;
  const WorksheetView& ws = in.worksheet;
  const std::string& data = v.Text("txtData");
  const std::string& into = v.Text("txtInto");
  // Checked before any line is built, so a refusal leaves `outcome` without notes.
  if (auto refused = IndexColumnRefusal(ws, into, "Day", "txtInto")) return *refused;

  std::string options;
  auto add = [&options](const std::variant<std::string, CommandOutcome>& piece) {
    if (std::holds_alternative<CommandOutcome>(piece)) return false;
    options += std::get<std::string>(piece);
    return true;
  };
  // The axis limits go only as a pair: with either box blank the option is left out. "0" and "50"
  // give ";YAXis 0 50".
  if (!Blank(v.Text("txtYaxis", 0)) && !Blank(v.Text("txtYaxis", 1))) {
    for (const int end : {0, 1}) {
      options += end == 0 ? ";YAXis " : " ";
      auto limit = TypedPiece(v.Text("txtYaxis", end), "The Y axis", ControlKey("txtYaxis", end));
      if (!add(limit)) return limit;
    }
  }
  if (const std::string_view href = conv::TrimBlanks(v.Text("cboHref")); !href.empty()) {
    options += ";href ";
    auto lines = TypedPiece(href, "The reference lines", "cboHref");
    if (!add(lines)) return lines;
  }

  const std::string dayLine = IndexColumnLine(ws, "Day", daily.length);
  // The columns of the command's results, those of new names included.
  const std::string resultColumns = WithNewNameColumns(ws, command + " " + into);
  // Without a 'Day' column no graph can be drawn, so the result is an empty text with a note, not
  // a refusal, and the command can still go.
  if (NoRoomForIndexColumn(ws, dayLine, resultColumns)) {
    outcome.Note(std::string(kNoDayColumnNote));
    return std::string();
  }
  std::string lines = kLineEnd;
  lines += dayLine;
  // Stays 0 when no boundary column is used, which also leaves out the REMove line at the end.
  std::int32_t boundaries = 0;
  // With a single month there is no boundary between months to draw.
  if (daily.months > 1) {
    if (const std::optional<std::string> ends = MonthEndList(daily.startMonth, daily.months)) {
      // Nor into the column the server gives 'Day' once the results are in.
      boundaries = MonthBoundaryColumn(ws, WithIndexColumn(ws, "Day", dayLine, resultColumns) + " " + data);
      if (boundaries == 0) {
        outcome.Note(std::string(kNoBoundaryColumnNote));
      } else {
        lines += "ENTer X" + std::to_string(boundaries) + ";data " + *ends + kLineEnd;
        // The reference to the boundary column must join the options before the PLOt lines below
        // copy them.
        options += ";vref x" + std::to_string(boundaries);
      }
    }
  }
  const std::vector<std::string> results = ElementNames(into);
  const std::size_t plots = ElementNames(data).size();
  // Results pair with data columns by position, and the shorter list ends the loop: 3 data columns
  // and 2 results give 2 graphs.
  for (std::size_t i = 0; i < plots && i < results.size(); ++i) {
    // The last number counts up from 1 with each column, so the columns' LINe settings differ when
    // they share one graph.
    lines += "LINe " + results[i] + " 1 1 " + conv::Str(1.0 + static_cast<double>(i)) + kLineEnd;
    if (v.Ticked("optSingle", 0)) lines += "PLOt " + results[i] + " 'Day' " + options + ";NOL;XAX 0 367" + kLineEnd;
  }
  if (v.Ticked("optSingle", 1)) lines += "PLOt " + into + " 'Day' " + options + kLineEnd;
  // Removal comes after every PLOt, since their vref option reads this column; 'Day' is not
  // removed here and stays for later graphs.
  if (boundaries != 0) lines += RemovalKeepingNames(ws, "REMove ", "X" + std::to_string(boundaries), kLineEnd);
  return lines;
}

}  // namespace tolvar::dialogues::climatic
