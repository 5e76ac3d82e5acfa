/*
 * Turns a typed text into a bounded whole number: Read picks the parser for the reading, then
 * TypedWholeNumber rounds the value and returns nothing as soon as a rule refuses it.
 */
#include "platform/conventions/typed_whole_number.h"

#include <cmath>

#include "platform/conventions/numbers.h"

namespace tolvar::conv {
namespace {

std::optional<double> Read(std::string_view text, TypedReading reading) {
  switch (reading) {
    case TypedReading::kNumber: return ParseNumber(text);
    case TypedReading::kPointNumber: {
      const std::size_t first = text.find_first_not_of(" \t");
      if (first == std::string_view::npos || text[first] == '&' || text.find(',') != std::string_view::npos)
        return std::nullopt;
      return ParseNumber(text);
    }
    case TypedReading::kLeadingNumber: return TypedValue(text);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::int32_t> TypedWholeNumber(std::string_view text, std::int32_t min, std::int32_t max,
                                             WholeNumberRules rules) {
  const std::optional<double> value = Read(text, rules.reading);
  // ParseNumber gives an infinity for a number too large to hold, which is refused here.
  if (!value || !std::isfinite(*value)) return std::nullopt;
  if (rules.rangeBeforeRounding && !(*value >= min && *value <= max)) return std::nullopt;
  const double whole = std::nearbyint(*value);  // the default rounding mode: halves to even
  if (rules.refuseFractions && whole != *value) return std::nullopt;
  // Compared as doubles before the cast, which is undefined outside 32 bits: 2147483647.5 rounds
  // to 2147483648 and stops here.
  if (!(whole >= min && whole <= max)) return std::nullopt;
  return static_cast<std::int32_t>(whole);
}

}  // namespace tolvar::conv
