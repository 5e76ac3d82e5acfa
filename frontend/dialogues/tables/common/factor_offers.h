#pragma once
// What the lists of factors offer as the factor boxes of the table-making forms change: pure
// functions for RefillFromProgram and DeriveOnChange, which each form names in one-line wrappers
// with its own controls.

#include <optional>
#include <string>
#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::tables {

// An emptied factor box (`box`) offers every factor column with data again, nothing chosen;
// while it names factors the list stays as it is.
std::optional<ListOffer> FactorColumnsWhenEmptied(const CommandInputs& in, std::string_view box);

// The combo box (whose row says `cellValues`, so that its items are among the values) offers one
// item per factor the box names (ranges expanded); the position of the item it read before is
// chosen again while it exists, else it reads nothing.
std::optional<ListOffer> FactorsNamedKeepingPosition(const CommandInputs& in, std::string_view box,
                                                     std::string_view combo);

// The first item the combo box offers while the option `options`(`index`) is chosen (nothing
// while it offers none), else an empty text.
std::optional<std::string> FirstOfferedWhileChosen(const ControlValues& values, std::string_view options, int index,
                                                   std::string_view combo);

}  // namespace tolvar::dialogues::tables
