#pragma once
// A whole number that a user typed into a box, within a range: counts, rows, days, widths,
// sizes. One reading for every box, with the few choices in which boxes differ as rules.

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace tolvar::conv {

// The whole 32-bit range, for a box that nothing else bounds.
inline constexpr std::int32_t kWholeNumberMin = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t kWholeNumberMax = std::numeric_limits<std::int32_t>::max();

// How the text is read as a number.
enum class TypedReading {
  // The whole text as ParseNumber reads it: blanks around, "." or "," as the decimal
  // separator ("12,5" is 12.5), an exponent, "&H"/"&O" whole numbers.
  kNumber,
  // The whole text with "." as the only decimal separator and no "&H"/"&O" (as the grids read
  // their cells): "12,5" is no number.
  kPointNumber,
  // The leading number as TypedValue reads it ("2,5" is 2.5): "12abc" is 12, a text without a number (blank
  // included) is 0.
  kLeadingNumber,
};

struct WholeNumberRules {
  TypedReading reading = TypedReading::kNumber;
  // A fraction is rounded to the nearest whole number, halves to the even one (2.5 gives 2,
  // 3.5 gives 4), unless fractions are refused ("2.0" is whole).
  bool refuseFractions = false;
  // The range holds for the number as typed, before rounding: from 1 to 72, 0.6 and 72.4 are
  // refused, not rounded into it.
  bool rangeBeforeRounding = false;
};

// The whole number from `min` to `max` that the text holds; nothing for a text that is no
// number under the reading (a blank text included, except for kLeadingNumber), a refused
// fraction, or a number outside the range however large.
std::optional<std::int32_t> TypedWholeNumber(std::string_view text, std::int32_t min, std::int32_t max,
                                             WholeNumberRules rules = {});

}  // namespace tolvar::conv
