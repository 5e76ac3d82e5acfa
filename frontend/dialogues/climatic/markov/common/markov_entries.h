#pragma once
// Entries that the Markov dialogues read alike: the order box, which stops at the highest order
// that can be fitted, a number of days that says how many result columns to propose, and the
// items of their commands, each a key and a checked text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "frontend/dialogues/climatic/common/command_pieces.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::climatic::markov {

// The order box (txtOrderProb) typed above the highest order gives that order ("2"); else
// nothing, and the box stays as typed.
std::optional<std::string> OrderWithinFitted(const ControlValues& v);
// The fitted chances of rain of the order the order box holds (FittedProbabilityColumns), as the
// data box (txtData) proposes them; "" when the box holds no order or the worksheet lacks one.
std::optional<std::string> FittedColumnsOfOrderTyped(const CommandInputs& in);

// The leading number of a typed text ("10", "9.5 days") to the nearest whole number, halves to
// the even one, as text; "" when there is none or it is out of range.
std::string NearestWholeNumberText(std::string_view typed);

// A checked text for a command item, or the refusal of what it was made from.
using Piece = CommandPiece;

// Builds a command item by item ("MSpell " ... ";ORDer " ...); the first refused item refuses
// the whole command.
class CommandItems {
 public:
  explicit CommandItems(std::string start) : text_(std::move(start)) {}
  CommandItems& Add(std::string_view key, const Piece& piece);
  CommandItems& Add(std::string_view literal) { return Add(literal, std::string()); }
  Piece Result() const;

 private:
  std::string text_;
  std::optional<CommandOutcome> refused_;
};

// The combo box of a TypedOrColumn pair: a column of the worksheet ("X5(days)", 'days', X5), or
// numbers typed into it in place of the box beside it ("10 20 30"); anything else is refused
// (ColumnOrValuesMessage), never glued into the command or a graph as if it named a column.
struct ColumnOrValues {
  std::string column;      // a column: its name for the command ('days'; X5 unnamed)
  std::string values;      // typed numbers: as the command carries them ("," written ".")
  std::int32_t count = 0;  // how many numbers were typed
};
std::variant<ColumnOrValues, CommandOutcome> ReadColumnOrValues(const CommandInputs& in, std::string_view combo,
                                                                std::string_view what);
// The same as a command item: the column's name or the numbers.
Piece ColumnOrValuesPiece(const CommandInputs& in, std::string_view combo, std::string_view what);
// How many numbers a text holds when it holds nothing but numbers between blanks; nothing
// otherwise, or for an empty text.
std::optional<std::int32_t> NumbersTyped(std::string_view text);
// What the combo box of a TypedOrColumn pair gives a proposal of result columns: the count of the
// numbers typed into it ("3" for "10 20 30"), or the column it names, as it stands.
std::string CountOrColumn(std::string_view comboText);
inline std::string ColumnOrValuesMessage(std::string_view what) {
  return std::string(what) + " must name a column of the worksheet or hold numbers";
}

// Empty after trimming blanks.
bool IsBlank(std::string_view text);
// A text given whose leading number is not 1 (an initial day other than the first, a shape).
bool NotOne(std::string_view typed);

}  // namespace tolvar::dialogues::climatic::markov
