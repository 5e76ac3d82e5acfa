/*
 * Turns the dialogue's control values into NAMe lines, or into one refusal that names the box to
 * return to. The typed name is stripped first, then the option picks the combo box or the list,
 * and each column goes through one NameLines object, which checks the name and appends the line.
 * That object carries the names as the lines so far would leave them, so columns must be added in
 * sending order.
 */
#include "frontend/dialogues/data/names/names_command.h"

#include <map>
#include <vector>

#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/ascii_case.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::data {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits with an optional sign, one decimal point and an exponent: "12", "-1.5", ".5", "1e3".
bool IsPlainNumber(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  // Digits on both sides of the point count together, so ".5" and "5." pass while "." and "+"
  // fail.
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t exponentStart = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == exponentStart) return false;
  }
  return i == text.size();
}

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The lines, each checked against the names the columns hold once the lines before it ran.
class NameLines {
 public:
  explicit NameLines(const WorksheetView& ws) : ws_(ws) {
    for (std::int32_t n = 1; n <= WsGetElementCapacity(ws, kColumns); ++n)
      if (std::string name = WsGetColumnName(ws, n); !name.empty()) names_[n] = conv::AsciiUpper(name);
  }

  // False with `refusal` set when the name cannot be given.
  bool Add(const std::string& column, const std::string& name) {
    if (auto problem = ColumnNameProblem(name)) {
      refusal = *problem;
      return false;
    }
    // The number lets the check below pass over the column's own entry, so X1 may be given the
    // name Height it already holds.
    const std::int32_t number = ElementNumberFromReference(ws_, column);
    const std::string key = conv::AsciiUpper(name);
    if (!name.empty())
      for (const auto& [other, held] : names_)
        if (other != number && held == key) {
          refusal = "This column name is not unique: " + name;
          return false;
        }
    // The new key replaces the old one, which frees the old name for later lines; a removed name
    // stays as an empty key that no other name can match.
    if (number > 0) names_[number] = key;
    if (!text.empty()) text += "\r\n";
    text += "NAMe " + column + " '" + name + "'";
    return true;
  }

  std::string text;
  std::string refusal;

 private:
  const WorksheetView& ws_;
  std::map<std::int32_t, std::string> names_;  // upper case, by column number
};

}  // namespace

SplitName SplitNumericEnding(std::string_view name) {
  // The tail grows by one character and stops at the first that is no number: A1e5 ends in 5,
  // because e5 fails before 1e5 is tried.
  std::size_t start = name.size();
  while (start > 0 && IsPlainNumber(name.substr(start - 1))) --start;
  return {std::string(name.substr(0, start)), std::string(name.substr(start))};
}

CommandOutcome NamesCommand(const CommandInputs& inputs) {
  const ControlValues& v = inputs.values;
  const WorksheetView& ws = inputs.worksheet;
  // The name as typed, without blanks around and without the apostrophes of a quoted name.
  std::string_view typed = TrimBlanks(v.Text("txtName"));
  // The next line tests for emptiness again because a lone apostrophe is already used up here.
  if (!typed.empty() && typed.back() == '\'') typed.remove_suffix(1);
  if (!typed.empty() && typed.front() == '\'') typed.remove_prefix(1);

  NameLines lines(ws);
  if (v.Ticked("optType", 0)) {
    const std::string& chosen = v.Text("cboData");
    if (TrimBlanks(chosen).empty())
      return CommandOutcome::Refuse("You must specify the column to be named").FocusOn("cboData");
    const std::string column = ElementFromListItem(chosen);
    if (auto refused = TypedRefusal(column, "The data column", "cboData")) return *refused;
    if (!lines.Add(column, std::string(typed))) return CommandOutcome::Refuse(lines.refusal).FocusOn("txtName");
    return CommandOutcome::Send(lines.text);
  }

  const std::string& list = v.Text("txtData");
  if (auto refused = TypedRefusal(list, "The columns to be named", "txtData")) return *refused;
  const std::vector<std::string> columns = ElementNames(list);
  if (columns.empty()) return CommandOutcome::Refuse("You must specify the columns to be named").FocusOn("txtData");

  // A single column keeps Year1 whole; only a longer list needs an ending to count on from.
  SplitName name = columns.size() > 1 ? SplitNumericEnding(typed) : SplitName{std::string(typed), ""};
  for (const std::string& column : columns) {
    if (!lines.Add(ElementFromListItem(column), name.stem + name.ending))
      return CommandOutcome::Refuse(lines.refusal).FocusOn("txtName");
    // Year1 goes on to Year2 and Rain.5 to Rain1.5, while Rain without an ending goes on to Rain2.
    // With stem and ending both empty neither branch runs, so every column gets the empty name.
    if (!name.ending.empty()) name.ending = conv::CStr(conv::ParseNumber(name.ending).value_or(0) + 1);
    else if (!name.stem.empty()) name.ending = "2";
  }
  return CommandOutcome::Send(lines.text);
}

}  // namespace tolvar::dialogues::data
