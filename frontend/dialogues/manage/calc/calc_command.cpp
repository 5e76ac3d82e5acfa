/*
 * Turns a typed formula into one command, and finds the argument to select when the user moves
 * through a function's brackets. A named result makes the command an assignment; otherwise "?"
 * shows the value. FirstArgument works on a piece of text and its offset, NextArgument hands it
 * the text after the selection, and PreviousArgument searches back from the caret. Positions count
 * UTF-16 units, and an empty optional means there is nothing to select.
 */
#include "frontend/dialogues/manage/calc/calc_command.h"

#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"

namespace tolvar::dialogues::manage {

CommandOutcome CalcCommand(const CommandInputs& in) {
  const ControlValues& values = in.values;
  const std::string& formula = values.Text("txtFormula");
  if (auto refused = TypedRefusal(formula, "The formula", "txtFormula")) return *refused;
  const std::string& result = values.Text("cboResult");
  const bool saving = values.Ticked("chkResult");
  const bool inColumn = values.Ticked("optResult", 1);
  if (saving && !result.empty()) {
    if (auto refused = TypedRefusal(result, "The result", "cboResult")) return *refused;
    CommandOutcome outcome = CommandOutcome::Send(NameFromListItem(result) + " = " + formula);
    // Only a column is scrolled to; a constant has no place among the columns.
    if (inColumn) outcome.ScrollTo(result);
    return outcome;
  }
  // The user asked for the result to be kept and no element can take it: showing it instead
  // would look like success.
  std::string inUse;
  for (const ListItem& item : values.Items("lstDataAvailable")) inUse += (inUse.empty() ? "" : ", ") + item.text;
  if (saving && NextFreeElement(in.worksheet, inColumn ? kColumns : kConstants, inUse).empty())
    return CommandOutcome::Refuse(inColumn ? "There is no free column to save the result in"
                                           : "There is no free constant to save the result in");
  return CommandOutcome::Send("?" + formula);
}

namespace {

constexpr auto npos = std::u16string_view::npos;

int Position(std::size_t at) { return static_cast<int>(at); }

}  // namespace

// For "MAX(a,b)" inserted at 10, the bracket is at 3 and the comma at 5, so the selection starts
// at 14 with length 1. Text without a bracket may open with a comma instead, which NextArgument
// relies on.
std::optional<TextSelection> FirstArgument(std::u16string_view inserted, int start) {
  std::size_t open = inserted.find(u'(');
  if (open == npos) open = inserted.find(u',');
  if (open == npos) return std::nullopt;
  std::size_t close = inserted.find(u',', open + 1);
  if (close == npos) close = inserted.find(u')');
  // A ")" standing before the opening mark would give a negative length.
  if (close == npos || close <= open) return std::nullopt;
  return TextSelection{start + Position(open) + 1, Position(close - open - 1)};
}

std::optional<TextSelection> NextArgument(std::u16string_view formula, int selStart, int selLength) {
  const std::size_t end = static_cast<std::size_t>(selStart + selLength);
  // Also keeps front() below from reading empty text.
  if (end >= formula.size()) return std::nullopt;
  const std::u16string_view after = formula.substr(end);
  if (after.front() != u',') return std::nullopt;
  return FirstArgument(after, static_cast<int>(end));
}

// In "MAX(a,b)" with the caret at 6, the last comma before it is at 5 and the bracket at 3, so "a"
// at 4 is selected.
std::optional<TextSelection> PreviousArgument(std::u16string_view formula, int caret) {
  if (caret <= 0) return std::nullopt;
  const std::u16string_view before = formula.substr(0, std::min<std::size_t>(caret, formula.size()));
  const std::size_t comma = before.rfind(u',');
  if (comma == npos) return std::nullopt;
  const std::u16string_view rest = before.substr(0, comma);
  std::size_t open = rest.rfind(u',');
  if (open == npos) open = rest.rfind(u'(');
  if (open == npos) return std::nullopt;
  return TextSelection{Position(open) + 1, Position(comma - open - 1)};
}

}  // namespace tolvar::dialogues::manage
