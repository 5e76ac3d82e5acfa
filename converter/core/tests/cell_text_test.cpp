// Day numbers, date layouts, number texts, clean cell texts and the texts of messages.
#include "converter/core/cell_text.h"
#include "converter/core/day_numbers.h"
#include "converter/core/number_text.h"
#include "converter/core/tests/test_support.h"
#include "converter/core/text_format.h"
#include "platform/conventions/codepage.h"
#include "testing/run_program.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace tolvar::converter {
namespace {

TEST(DayNumbers, CalendarDatesInBothBases) {
  struct Case {
    int d, m, y;
    std::int16_t base;
    double expected;
  };
  const double M = kMissingValue;
  const Case cases[] = {
      {1, 1, 1900, 0, 1},      {27, 2, 1900, 0, 58},    {28, 2, 1900, 0, 59},   {1, 3, 1900, 0, 61},
      {31, 3, 2000, 0, 36616}, {1, 4, 2000, 0, 36617},  {1, 1, 2000, 0, 36526}, {29, 2, 1999, 0, M},
      {29, 2, 2000, 0, 36585}, {1, 1, 2000, 1, 146038}, {1, 1, 1900, 1, 109514}, {1, 3, 1900, 1, 109573},
      {1, 1, 99, 0, 36161},    {32, 1, 2000, 0, M},     {31, 4, 2000, 0, M},    {1, 13, 2000, 0, M},
      // The day count starts in 1600: earlier years have no day number.
      {1, 1, 1599, 0, M},      {1, 1, 100, 0, M},       {1, 3, 1600, 1, 1},
      // Before 1900 the day numbers go on below 1.
      {31, 12, 1899, 0, 0},    {30, 12, 1899, 0, -1},   {1, 3, 1600, 0, 1 - 109513},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DayNumberFromDate(c.d, c.m, c.y, c.base, M), c.expected) << c.d << "/" << c.m << "/" << c.y;
}

// Which days exist, and their numbers, as Python's calendar has them: every day of the months
// around the ends of the years that the leap rule treats differently (1900 and 2100 are no
// leap years, 1600, 2000 and 2400 are); two-digit years are 19xx. Python counts days from
// 30 December 1899, as the spreadsheet does from 1 March 1900 on; before it the spreadsheet
// is one lower, for its own 29 February 1900.
constexpr const char* kPythonCalendar = R"(
import datetime, sys
for year in map(int, sys.argv[1:]):
    for month in range(1, 13):
        for day in range(0, 33):
            try:
                serial = (datetime.date(year + 1900 if year < 100 else year, month, day) - datetime.date(1899, 12, 30)).days
                print(year, month, day, serial if serial >= 61 else serial - 1)
            except ValueError:
                print(year, month, day, "none")
)";

TEST(DayNumbers, DaysExistAsThePythonCalendarHasThem) {
  const std::vector<std::string> years = {"0",    "4",    "99",   "1600", "1700", "1800", "1899", "1900", "1901",
                                          "1904", "2000", "2023", "2024", "2100", "2104", "2400", "2500", "9999"};
  std::vector<std::string> arguments = {"/usr/bin/python3", "-c", kPythonCalendar};
  arguments.insert(arguments.end(), years.begin(), years.end());
  const testkit::ProgramRun python = testkit::RunProgram(arguments);
  ASSERT_EQ(python.status, 0) << python.errors;
  std::istringstream lines(python.output);
  int checked = 0;
  for (std::string y, m, d, serial; lines >> y >> m >> d >> serial; ++checked) {
    const double day = DayNumberFromDate(std::stoi(d), std::stoi(m), std::stoi(y), 0, kMissingValue);
    EXPECT_EQ(day, serial == "none" ? kMissingValue : std::stod(serial)) << y << "-" << m << "-" << d;
    // The day count tells the same days apart.
    const double count = DayNumberFromDate(std::stoi(d), std::stoi(m), std::stoi(y), 1, kMissingValue);
    EXPECT_EQ(count == kMissingValue, serial == "none") << y << "-" << m << "-" << d;
  }
  EXPECT_EQ(checked, static_cast<int>(years.size()) * 12 * 33);
}

