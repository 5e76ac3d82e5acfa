/*
 * Fixes the texts and values of the number conversions with tables: each row pairs an input with
 * its expected result, and one loop checks the rows. The tables for number texts and for the
 * readings of a number run inside UnderEachLocale, so a conversion that took its decimal point
 * from the process locale would fail there. The tables for the sign and for whole numbers run
 * once. Checks for thrown errors stand after the loops.
 */
#include "platform/conventions/numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <optional>

#include "testing/locales.h"

namespace tolvar::conv {
namespace {

using testkit::UnderEachLocale;

TEST(Locales, CommaLocaleIsAvailableForTheOtherTests) {
  // Without the comma locale the other tests could pass without meeting a "," as the decimal
  // point, so its absence shows up as a skip.
  testkit::ScopedLocale comma(testkit::kCommaLocale);
  if (!comma.active()) GTEST_SKIP() << testkit::kCommaLocale << " is not available; tests ran under C only";
  EXPECT_STREQ(std::localeconv()->decimal_point, ",");
}

// Str keeps a column for the sign, a blank when there is no minus, and drops the zero before the
// point; CStr does neither, so 0.5 is " .5" and "0.5". Negative zero loses its sign in both. The
// form is chosen after rounding to 15 digits: 999999999999999.9 has 16, rounds up to 1E+15 and so
// takes the exponent form.
TEST(Numbers, StrAndCStrFollowTheRuntimesGeneralForm) {
  struct Row {
    double value;
    const char* str;
    const char* cstr;
  };
  const Row rows[] = {
      {0.5, " .5", "0.5"},
      {-0.5, "-.5", "-0.5"},
      {3, " 3", "3"},
      {-3, "-3", "-3"},
      {0, " 0", "0"},
      {-0.0, " 0", "0"},
      {-1234.5678, "-1234.5678", "-1234.5678"},
      {1.0 / 3, " .333333333333333", "0.333333333333333"},  // 15 significant digits
      {0.1 + 0.2, " .3", "0.3"},
      {123456789012345, " 123456789012345", "123456789012345"},  // largest fixed form
      {1e15, " 1E+15", "1E+15"},
      {999999999999999.9, " 1E+15", "1E+15"},  // rounding decides the form
      {1e20, " 1E+20", "1E+20"},
      {0.0001, " .0001", "0.0001"},  // smallest fixed form
      {0.00001, " 1E-05", "1E-05"},
      {1.5e-7, " 1.5E-07", "1.5E-07"},
      {-2.5e-300, "-2.5E-300", "-2.5E-300"},
      {std::numeric_limits<double>::quiet_NaN(), " NaN", "NaN"},
      {-std::numeric_limits<double>::infinity(), "-Inf", "-Inf"},
  };
  UnderEachLocale([&] {
    for (const Row& row : rows) {
      EXPECT_EQ(Str(row.value), row.str) << row.cstr;
      EXPECT_EQ(CStr(row.value), row.cstr);
    }
  });
}

// The limit of seven digits also decides the form: 1234567 fits and stays fixed, while 12345678
// has eight digits and becomes 1.234568E+07.
TEST(Numbers, SinglePrecisionTextsKeepSevenDigits) {
  struct Row {
    float value;
    const char* str;
    const char* cstr;
  };
  const Row rows[] = {
      {3.14159265f, " 3.141593", "3.141593"},
      {12345678.0f, " 1.234568E+07", "1.234568E+07"},
      {1234567.0f, " 1234567", "1234567"},
      {0.1f, " .1", "0.1"},
      {0.3989423f, " .3989423", "0.3989423"},
      {1e-10f, " 1E-10", "1E-10"},
      {-3.402823e38f, "-3.402823E+38", "-3.402823E+38"},
  };
  UnderEachLocale([&] {
    for (const Row& row : rows) {
      EXPECT_EQ(StrSingle(row.value), row.str);
      EXPECT_EQ(CStrSingle(row.value), row.cstr);
    }
  });
}

// Val skips blanks inside the number, so "1 0.9" is 10.9, and "0.2 0.3" reads as 0.20.3 and stops
// at the second point. An exponent without digits is dropped. Hex values that fit 16 bits are
// signed there: &HFFFF is 65535 - 65536 = -1, while &H10000 needs more bits and stays 65536.
TEST(Numbers, ValReadsTheLeadingNumber) {
  struct Row {
    const char* text;
    double value;
  };
  const Row rows[] = {
      {"12abc", 12},    {"", 0},          {"abc", 0},       {" 1 2", 12},      {"1 0.9", 10.9},
      {"0.2 0.3", 0.2}, {"-.5", -0.5},    {"- 5", -5},      {"\t+7x", 7},      {"1e3", 1000},
      {"1D3", 1000},    {"2.5E-1", 0.25}, {"1e", 1},        {"1e+x", 1},       {"1.2.3", 1.2},
      {"1,5", 1},       {"-", 0},         {".", 0},         {"&H1F", 31},      {"&hffff", -1},
      {"&H8000", -32768}, {"&H10000", 65536}, {"&HFFFFFFFF", -1}, {"&O17", 15}, {"&Hz", 0},
      {"1e-400", 0},
  };
  UnderEachLocale([&] {
    for (const Row& row : rows) EXPECT_DOUBLE_EQ(Val(row.text), row.value) << '"' << row.text << '"';
  });
  // Too large a number throws, whereas one too small, "1e-400" above, quietly becomes 0.
  // &H100000000 is the first value past 32 bits.
  EXPECT_THROW(Val("1e400"), std::overflow_error);
  EXPECT_THROW(Val("&H100000000"), std::overflow_error);
}

// Only the first comma can become the point: "1,5,7" is 1.5 and is written back as "1.5,7". In
// "x,5" no number leads the text, so its comma stays.
TEST(Numbers, TypedValueReadsACommaAsThePointAndNeverStopsAtIt) {
  struct Row {
    const char* text;
    double value;
    const char* written;
  };
  const Row rows[] = {
      {"2,25", 2.25, "2.25"}, {"2.25", 2.25, "2.25"}, {" 2.25 ", 2.25, "2.25"}, {"2,5e3", 2500, "2.5e3"},
      {"-,5", -0.5, "-.5"},   {"90%", 90, "90%"},     {"abc", 0, "abc"},        {"1,5,7", 1.5, "1.5,7"},
      {"x,5", 0, "x,5"},      {"&H1F", 31, "&H1F"},
  };
  UnderEachLocale([&] {
    for (const Row& row : rows) {
      // No row expects -1, so an empty result cannot pass as a value.
      EXPECT_DOUBLE_EQ(TypedValue(row.text).value_or(-1), row.value) << '"' << row.text << '"';
      EXPECT_EQ(TypedValueText(row.text), row.written) << '"' << row.text << '"';
    }
  });
  // The same text makes Val throw; here the caller gets nothing back instead.
  EXPECT_EQ(TypedValue("1e400"), std::nullopt);
}

// The sign is the number's, read before its digits: a "-" of the exponent is none.
TEST(Numbers, TheSignOfATypedNumberStandsBeforeIt) {
  struct Row {
    const char* text;
    bool negative;
    const char* rest;
  };
  const Row rows[] = {
      {"5E-1", false, "5E-1"}, {"-5E-1", true, "5E-1"}, {"1e-3", false, "1e-3"}, {" 2", false, " 2"},
      {"2.0", false, "2.0"},   {" -5", true, "5"},      {"\t-5", true, "5"},     {"- 5", true, " 5"},
      {"+5", false, "5"},      {"-0,5", true, "0,5"},   {"", false, ""},         {"2-1", false, "2-1"},
  };
  for (const Row& row : rows) {
    // Blanks before a sign are cut off with it, but those after it stay: "- 5" leaves " 5".
    // Without a sign the text comes back whole, so " 2" keeps its blank.
    const TypedSign sign = TypedNumberSign(row.text);
    EXPECT_EQ(sign.negative, row.negative) << '"' << row.text << '"';
    EXPECT_EQ(sign.rest, row.rest) << '"' << row.text << '"';
  }
}

// The whole text must be one number, unlike with Val: "12abc" is refused, not read as 12. A lone
// comma is the decimal point, so "1,234.5" has two separators and is refused.
TEST(Numbers, ParseNumberAcceptsWhatUsersType) {
  struct Row {
    const char* text;
    std::optional<double> value;
  };
  const Row rows[] = {
      {"1.5", 1.5},     {"1,5", 1.5},     {" -2.5E+3\t", -2500}, {"+7", 7},      {".5", 0.5},
      {"5.", 5},        {"3e-2", 0.03},   {"&HFF", 255},         {"&O10", 8},    {"", std::nullopt},
      {"  ", std::nullopt},      {"1,234.5", std::nullopt}, {"1.2.3", std::nullopt},
      {"12abc", std::nullopt},   {"1 2", std::nullopt},     {"1e", std::nullopt},
      {"e3", std::nullopt},      {".", std::nullopt},       {"-", std::nullopt},
      {"&H", std::nullopt},      {"&HG", std::nullopt},     {"$5", std::nullopt},
  };
  UnderEachLocale([&] {
    for (const Row& row : rows) {
      EXPECT_EQ(ParseNumber(row.text), row.value) << '"' << row.text << '"';
      // IsNumeric has to agree with ParseNumber on each row, so a text it accepts can be parsed.
      EXPECT_EQ(IsNumeric(row.text), row.value.has_value()) << '"' << row.text << '"';
    }
  });
  // Too large to hold: still a number, so that range checks can refuse it with their message.
  EXPECT_TRUE(std::isinf(*ParseNumber("-1e999")));
  // CDbl keeps two failures apart: a number too large to hold is an overflow, a text that is no
  // number an invalid argument.
  EXPECT_THROW(CDbl("1e999"), std::overflow_error);
  EXPECT_THROW(CDbl("12abc"), std::invalid_argument);
  EXPECT_DOUBLE_EQ(CDbl(" 2,5 "), 2.5);
}

// The range is checked after rounding. 32767.5 goes to the even 32768 and overflows CInt, while
// -32768.5 goes to the even -32768 and still fits. NaN counts as an overflow in both conversions.
TEST(Numbers, WholeNumbersRoundHalfToEvenAndCheckTheirRange) {
  struct Row {
    double value;
    std::optional<long> cint;  // nothing: overflow
    std::optional<long> clng;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Row rows[] = {
      {2.5, 2, 2},       {3.5, 4, 4},       {-2.5, -2, -2},   {-3.5, -4, -4},
      {0.5, 0, 0},       {1.5, 2, 2},       {2.4999, 2, 2},   {-0.6, -1, -1},
      {32767.4, 32767, 32767},   {32767.5, std::nullopt, 32768},
      {-32768.5, -32768, -32768}, {-32768.6, std::nullopt, -32769},
      {2147483647.4, std::nullopt, 2147483647}, {2147483647.5, std::nullopt, std::nullopt},
      {-2147483648.5, std::nullopt, -2147483648L}, {nan, std::nullopt, std::nullopt},
  };
  for (const Row& row : rows) {
    if (row.cint) {
      EXPECT_EQ(CInt(row.value), *row.cint) << row.value;
    } else {
      EXPECT_THROW(CInt(row.value), std::overflow_error) << row.value;
    }
    if (row.clng) {
      EXPECT_EQ(CLng(row.value), *row.clng) << row.value;
    } else {
      EXPECT_THROW(CLng(row.value), std::overflow_error) << row.value;
    }
  }
  EXPECT_EQ(CInt("2.5"), 2);
  EXPECT_EQ(CLng(" 70000 "), 70000);
  // Text that holds no number, the empty one included, throws here, although Val reads both as 0.
  EXPECT_THROW(CInt("seven"), std::invalid_argument);
  EXPECT_THROW(CInt(""), std::invalid_argument);
}

TEST(Numbers, SingleAndBooleanConversions) {
  EXPECT_EQ(CSng(0.1), 0.1f);
  // This value lies slightly beyond the largest float but rounds to it, so it is accepted; 3.5e38
  // is too far out and throws.
  EXPECT_EQ(CSng(-3.4028235e38), -std::numeric_limits<float>::max());
  EXPECT_THROW(CSng(3.5e38), std::overflow_error);
  EXPECT_TRUE(CBool("True"));
  EXPECT_FALSE(CBool(" false "));
  EXPECT_FALSE(CBool("0"));
  EXPECT_TRUE(CBool("-1"));
  // Any number but zero is true, and it is not rounded first: 0.5 would otherwise become 0 and
  // read as false.
  EXPECT_TRUE(CBool("0.5"));
  EXPECT_THROW(CBool("yes"), std::invalid_argument);
}

}  // namespace
}  // namespace tolvar::conv
