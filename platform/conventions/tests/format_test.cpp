/*
 * Pins Format, which turns a number or a text into display text through a pattern. A pattern can
 * be a named format, a date pattern or digit places, and may have sections chosen by the value's
 * sign. Tables of value, pattern and expected text run under several locales, so separators and
 * names must not follow the locale in force. Null has its own entry point, FormatNull, and text is
 * converted first when it reads as a number or date.
 */
#include "platform/conventions/format.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "testing/locales.h"

namespace tolvar::conv {
namespace {

using testkit::UnderEachLocale;

struct Row {
  double value;
  const char* pattern;
  const char* expected;
};

// EXPECT_EQ lets the remaining rows run after a mismatch, and the message names the value and the
// pattern.
void CheckRows(std::initializer_list<Row> rows) {
  UnderEachLocale([&] {
    for (const Row& row : rows)
      EXPECT_EQ(Format(row.value, row.pattern), row.expected) << row.value << " through " << row.pattern;
  });
}

TEST(Format, DigitPlaces) {
  // "0" writes a zero where the number has no digit and "#" writes nothing, so 0.5 is "0.50"
  // through "0.00" but ".5" through "#.##".
  CheckRows({
      {2.5, "###.#", "2.5"},
      {0, "###", ""},
      {0.5, "0.00", "0.50"},
      {0.5, "#.##", ".5"},
      {30, "###.#", "30."},  // the point is always written
      {1, "0.###", "1."},
      {1.25, "00.0", "01.3"},
      {123456.7, "00", "123457"},  // extra digits at the first place
      {1234.567, "#####0.######", "1234.567"},
      {0.0000123, "0.#######", "0.0000123"},
      {1e20, "0", "100000000000000000000"},
      {12, ".00", "12.00"},
      // The significant-figure patterns the worksheet display builds (3 figures).
      {123.4, "000", "123"},
      {12.34, "00.0", "12.3"},
      {0.1234, "\"0\".000", "0.123"},
      {0.0123, "\"0\".0000", "0.0123"},
  });
}

TEST(Format, RoundsHalfAwayFromZeroOnFifteenDigits) {
  // The value is first taken to fifteen significant digits, where the double nearest 2.675 becomes
  // exactly 2.675, and then the half rounds away from zero to 2.68.
  CheckRows({
      {2.5, "0", "3"},
      {-2.5, "0", "-3"},
      {2.675, "0.00", "2.68"},  // the double lies just below 2.675
      {1.005, "0.00", "1.01"},
      {0.4, "#", ""},
      {-0.001, "0.00", "-0.00"},  // the section follows the value before rounding
      {9.9999, "0.00", "10.00"},
  });
}

TEST(Format, ThousandsScalingPercentAndLiterals) {
  // Scaling comes before rounding: 1234567 with one trailing comma is 1234.567 and shows as 1,235.
  // An added minus sign goes before literal text, as in -$5.
  CheckRows({
      {1234.567, "#,##0.00", "1,234.57"},
      {1234567, "#,##0", "1,234,567"},
      {123, "#,##0", "123"},
      {1234567, "#,##0,", "1,235"},  // comma before the end scales by 1000
      {1234567, "0,,.0", "1.2"},
      {0.1234, "#0.00%", "12.34%"},
      {5, "\\$0 \"units\"", "$5 units"},
      {-5, "\\$0", "-$5"},
      {7, "0\xC2\xB0", "7\xC2\xB0"},  // UTF-8 literal text passes through
  });
}

TEST(Format, Sections) {
  // The sections are for positive, negative, zero and null values. A filled negative section gets
  // the magnitude alone and supplies its own sign or brackets; without a zero section, zero uses
  // the first.
  CheckRows({
      {-1234.5, "#,##0.00;(#,##0.00)", "(1,234.50)"},
      {1234.5, "#,##0.00;(#,##0.00)", "1,234.50"},
      {0, "0.0;-0.0;\"nil\"", "nil"},
      {0, "0.0;-0.0", "0.0"},
      {-5, "0;;\"nil\"", "-5"},  // empty negative section: the first with a minus sign
      {0, "0;-0;", "0"},         // empty zero section: the first
      {3, "\"a;b\"0", "a;b3"},   // ";" inside quotes is text
  });
  EXPECT_EQ(FormatNull("0;-0;\"zero\";\"no value\""), "no value");
  EXPECT_EQ(FormatNull("0.00"), "");
}

TEST(Format, ExponentForms) {
  // The number of integer places sets the mantissa's size: 1234.5 with two places is 12.345, shown
  // as 12.35E+02. "E+" always writes the exponent's sign, "E-" only a minus.
  CheckRows({
      {12345, "\"0\".000E+", "0.123E+5"},  // no integer place: a fraction mantissa
      {0.0001, "\"0\".000E+", "0.100E-3"},
      {1234.5, "0.00E+", "1.23E+3"},
      {1234.5, "#.00E+00", "1.23E+03"},
      {1234.5, "00.00E+00", "12.35E+02"},
      {0.00012345, "0.00E-00", "1.23E-04"},
      {12345, "0.00e-00", "1.23e04"},
      {9.999, "0.00E+00", "1.00E+01"},  // rounding carries into the exponent
      {0, "0.00E+00", "0.00E+00"},
      {-1234.5, "0.0E+0", "-1.2E+3"},
  });
}

TEST(Format, NamedFormats) {
  // Names match in either case, and any nonzero value counts as yes, true or on. General Date
  // leaves out a zero date or a zero time. The pound sign's literal is split because the hex
  // escape would otherwise swallow the digit 1 after it.
  CheckRows({
      {1234.567, "General Number", "1234.567"},
      {1e20, "General Number", "1E+20"},
      {1234.567, "", "1234.567"},
      {1234.567, "Fixed", "1234.57"},
      {-1234.567, "Fixed", "-1234.57"},
      {0.5, "fixed", "0.50"},
      {1234.567, "Standard", "1,234.57"},
      {0.12345, "Percent", "12.35%"},
      {1234.5, "Scientific", "1.23E+03"},
      {-1234.567, "Currency", "-\xC2\xA3" "1,234.57"},
      {2, "Yes/No", "Yes"},
      {0, "True/False", "False"},
      {-1, "On/Off", "On"},
      {38058, "Medium Date", "12-Mar-04"},
      {38058, "Long Date", "12 March 2004"},
      {38058, "Short Date", "12/03/2004"},
      {38058, "General Date", "12/03/2004"},
      {38058.5875, "General Date", "12/03/2004 14:06:00"},
      {0.25, "General Date", "06:00:00"},
      {0.5875, "Long Time", "14:06:00"},
      {0.5875, "Medium Time", "02:06 PM"},
      {0.5875, "Short Time", "14:06"},
      {std::numeric_limits<double>::quiet_NaN(), "0.00", "NaN"},
  });
}

TEST(Format, DatePatterns) {
  // An AM/PM or a/p marker anywhere in the pattern switches the hours to the 12-hour clock, and
  // its case is kept. Day 72 is 31 + 29 + 12.
  CheckRows({
      {38058, "dd mmm", "12 Mar"},
      {38058, "dd-mmm-yy", "12-Mar-04"},
      {38058, "dd/mm/yyyy", "12/03/2004"},
      {38058, "d/m/yy", "12/3/04"},
      {38058, "DD MMMM YYYY", "12 March 2004"},
      {38058, "dddd, mmm d yyyy", "Friday, Mar 12 2004"},
      {38058, "ddd \"week\" ww, \"day\" y, q\\q", "Fri week 11, day 72, 1q"},
      {38058.5875, "hh:mm:ss", "14:06:00"},  // m after an hour is minutes
      {38058.5875, "mm:ss", "06:00"},        // and before seconds
      {38058.5875, "h:nn AM/PM", "2:06 PM"},
      {38058.25, "h:nn am/pm", "6:00 am"},
      {38058.5875, "hh:nn a/p", "02:06 p"},
      {38058.5875, "yyyy-mm-dd hh:nn", "2004-03-12 14:06"},
      {38058, "ddddd", "12/03/2004"},
      {38058, "dddddd", "12 March 2004"},
  });
  // A serial beyond the last date throws instead of giving text.
  EXPECT_THROW(Format(1e10, "dd mmm"), std::overflow_error);
}

TEST(Format, TextValues) {
  struct TextRow {
    const char* text;
    const char* pattern;
    const char* expected;
  };
  // Text that does not convert comes back unchanged, and an empty pattern keeps the typed digits,
  // so "1.50" does not shrink to "1.5".
  const TextRow rows[] = {
      {"2.5", "0.00", "2.50"},
      {"1,5", "0.00", "1.50"},  // typed numbers may use ","
      {"abc", "0.00", "abc"},
      {"*", "dd mmm", "*"},
      {"12/03/2004", "dd mmm", "12 Mar"},
      {"1.50", "", "1.50"},
      {"1", "Yes/No", "Yes"},
  };
  UnderEachLocale([&] {
    for (const TextRow& row : rows)
      EXPECT_EQ(Format(std::string_view(row.text), row.pattern), row.expected) << row.text << " through " << row.pattern;
  });
}

}  // namespace
}  // namespace tolvar::conv
