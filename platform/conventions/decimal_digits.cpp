/*
 * Turns a double into decimal digits once, and does all later rounding on those digits.
 * ToDecimalDigits leaves the conversion from binary to to_chars; the two Round functions only work
 * out how many leading digits to keep, and KeepDigits does the rounding and carrying for both.
 */
#include "platform/conventions/decimal_digits.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace tolvar::conv::detail {
namespace {

void StripTrailingZeros(DecimalDigits& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.point = 0;
}

// Keeps the first `keep` digits, rounding half away from zero on the digit after them.
DecimalDigits KeepDigits(DecimalDigits d, int keep) {
  if (keep >= static_cast<int>(d.digits.size())) return d;
  // The cut lies more than one place before the first digit, so the value rounds to zero: 0.0006
  // to 2 decimals gives keep = -1.
  if (keep < 0) return {};
  const bool up = d.digits[keep] >= '5';
  d.digits.resize(keep);
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    // The carry ran off the front, so the number gains a place: 9.96 kept to 2 digits goes from
    // "99" to "100", point 2, then is stripped to "1".
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    } else {
      ++d.digits[i];
    }
  }
  StripTrailingZeros(d);
  return d;
}

}  // namespace

DecimalDigits ToDecimalDigits(double value, int significant) {
  DecimalDigits d;
  value = std::fabs(value);
  if (value == 0.0 || !std::isfinite(value)) return d;
  // Scientific form "d.ddde+XX" always: its digits are exactly the rounded significant digits.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    std::chars_format::scientific, significant - 1);
  const std::string_view text(buffer, result.ptr - buffer);
  const std::size_t e = text.find('e');
  for (char c : text.substr(0, e))
    if (c != '.') d.digits += c;
  int exponent = 0;
  const std::string_view exponentText = text.substr(e + 1);
  // from_chars accepts a minus but no plus, so a leading "+" is skipped.
  std::from_chars(exponentText.data() + (exponentText.front() == '+'),
                  exponentText.data() + exponentText.size(), exponent);
  d.point = exponent + 1;
  StripTrailingZeros(d);
  return d;
}

DecimalDigits RoundToDecimals(DecimalDigits d, int decimals) {
  if (d.IsZero()) return d;
  const int keep = d.point + decimals;
  return KeepDigits(std::move(d), keep);
}

DecimalDigits RoundToSignificant(DecimalDigits d, int significant) {
  return KeepDigits(std::move(d), significant < 1 ? 1 : significant);
}

}  // namespace tolvar::conv::detail