// Days before 1900 are day numbers of 0 and below (0 = 31 December 1899), back to 1600;
// the time of day stays the fraction; only the missing value stays missing.
TEST(DayNumbers, SpreadsheetDaysAndDayCountsConvertBothWays) {
  const double M = kMissingValue;
  EXPECT_EQ(SpreadsheetDayToDayCount(1, M), 109514);
  EXPECT_EQ(SpreadsheetDayToDayCount(61, M), 109573);
  EXPECT_EQ(SpreadsheetDayToDayCount(0, M), DayCount(31, 12, 1899));
  EXPECT_EQ(SpreadsheetDayToDayCount(-1, M), DayCount(30, 12, 1899));
  EXPECT_EQ(DayCountToSpreadsheetDay(DayCount(1, 3, 1600), M), DayNumberFromDate(1, 3, 1600, 0, M));
  EXPECT_EQ(DayCountToSpreadsheetDay(DayCount(15, 3, 1899) + 0.25, M), DayNumberFromDate(15, 3, 1899, 0, M) + 0.25);
  EXPECT_EQ(SpreadsheetDayToDayCount(M, M), M);
  EXPECT_EQ(DayCountToSpreadsheetDay(M, M), M);
  for (double n : {1.0, 2.0, 58.0, 61.0, 36526.0, 36526.75, 0.0, -0.5, -365.0, -109512.0})
    EXPECT_EQ(DayCountToSpreadsheetDay(SpreadsheetDayToDayCount(n, M), M), n) << n;
}

