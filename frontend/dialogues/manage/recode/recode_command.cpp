/*
 * Turns the recoding grid into command text, and the same rows into and out of a tab-separated
 * text. RecodeCommand returns at the first refusal, so no partly built command leaves it.
 * RecodeRows supplies it with the rows below the heading; RecodeRangeText and RangeTextCells are
 * the two directions of the text form.
 */
#include "frontend/dialogues/manage/recode/recode_command.h"

#include <cmath>

#include "frontend/dialogues/support/model/element_lists.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::manage {
namespace {

constexpr std::int32_t kFixedRows = 1;

std::string TrimmedCell(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

// A cell as its data line carries it: a number with ".", anything else as typed.
std::string CellItem(const std::string& cell) {
  const std::string item = TrimmedCell(cell);
  // Infinite and NaN results are passed over, so such a cell goes out as typed, without its outer
  // blanks.
  if (const std::optional<double> value = conv::ParseNumber(item); value && std::isfinite(*value))
    return conv::CStr(*value);
  return item;
}

}  // namespace

std::vector<RecodeRow> RecodeRows(const ControlValues& v) {
  std::vector<RecodeRow> rows;
  for (std::int32_t row = kFixedRows; row < v.Rows("fg"); ++row)
    rows.push_back({v.Cell("fg", row, 0), v.Cell("fg", row, 1), v.Cell("fg", row, 2)});
  return rows;
}

CommandOutcome RecodeCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const std::string& from = v.Text("cboFrom");
  const std::string& into = v.Text("cboInto");
  if (auto refused = TypedRefusal(from, "The column to recode", "cboFrom")) return *refused;
  if (auto refused = TypedRefusal(into, "The column for the result", "cboInto")) return *refused;
  const std::string intoColumn = ElementFromListItem(into);
  std::string command = "RECode " + ElementFromListItem(from) + " " + intoColumn;
  if (v.Ticked("chkFactor")) {
    command += ";FAC";
    const std::string label = TrimmedCell(v.Text("cboLabel"));
    if (v.Ticked("chkLabel") && !label.empty()) {
      if (auto refused = TypedRefusal(label, "The label column", "cboLabel")) return *refused;
      command += " " + label;
    }
  }
  std::int32_t gridRow = kFixedRows;
  for (const RecodeRow& row : RecodeRows(v)) {
    // The three cells are checked before the row can be skipped, so a bad cell is refused even
    // where the start is empty. gridRow is raised before the skip as well, which keeps it on the
    // grid's own row when a refusal sets the focus.
    for (std::size_t col = 0; col < row.size(); ++col)
      if (auto problem = conv::DataLineProblem(row[col], "A value of the recoding table"))
        return CommandOutcome::Refuse(*problem).FocusOn(ui::CellKey("fg", gridRow, static_cast<std::int32_t>(col)));
    ++gridRow;
    const std::string start = CellItem(row[0]);
    if (start.empty()) continue;
    const std::string end = CellItem(row[1]);
    command += "\r\n" + start;
    // A single value has no end: the cells 99, empty, 3 become "99 3", while 1, 10, 1 become "1 10
    // 1".
    if (!end.empty()) command += " " + end;
    command += " " + CellItem(row[2]);
  }
  // The first line break ends the last line and the second makes the empty line that closes the
  // data.
  return CommandOutcome::Send(command + "\r\n\r\n").ScrollTo(intoColumn);
}

std::string RecodeRangeText(std::span<const RecodeRow> rows) {
  std::string text;
  // Empty rows are written too, as two tabs and CR, so the rows after them keep their places when
  // read back.
  for (const RecodeRow& row : rows) text += row[0] + "\t" + row[1] + "\t" + row[2] + "\r";
  return text;
}

std::vector<std::vector<std::string>> RangeTextCells(std::string_view text) {
  std::vector<std::vector<std::string>> cells;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    std::vector<std::string>& row = cells.emplace_back();
    const std::string_view line = text.substr(start, end - start);
    for (std::size_t cell = 0;;) {
      const std::size_t tab = line.find('\t', cell);
      row.emplace_back(line.substr(cell, tab == std::string_view::npos ? std::string_view::npos : tab - cell));
      if (tab == std::string_view::npos || row.size() == 3) break;
      cell = tab + 1;
    }
    // CR LF counts as one row end. At the end of the text, compare sees an empty rest, which is
    // allowed at that position, and start moves past the size to end the loop.
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return cells;
}

}  // namespace tolvar::dialogues::manage
