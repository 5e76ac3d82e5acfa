/*
 * Reads the number out of an element reference and answers 0 for whatever is not one, so callers
 * test a single value. ElementNumber checks the kind letter, cuts the text down to its number and
 * has PlainNumber check its form before Val converts it; ValidElementNumber then rounds and
 * applies the range.
 */
#include "platform/conventions/element_numbers.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "platform/conventions/ascii_case.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::conv {
namespace {

// A whole number from a text of digits with an optional fraction ("12", " 3.5 "); nothing for
// anything else.
std::optional<double> PlainNumber(std::string_view text) {
  const std::string_view t = TrimBlanks(text);
  if (t.empty()) return std::nullopt;
  std::size_t i = 0;
  if (t[0] == '+' || t[0] == '-') ++i;
  bool digits = false, point = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') digits = true;
    else if (t[i] == '.' && !point) point = true;
    else return std::nullopt;
  }
  // A lone sign or point has passed the loop but holds no number.
  if (!digits) return std::nullopt;
  return Val(t);
}

}  // namespace

std::int32_t ValidElementNumber(double value) {
  // NaN would pass both range comparisons below and reach the cast, which is undefined for it.
  if (!std::isfinite(value)) return 0;
  const double rounded = std::nearbyint(value);  // the default rounding mode: halves to even
  if (rounded < 1 || rounded > kMaxElementNumber) return 0;
  return static_cast<std::int32_t>(rounded);
}

bool IsKindLetter(char upper) {
  return upper != '\0' && std::string_view(kKindLetters).find(upper) != std::string_view::npos;
}

std::int32_t ElementNumber(std::string_view reference) {
  const std::string_view r = TrimBlanks(reference);
  if (r.size() < 2 || !IsKindLetter(AsciiUpper(r[0]))) return 0;
  std::string_view digits = r.substr(1);
  // Drops a bracketed name: "3(Height)" becomes "3". Without a bracket, find gives npos and the
  // whole text stays.
  digits = digits.substr(0, digits.find('('));
  const std::optional<double> value = PlainNumber(digits);
  return value ? ValidElementNumber(*value) : 0;
}

}  // namespace tolvar::conv
