// Number formatting of the worksheet grids, the converter's messages and the error report text.

#include <gtest/gtest.h>

#include "frontend/core/text/number_format.h"
#include "testing/locales.h"

namespace tolvar::coretext {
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

TEST(NumberFormat, ConverterExitCodesMatchTheConverter) {
  const std::vector<std::pair<std::int32_t, std::string>> cases = {
      {1, "No input file name provided"},
      {2, "Input file not found"},
      {3, "Unknown input file type"},
      {4, "Data is all missing values"},  // no data set built from the file, sheet or range
      {5, "No valid data within file"},   // the reader failed
      {6, "Could not write output file"},
      {10, "Excel sheet is empty"},
      {-1, "Unable to run the SheetMill program"},
      {7, "Error 7 when running Sheetmill"},
      {0, "Error 0 when running Sheetmill"},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(ConverterErrorText(code), text) << code;
  EXPECT_EQ(ReportErrorText(53, "when opening or reading a worksheet", "File not found"),
            "Error 53 when opening or reading a worksheet: File not found");
}

}  // namespace
}  // namespace tolvar::coretext
