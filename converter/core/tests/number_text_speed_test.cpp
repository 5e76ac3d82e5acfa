// The fast path of number texts (values printed without an exponent) must give exactly
// what printf's "%g" gives, also for values at and near a half in the last digit.
#include "converter/core/cell_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>

namespace tolvar::converter {
namespace {

std::string Reference(double v, int precision) {
  char buffer[64];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, precision);
  return std::string(buffer, r.ptr);
}

TEST(NumberTextFastPath, SameAsPrintfGeneral) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-7, 9), digits(0, 12), sign(0, 1);
  std::vector<double> values = {0.5, 1.5, 100000.5, 999999.5, 999999.4, 999999.6, 0.0001, 0.00012345650000000001,
                                1e-5, 123456.5, 2.5e-4, 99999.95, 0.125, 1234567, 1e15 + 0.5, -0.0, 0.0, 12.5, 0.25};
  for (int i = 0; i < 100000; ++i) {
    double v = mantissa(random) * std::pow(10.0, exponent(random));
    // Values rounded to a few decimals (as data often are), some of them ties.
    const double scale = std::pow(10.0, digits(random));
    if (i % 2 == 0) v = std::round(v * scale) / scale;
    if (i % 7 == 0) v = std::floor(v * 2) / 2 + 0.5;
    values.push_back(sign(random) ? -v : v);
  }
  for (double v : values) {
    ASSERT_EQ(FormatNumberText(v, DisplayFormat::SignificantDigits, -1, kMissingValue), Reference(v, 6)) << v;
    for (int p = 2; p <= 9; ++p) {
      const double a = std::fabs(v);
      if (a <= 1e-12 || a >= 1e12 || std::fabs(std::trunc(std::log10(a) + 1)) >= p) continue;
      ASSERT_EQ(FormatNumberText(v, DisplayFormat::SignificantDigits, p, kMissingValue), Reference(v, p)) << v << " " << p;
    }
  }
}

}  // namespace
}  // namespace tolvar::converter