TEST(DateText, Layouts) {
  struct Case {
    double value;
    std::int32_t layout;
    const char* text;
  };
  const Case cases[] = {
      {36161, 1, "01/01/99"},   {36161, 2, "01/01/1999"}, {36161, 9, "01-Jan-99"},  {36161, 27, "1999-01-01"},
      {36526, 1, "01/01/2000"}, {36526, 2, "01/01/2000"}, {36161, 3, "1/1/99"},     {36161, 5, "010199"},
      {36161, 15, "1-January-99"}, {36161, 17, "990101"}, {36161, 23, "01/01/99"},  {36161, 99, "010199"},
      {1.5, 33, "01/01/00 12:00:00.00"},
      {36161 + 13.0 / 24 + 5.0 / 1440, 37, " 1:05:00 pm"},
      {36161 + 9.5 / 24, 37, " 9:30:00 am"},
      {36161 + 13.0 / 24 + 5.0 / 1440, 34, "1999-01-01 13:05:00"},
      {1.25, 38, "30:00:00"},   {0.5, 39, "43200.000"},
      // Before 1900, back to 1600; no negative times.
      {-1, 1, "30/12/1899"},    {0, 27, "1899-12-31"},    {-0.75, 34, "1899-12-30 06:00:00"},
      {DayNumberFromDate(1, 3, 1600, 0, 0), 27, "1600-03-01"}, {DayNumberFromDate(1, 3, 1600, 0, 0) - 2, 27, "*"},
      {-0.5, 36, "*"},          {-0.5, 39, "*"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatDateText(c.value, DateStyle{0, c.layout}), c.text) << c.layout;
  EXPECT_EQ(FormatDateText(146038, DateStyle{1, 27}), "2000-01-01");
  EXPECT_EQ(FormatDateText(1.57e218, DateStyle{0, 1}), "*");  // a cell value read as a date
}

// A time is taken to the millisecond and cut to what the layout shows: never a later second,
// never the next day. Asked for, the layouts with seconds show the milliseconds a time has.
TEST(DateText, FractionsOfASecond) {
  const double day = 36525;  // 31 December 1999
  const double lastMoment = day + (86399.999 / 86400), halfPast = day + (6400.5 / 86400);
  struct Case {
    double value;
    std::int32_t layout;
    const char* plain;        // as the layout shows it
    const char* withMillis;   // with the milliseconds asked for
  };
  const Case cases[] = {
      {lastMoment, 33, "31/12/99 23:59:59.99", "31/12/99 23:59:59.999"},
      {lastMoment, 34, "1999-12-31 23:59:59", "1999-12-31 23:59:59.999"},
      {lastMoment, 35, "31-Dec-1999 11:59:59 pm", "31-Dec-1999 11:59:59.999 pm"},
      {lastMoment, 36, "23:59:59", "23:59:59.999"},
      {lastMoment, 37, "11:59:59 pm", "11:59:59.999 pm"},
      {halfPast, 33, "31/12/99 01:46:40.50", "31/12/99 01:46:40.50"},
      {halfPast, 34, "1999-12-31 01:46:40", "1999-12-31 01:46:40.5"},
      {halfPast, 36, " 1:46:40", " 1:46:40.5"},
      {halfPast - day + 1, 38, "25:46:40", "25:46:40.5"},
      {day + 13.0 / 24 + 5.0 / 1440, 34, "1999-12-31 13:05:00", "1999-12-31 13:05:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    DateStyle style{0, c.layout};
    EXPECT_EQ(FormatDateText(c.value, style), c.plain);
    style.secondFractions = true;
    EXPECT_EQ(FormatDateText(c.value, style), c.withMillis);
  }
  EXPECT_EQ(FormatDateText(halfPast, DateStyle{0, 34, false, true}), "1999-12-31 01:46:40.500");
  EXPECT_EQ(FormatDateText(day + 0.5, DateStyle{0, 34, false, true}), "1999-12-31 12:00:00.000");
  EXPECT_TRUE(HasMilliseconds(lastMoment));
  EXPECT_FALSE(HasMilliseconds(day + 13.0 / 24 + 5.0 / 1440));
}

TEST(NumberText, DisplayFormats) {
  const double M = kMissingValue;
  EXPECT_EQ(FormatNumberText(3.14159, DisplayFormat::SignificantDigits, 3, M), "3.14");
  EXPECT_EQ(FormatNumberText(3.14159, DisplayFormat::Fixed, 2, M), "3.14");
  EXPECT_EQ(FormatNumberText(3.14159, DisplayFormat::Fixed, -1, M), "3.141590");
  EXPECT_EQ(FormatNumberText(2.5, DisplayFormat::Fixed, 0, M), "2");
  EXPECT_EQ(FormatNumberText(1234567.0, DisplayFormat::SignificantDigits, -1, M), "1.23457e+06");
  EXPECT_EQ(FormatNumberText(0.1, DisplayFormat::General, -1, M), "0.1");
  EXPECT_EQ(FormatNumberText(1500, DisplayFormat::Exponent, 0, M), "1.500000e+03");
  EXPECT_EQ(FormatNumberText(1500, DisplayFormat::Exponent, 2, M), "1.50e+03");
  EXPECT_EQ(FormatNumberText(36161, DisplayFormat::Date, -1, M, DateStyle{0, 27}), "1999-01-01");
  EXPECT_EQ(FormatNumberText(M, DisplayFormat::SignificantDigits, 3, M), "*");
}

TEST(CellTexts, TrimSpacesAndMissingTexts) {
  EXPECT_EQ(TrimSpaces("  a   b  ", 90), "a b");
  EXPECT_EQ(TrimSpaces("    ", 90), " ");
  EXPECT_EQ(TrimSpaces("", 90), "");
  EXPECT_EQ(TrimSpaces("abcdef", 3), "abc");
  for (const char* missing : {"", " ", "*", "  *  "}) EXPECT_TRUE(IsMissingText(missing, "*")) << missing;
  EXPECT_TRUE(IsMissingText("na", "NA"));
  EXPECT_TRUE(IsMissingText("NA", "NA"));
  EXPECT_FALSE(IsMissingText("n/a", "NA"));
  EXPECT_FALSE(IsMissingText("x", "*"));
}

// A cell keeps 90 characters (not bytes); blanks past them are padding, anything else a cut
// that the column says once.
TEST(CellTexts, TextsCutToWhatACellHoldsAreSaidOncePerColumn) {
  std::string wide;
  for (int i = 0; i < 100; ++i) wide += "\u65e5";
  struct Case {
    std::string text, kept;
    bool cut;
  };
  const Case cases[] = {
      {"short", "short", false},
      {std::string(90, 'a') + "     ", std::string(90, 'a'), false},
      {std::string(90, 'a') + "  x", std::string(90, 'a'), true},
      {std::string(89, 'a') + "\u00e9x", std::string(89, 'a') + "\u00e9", true},
      {wide, wide.substr(0, 3 * 90), true},
  };
  for (const Case& c : cases) {
    TextCuts cuts;
    EXPECT_EQ(cuts.Keep(c.text), c.kept) << c.text;
    EXPECT_EQ(cuts.cut(), c.cut) << c.text;
  }
  testing::TestState t;
  TextCuts cuts;
  cuts.Keep(wide);
  cuts.Keep(std::string(95, 'b'));
  cuts.Warn(t.state, "note");
  TextCuts untouched;
  untouched.Keep("short");
  untouched.Warn(t.state, "other");
  EXPECT_EQ(t.messages.str(), "Warning: Texts of column note longer than 90 characters were cut!\n");
}

TEST(CellTexts, RkNumbers) {
  EXPECT_EQ(DecodeRkNumber(0x3FF00000u), 1.0);
  EXPECT_DOUBLE_EQ(DecodeRkNumber(0x3FF00001u), 0.01);
  EXPECT_EQ(DecodeRkNumber(0x00000006u), 1.0);
  EXPECT_EQ(DecodeRkNumber(0x00000192u), 100.0);
  EXPECT_DOUBLE_EQ(DecodeRkNumber(0x00000193u), 1.0);
}

// The text writer's numbers: "%.<p>g" as printf prints it when that reads back as the same
// double, else the shortest text in the same style; p is 6, or a significant-digits column's
// decimals when the value has fewer integer digits.
// Values of few and of many digits, of every size, with the edges of the fixed form.
std::vector<double> MixedNumbers() {
  std::mt19937_64 random(42);
  std::vector<double> values = {0.0,     -0.0,   1.0,      100000.0, 1e5 + 1, 123456.7, 1234567.0, 0.0001,
                                0.00012345, 1e-5, 1.5e-7, 110.3675, -2.48,  1e21,     1e22,    9.99999e307,
                                5e-324,  0.1,    1.0 / 3,  2.0 / 3,  1e15,    123456789012.0};
  for (int i = 0; i < 20000; ++i) {
    const double magnitude = std::pow(10.0, static_cast<double>(random() % 40) - 20);
    const double digits = std::round(std::ldexp(static_cast<double>(random() >> 11), -53) * 1e7) / 1e7;
    values.push_back((random() % 2 ? -1 : 1) * digits * magnitude);
    values.push_back(std::bit_cast<double>(random() >> 2));
  }
  return values;
}

constexpr std::int32_t kDecimalsCases[] = {-1, 0, 2, 8, 12, 15, 17};

TEST(NumberTexts, ExactTextIsPrintfWhenItReadsBackElseTheShortest) {
  const std::vector<double> values = MixedNumbers();
  for (const std::int32_t decimals : kDecimalsCases) {
    for (const double v : values) {
      if (!std::isfinite(v) || v <= kMissingValue) continue;
      const double a = std::fabs(v);
      int precision = 6;
      if (decimals > 0 && a > 1e-12 && a < 1e12 && std::fabs(std::trunc(std::log10(a) + 1)) < decimals)
        precision = decimals;
      char printed[400];
      std::snprintf(printed, sizeof printed, "%.*g", precision, v);
      std::string expected = printed;
      if (std::strtod(printed, nullptr) != v) {
        char shortest[64];
        expected.assign(shortest, std::to_chars(shortest, shortest + sizeof shortest, v, std::chars_format::general).ptr);
      }
      ASSERT_EQ(FormatNumberTextExact(v, DisplayFormat::SignificantDigits, decimals, kMissingValue), expected)
          << std::hexfloat << v << " decimals " << decimals;
      if (decimals == -1) ASSERT_EQ(FormatNumberTextExact(v, DisplayFormat::General, 3, kMissingValue), expected);
    }
  }
}

// Column widths take the length of a number's shown text without making it: the same length
// in every display format, for the values above, whole and one-decimal numbers around the
// places where the shown text changes form or rounds, missing values and infinities.
TEST(NumberTexts, TextLengthIsTheLengthOfTheShownText) {
  std::vector<double> values = MixedNumbers();
  for (const double edge : {1e-4, 1e-5, 1e5, 1e6, 1e7, 999999.0, 999999.5, 9999995.0, 0.000999999, 0.00099999949,
                            123456.75, 1e15, 1e16})
    for (const double nearby : {std::nextafter(edge, 0.0), edge, std::nextafter(edge, 2 * edge)})
      values.insert(values.end(), {nearby, -nearby});
  for (int tenths = -2000000; tenths <= 2000000; tenths += 37) values.push_back(tenths / 10.0);
  values.insert(values.end(), {kMissingValue, 2 * kMissingValue, std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()});
  for (const DisplayFormat format :
       {DisplayFormat::General, DisplayFormat::SignificantDigits, DisplayFormat::Fixed, DisplayFormat::Exponent})
    for (const std::int32_t decimals : kDecimalsCases)
      for (const double v : values)
        ASSERT_EQ(FormatNumberTextLength(v, format, decimals, kMissingValue),
                  FormatNumberText(v, format, decimals, kMissingValue).size())
            << std::hexfloat << v << " format " << static_cast<int>(format) << " decimals " << decimals;
}

// Numbers read from texts are the doubles std::from_chars reads, and end where it ends.
TEST(NumberTexts, LeadingNumbersAreReadAsFromChars) {
  std::mt19937_64 random(7);
  std::vector<std::string> texts = {"0", "-0", "1.", "1.e5", ".5", "1e", "1e+", "1.5e-3x", "123456789012345",
                                    "1234567890123456", "0.000000000000000000001", "9007199254740993", "1e22",
                                    "1e23", "4.9e-324", "2.2250738585072011e-308", "1e308", "1e309", "12abc"};
  const char pieces[] = "0123456789.e-+";
  for (int i = 0; i < 20000; ++i) {
    std::string t(1, static_cast<char>('0' + random() % 10));
    const std::size_t length = random() % 24;
    for (std::size_t k = 0; k < length; ++k) t.push_back(random() % 4 ? static_cast<char>('0' + random() % 10) : pieces[random() % 14]);
    texts.push_back(t);
  }
  for (const std::string& t : texts) {
    const LeadingNumber n = ReadLeadingNumber(t);
    const bool negative = t[0] == '-';
    const std::size_t start = negative ? 1 : 0;
    double expected = 0;
    const auto r = std::from_chars(t.data() + start, t.data() + t.size(), expected);
    if (r.ec == std::errc::invalid_argument) {
      EXPECT_FALSE(n.found) << t;
      continue;
    }
    ASSERT_TRUE(n.found) << t;
    EXPECT_EQ(n.end, static_cast<std::size_t>(r.ptr - t.data())) << t;
    if (r.ec == std::errc() && !n.outOfRange) EXPECT_EQ(n.value, negative ? -expected : expected) << t;
  }
}

// Sprintf: a text cut to the bytes a format writes ("%.100s") ends on a whole character, and
// every other conversion of such a format comes out as snprintf writes it.
template <class... Values>
std::string SnprintfText(const char* format, Values... values) {
  char buffer[1024];
  std::snprintf(buffer, sizeof buffer, format, values...);
  return buffer;
}

// Each format cuts a text, so that Sprintf takes it one conversion at a time: with ASCII
// texts it must give what snprintf gives, whatever the other conversions take.
TEST(Sprintf, AFormatThatCutsATextWritesEveryOtherConversionAsPrintfDoes) {
  const std::string longText(300, 'w');
  const auto same = [](const char* format, auto... values) {
    EXPECT_EQ(Sprintf(format, values...), SnprintfText(format, values...)) << format;
  };
  same("%.3s %d %+5.2f %-6s| %% %c %i", "abcdef", -42, 3.14159, "ab", 'z', 7);
  same("%.3s %lld %llu %zu %zd %08x %#o %X %ld %lu %hd %hhu", "abcdef", -123456789012LL, 123456789012ULL,
       std::size_t{7}, std::ptrdiff_t{-7}, 255u, 8u, 0xBEEFu, -5L, 5UL, -3, 200);
  same("%.3s %jd %ju %td %.3e %G %a %Lg %p", "abcdef", std::intmax_t{-9}, std::uintmax_t{9}, std::ptrdiff_t{-1},
       12345.678, 0.0001, 1.5, 2.5L, static_cast<const void*>(&longText));
  same("%.3s|%*d|%-*.*s|%.*s|%5.2s|%.0s|%s", "abcdef", 6, 42, 8, 2, "xyz", 3, "abcdef", "abc", "abc", "end");
  same("%.290s and %.10s%s", longText.c_str(), "short", " after");
  same("no conversion but %.1s", "");
}

// The cut keeps at most the bytes the format gives and never ends inside a character; a text
// given with its length (%.*s) is taken as it is.
TEST(Sprintf, ATextCutToItsBytesEndsOnAWholeCharacter) {
  const struct {
    const char* format;
    const char* text;
    const char* kept;
  } cases[] = {
      {"%.5s", "abcd\u00FCz", "abcd"},        // ü in bytes 5 and 6
      {"%.6s", "abcd\u00FCz", "abcd\u00FC"},  //
      {"%.4s", "abcd\u00FCz", "abcd"},        //
      {"%.3s", "ab\u20ACx", "ab"},            // € in three bytes
      {"%.4s", "ab\u20ACx", "ab"},            //
      {"%.5s", "ab\u20ACx", "ab\u20AC"},      //
      {"%.4s", "a\U0001F600", "a"},           // four bytes
      {"%.5s", "a\U0001F600!", "a\U0001F600"},
      {"%.100s", "\u00FC\u00FC", "\u00FC\u00FC"},
      {"[%6.4s]", "abc\u00FC", "[   abc]"},  // the width pads what is kept
      {"%.1s", "\u00FC", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    const std::string said = Sprintf(c.format, c.text);
    EXPECT_EQ(said, c.kept);
    EXPECT_TRUE(conv::IsValidUtf8(said));
  }
  const std::string view = "abcd\u00FCz";
  EXPECT_EQ(Sprintf("%.5s|%.*s", "x", 5, view.data()), "x|abcd\xC3");
}

}  // namespace
}  // namespace tolvar::converter
