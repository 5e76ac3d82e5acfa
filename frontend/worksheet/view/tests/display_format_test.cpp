// The display format of the worksheet grids: values under every kind of format, digit patterns, days.

#include <gtest/gtest.h>

#include "frontend/worksheet/view/display_format.h"
#include "testing/locales.h"

namespace tolvar::worksheet {
namespace {

struct FormatCase {
  WorksheetValue value;
  std::string format;
  std::string text;
};

TEST(NumberFormat, FormatNumberUnderEveryKindOfFormat) {
  const std::vector<FormatCase> cases = {
      // Significant digits.
      {0.0, "3", "0"},
      {12345.0, "3", "0.123E+5"},
      {0.0001, "3", "0.100E-3"},
      {123.4, "3", "123"},
      {0.0123, "3", "0.0123"},
      {0.5, "3", "0.500"},
      {12.345, "3", "12.3"},
      {5.0, "3", "5.00"},
      {-12.345, "3", "-12.3"},
      {std::string("*"), "3", "*"},
      // Default display: single precision.
      {0.1, "", "0.1"},
      {1e-10, "", "1E-10"},
      {3.14159265, "", "3.141593"},
      {12345678.0, "", "1.234568E+07"},
      {std::string("low"), "", "low"},
      {std::monostate{}, "", ""},
      // Day of year.
      {1.0, "Day of year", "01 Jan"},
      {60.0, "Day of year", "29 Feb"},
      {366.0, "Day of year", "31 Dec"},
      {1.0, "Day of year3", "01 Mar"},
      {365.0, "Day of year3", "28 Feb"},
      {366.0, "Day of year3", "29 Feb"},
      {185.0, "Day of year7", "01 Jan"},
      {1.0, "Day of year 0", "01 Jan"},
      {std::string("*"), "Day of year", "*"},
      {40000.0, "Day of year", "40000"},  // beyond the old day serials: the plain value
      {5.0, "Day of year13", "5"},        // no thirteenth month
      // Patterns of the formatting function.
      {2.675, "0.00", "2.68"},
      {38058.0, "Medium Date", "12-Mar-04"},
  };
  testkit::UnderEachLocale([&] {
    for (const FormatCase& c : cases)
      EXPECT_EQ(FormatNumber(c.value, c.format), c.text) << ::testing::PrintToString(c.format);
  });
}

TEST(NumberFormat, TheDigitPatternFollowsEachValue) {
  EXPECT_EQ(SignificantDigitsPattern(12345, 3), "\"0\".000E+");
  EXPECT_EQ(SignificantDigitsPattern(123.4, 3), "000");
  EXPECT_EQ(SignificantDigitsPattern(0.0123, 3), "\"0\".0000");
  EXPECT_EQ(SignificantDigitsPattern(12.345, 3), "00.0");
  EXPECT_EQ(SignificantDigitsPattern(1000, 3), "\"0\".000E+");
  EXPECT_EQ(SignificantDigitsPattern(999.9, 3), "000");
  // The format is not rewritten: a second value of other magnitude gets its own digits.
  const std::string format = "3";
  EXPECT_EQ(FormatNumber(12345.0, format), "0.123E+5");
  EXPECT_EQ(FormatNumber(12.345, format), "12.3");
  EXPECT_EQ(DaysBeforeMonth(3), 60);
  EXPECT_THROW(DaysBeforeMonth(13), std::out_of_range);
}

}  // namespace
}  // namespace tolvar::worksheet
