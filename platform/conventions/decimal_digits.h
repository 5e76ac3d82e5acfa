#pragma once
// Internal to the conventions library: a magnitude as decimal digits, the common ground of
// the number-to-text conversions and the format patterns. Working on decimal digits (and not
// on the binary double) is what makes 2.675 round to 2.68 and 1.005 to 1.01, as the old
// runtime did: it first took a double to 15 significant digits and rounded those.

#include <string>

namespace tolvar::conv::detail {

struct DecimalDigits {
  // Significant digits without trailing zeros; empty for zero.
  std::string digits;
  // How many digits stand before the decimal point: value = 0.digits × 10^point.
  // 1234.5 is {"12345", 4}; 0.05 is {"5", -1}; zero is {"", 0}.
  int point = 0;

  bool IsZero() const { return digits.empty(); }
  // The decimal exponent of the leading digit (1234.5 gives 3); 0 for zero.
  int Exponent() const { return IsZero() ? 0 : point - 1; }
};

// |value| rounded to `significant` significant digits (1 to 17). `value` must be finite.
DecimalDigits ToDecimalDigits(double value, int significant);

// Rounds half away from zero so that at most `decimals` digits follow the point
// (a negative count rounds to tens, hundreds, ...).
DecimalDigits RoundToDecimals(DecimalDigits d, int decimals);

// Rounds half away from zero to at most `significant` significant digits (at least 1).
DecimalDigits RoundToSignificant(DecimalDigits d, int significant);

}  // namespace tolvar::conv::detail
