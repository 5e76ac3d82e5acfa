#pragma once
// The commands of the Interactions dialogue (Manage > Manipulate > Interactions): interaction
// columns of two to four factors, or two factors combined into one new factor.
//
//   INT X1 X2 X10          the pair X1, X2 into X10
//   INT X10 X3 X13         a triple from its first pair's result and its third factor
//   INT X1 X2 X10;FAC L2;PRE   combined, the levels labelled from L2, only the combinations present
//
// The lines run in order, so each triple (and the four-factor interaction) uses a result column
// that the lines before it wrote.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

inline constexpr std::string_view kTooManyFactorsMessage = "No more than four factors may be specified";
inline constexpr std::string_view kFactorLengthsMessage = "The selected factors must have the same length";
inline constexpr std::int32_t kMostInteractionFactors = 4;

// The result columns that `factors` factors need: every pair, every triple and the four-factor
// interaction (1 for 2, 4 for 3, 11 for 4), or 1 when they are combined; 0 for fewer than two
// or more than four.
std::int32_t InteractionResultCount(std::int32_t factors, bool combine);

// The INT lines, CR LF between them, that make the interactions of the factors (two to four)
// into the results (InteractionResultCount of them; further ones are not used): the pairs into
// the first results in the order (1,2), (1,3), (1,4), (2,3), (2,4), (3,4), each triple made from
// its first pair's result right after that pair, the four-factor interaction from the triple
// (1,2,3) into the eleventh.
std::string InteractionLines(std::span<const std::string> factors, std::span<const std::string> results);

// The line that combines two factors into one: with the label column (when not empty) and,
// with it, ";PRE" to keep only the level combinations that occur.
std::string CombineLine(std::string_view first, std::string_view second, std::string_view into, std::string_view label,
                        bool presentOnly);

CommandOutcome InteractionCommand(const CommandInputs& inputs);

}  // namespace tolvar::dialogues::statistics
