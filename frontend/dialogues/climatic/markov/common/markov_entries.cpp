/*
 * Turns text typed into dialogue boxes into checked pieces of a command, or into proposals for
 * other boxes. ReadColumnOrValues decides whether a combo box holds a column or numbers, and
 * ColumnOrValuesPiece reduces its answer to a single piece that CommandItems can append. A refusal
 * is passed along as a value, so a refused item yields no partial command.
 */
#include "frontend/dialogues/climatic/markov/common/markov_entries.h"

#include <cmath>

#include "frontend/dialogues/climatic/common/daily_display.h"
#include "frontend/dialogues/climatic/markov/common/markov_names.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::climatic::markov {

std::optional<std::string> OrderWithinFitted(const ControlValues& v) {
  const std::optional<double> order = conv::TypedValue(v.Text("txtOrderProb"));
  if (!order || !(*order > kHighestProbabilityOrder)) return std::nullopt;
  return std::to_string(kHighestProbabilityOrder);
}

std::optional<std::string> FittedColumnsOfOrderTyped(const CommandInputs& in) {
  const std::optional<int> order = TypedOrder(in.values.Text("txtOrderProb"));
  // Both failures give an empty string, not nullopt, so the caller gets a text either way.
  return order ? FittedProbabilityColumns(in.worksheet, *order).value_or("") : "";
}

std::string NearestWholeNumberText(std::string_view typed) {
  const std::optional<double> value = conv::TypedValue(typed);
  // The negated comparison also turns away NaN, and the bound keeps the rounded value within 32
  // bits: 2147483646.7 becomes 2147483647, which still fits.
  if (!value || !(std::fabs(*value) < 2147483647.0)) return {};
  return std::to_string(conv::CLng(*value));
}

CommandItems& CommandItems::Add(std::string_view key, const Piece& piece) {
  // Later items are ignored once one is refused, so the first refusal is the one reported.
  if (refused_) return *this;
  if (const auto* outcome = std::get_if<CommandOutcome>(&piece)) refused_ = *outcome;
  else text_ += std::string(key) + std::get<std::string>(piece);
  return *this;
}

Piece CommandItems::Result() const { return refused_ ? Piece(*refused_) : Piece(text_); }

std::variant<ColumnOrValues, CommandOutcome> ReadColumnOrValues(const CommandInputs& in, std::string_view combo,
                                                                std::string_view what) {
  const std::string& item = in.values.Text(combo);
  if (auto refused = TypedRefusal(item, what, combo)) return *refused;
  // The column is tried first, so text that resolves to one is not counted as numbers.
  if (ElementNumberFromReference(in.worksheet, ElementFromListItem(conv::TrimBlanks(item))) > 0)
    return ColumnOrValues{.column = NameFromListItem(conv::TrimBlanks(item))};
  const std::optional<std::int32_t> count = NumbersTyped(item);
  if (!count) return CommandOutcome::Refuse(ColumnOrValuesMessage(what)).FocusOn(std::string(combo));
  // std::get throws on a refusal, so this relies on NumbersTyped having accepted the text.
  return ColumnOrValues{.values = std::get<std::string>(TypedNumbersForCommand(conv::TrimBlanks(item), what, combo)),
                        .count = *count};
}

std::optional<std::int32_t> NumbersTyped(std::string_view text) {
  std::int32_t count = 0;
  // Trimming after each number lets several blanks separate two: "10  20" counts 2.
  for (std::string_view rest = conv::TrimBlanks(text); !rest.empty(); ++count) {
    const std::size_t blank = rest.find(' ');
    if (!conv::ParseNumber(rest.substr(0, blank))) return std::nullopt;
    rest = blank == std::string_view::npos ? std::string_view() : conv::TrimBlanks(rest.substr(blank));
  }
  if (count == 0) return std::nullopt;
  return count;
}

std::string CountOrColumn(std::string_view comboText) {
  if (const std::optional<std::int32_t> count = NumbersTyped(comboText)) return std::to_string(*count);
  return std::string(comboText);
}

Piece ColumnOrValuesPiece(const CommandInputs& in, std::string_view combo, std::string_view what) {
  std::variant<ColumnOrValues, CommandOutcome> read = ReadColumnOrValues(in, combo, what);
  if (auto* refused = std::get_if<CommandOutcome>(&read)) return *refused;
  const ColumnOrValues& found = std::get<ColumnOrValues>(read);
  return found.column.empty() ? found.values : found.column;
}

bool IsBlank(std::string_view text) { return conv::TrimBlanks(text).empty(); }

// Where TypedValue finds no number, the empty optional differs from 1 and the answer is true.
bool NotOne(std::string_view typed) { return !IsBlank(typed) && conv::TypedValue(typed) != std::optional<double>(1); }

}  // namespace tolvar::dialogues::climatic::markov
