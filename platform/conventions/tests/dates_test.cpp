/*
 * Pins date serials: the whole part counts days from 30 December 1899 and the fraction is the time
 * of day. Calendar fields go to serials and back, fixed English text is parsed into serials, and
 * patterns turn serials into text. Parsing is repeated under several locales because its result
 * must not depend on the one in force. Unreadable text gives an empty optional from ParseDate but
 * an exception from CDate.
 */
#include "platform/conventions/dates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include "testing/locales.h"

namespace tolvar::conv {
namespace {

using testkit::UnderEachLocale;

TEST(Dates, SerialsCountDaysFromTheEndOf1899) {
  struct Row {
    double serial;
    int year, month, day, weekday;
  };
  // Weekdays run from 1 for Sunday to 7 for Saturday. Serial 2 is 1 January 1900, so 31 January is
  // 32 and 28 February is 60; the next day is already 1 March.
  const Row rows[] = {
      {0, 1899, 12, 30, 7},
      {1, 1899, 12, 31, 1},
      {60, 1900, 2, 28, 4},  // no 29 February 1900
      {61, 1900, 3, 1, 5},
      {36526, 2000, 1, 1, 7},
      {36585, 2000, 2, 29, 3},
      {38058, 2004, 3, 12, 6},
      {-1, 1899, 12, 29, 6},
      {-36522, 1800, 1, 1, 4},
      {kFirstDateSerial, 100, 1, 1, 6},
      {kLastDateSerial, 9999, 12, 31, 6},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.serial);
    EXPECT_EQ(DateSerial(row.year, row.month, row.day), row.serial);
    EXPECT_EQ(Year(row.serial), row.year);
    EXPECT_EQ(Month(row.serial), row.month);
    EXPECT_EQ(Day(row.serial), row.day);
    EXPECT_EQ(Weekday(row.serial), row.weekday);
  }
}

TEST(Dates, DateSerialCarriesMonthsAndDaysOver) {
  struct Row {
    int year, month, day;
    int sameYear, sameMonth, sameDay;
  };
  // Day 0 is the last day of the month before, and month 0 is December of the year before.
  // Two-digit years split at 30: 29 means 2029 and 30 means 1930, while 100 is taken as it stands.
  const Row rows[] = {
      {2000, 13, 1, 2001, 1, 1},    {2000, 3, 0, 2000, 2, 29},  {2000, 1, -1, 1999, 12, 30},
      {2000, 0, 1, 1999, 12, 1},    {2000, -11, 1, 1999, 1, 1}, {2001, 2, 29, 2001, 3, 1},
      {2000, 1, 366, 2000, 12, 31}, {99, 1, 1, 1999, 1, 1},     {29, 1, 1, 2029, 1, 1},
      {30, 6, 15, 1930, 6, 15},
  };
  for (const Row& row : rows)
    EXPECT_EQ(DateSerial(row.year, row.month, row.day), DateSerial(row.sameYear, row.sameMonth, row.sameDay))
        << row.year << "-" << row.month << "-" << row.day;
  // The range is judged after carrying over: day 0 of January 100 falls in year 99, and 32
  // December 9999 falls in year 10000, so both throw.
  EXPECT_THROW(DateSerial(10000, 1, 1), std::overflow_error);
  EXPECT_THROW(DateSerial(100, 1, 0), std::overflow_error);
  EXPECT_THROW(DateSerial(9999, 12, 32), std::overflow_error);
  EXPECT_THROW(Year(3e6), std::overflow_error);
  EXPECT_THROW(Day(std::numeric_limits<double>::quiet_NaN()), std::overflow_error);
}

TEST(Dates, TimeOfDayIsTheFraction) {
  // 14:06 is 846 of the day's 1440 minutes, which is 0.5875. Parts carry over as in DateSerial, so
  // 25 hours less 60 minutes make one whole day.
  EXPECT_DOUBLE_EQ(TimeSerial(14, 6, 0), 0.5875);
  EXPECT_DOUBLE_EQ(TimeSerial(25, -60, 0), 1.0);
  // Before 1899 the fraction still counts forwards from midnight.
  EXPECT_EQ(Day(-1.25), 29);
  EXPECT_EQ(Hour(-1.25), 6);
  // Times round to the second, and a day's last instant to the next midnight.
  const double almostMidnight = 0.9999999;
  // 0.9999999 of a day is about 86399.99 seconds, which rounds to 86400. Day has to round the same
  // way as Hour, or the result would be midnight of the wrong day.
  EXPECT_EQ(Day(almostMidnight), 31);
  EXPECT_EQ(Hour(almostMidnight), 0);
  EXPECT_EQ(Minute(38058.5875), 6);
  EXPECT_EQ(Second(TimeSerial(1, 2, 3)), 3);
}

TEST(Dates, ReadsTheFixedEnglishForms) {
  struct Row {
    const char* text;
    std::optional<double> serial;
  };
  // Numeric dates are read day first, or year first with dashes. A time alone belongs to day 0.
  // Before that day the fraction is taken away from the whole part, so 29/12/1899 06:00 is -1 -
  // 0.25 = -1.25.
  const Row rows[] = {
      {"12/03/2004", 38058},
      {"12-3-04", 38058},
      {"12.03.2004", 38058},
      {"2004-03-12", 38058},
      {"12 March 2004", 38058},
      {"12-Mar-04", 38058},
      {"march 12, 2004", 38058},
      {"Friday, 12 March 2004", 38058},
      {" 12/03/2004 14:06 ", 38058.5875},
      {"12/03/2004 2:06:00 PM", 38058.5875},
      {"12/03/2004 12:00 AM", 38058},
      {"14:06", 0.5875},
      {"29/12/1899 06:00", -1.25},
      {"01/01/100", kFirstDateSerial},
      {"31/12/29", DateSerial(2029, 12, 31)},
      {"1/1/30", DateSerial(1930, 1, 1)},
      {"", std::nullopt},
      {"1.5", std::nullopt},
      {"12/03", std::nullopt},  // no year: would depend on the clock
      {"31/04/2004", std::nullopt},
      {"29/02/1900", std::nullopt},
      {"12/25/2004", std::nullopt},  // month first is not read
      {"12 Foo 2004", std::nullopt},
      {"12 03 2004", std::nullopt},
      {"12//2004", std::nullopt},
      {"12/03/2004x", std::nullopt},
      {"12/03/2004 25:00", std::nullopt},
      {"12/03/2004 13:00 PM", std::nullopt},
      {"12/03/99999", std::nullopt},
  };
  UnderEachLocale([&] {
    for (const Row& row : rows) {
      const auto serial = ParseDate(row.text);
      // A failed ASSERT leaves only the lambda, which also keeps the empty optional from being
      // dereferenced below.
      ASSERT_EQ(serial.has_value(), row.serial.has_value()) << '"' << row.text << '"';
      if (serial) {
        EXPECT_DOUBLE_EQ(*serial, *row.serial) << '"' << row.text << '"';
      }
      EXPECT_EQ(IsDate(row.text), row.serial.has_value());
    }
  });
  EXPECT_THROW(CDate("soon"), std::invalid_argument);
}

TEST(Dates, NamesAndPatterns) {
  EXPECT_EQ(MonthName(3), "March");
  EXPECT_EQ(MonthName(9, true), "Sep");
  EXPECT_EQ(WeekdayName(1), "Sunday");
  EXPECT_EQ(WeekdayName(7, true), "Sat");
  EXPECT_THROW(MonthName(13), std::out_of_range);
  EXPECT_EQ(FormatDate(1, "dddddd"), "31 December 1899");
  EXPECT_EQ(FormatDate(60, "d mmm yyyy"), "28 Feb 1900");
  EXPECT_EQ(FormatDate(-1.25, "dd/mm/yyyy hh:nn"), "29/12/1899 06:00");
  EXPECT_TRUE(IsDatePattern("dd mmm"));
  EXPECT_TRUE(IsDatePattern("ttttt"));
  EXPECT_FALSE(IsDatePattern("#,##0.00E+00%"));
  // Letters that are quoted or escaped are literal text and do not make a pattern a date pattern.
  EXPECT_FALSE(IsDatePattern("0 \"days\" \\d"));
}

TEST(Dates, LocalTimeSerial) {
  std::tm local{};
  // std::tm counts years from 1900 and months from 0, so 2 is March.
  local.tm_year = 2004 - 1900;
  local.tm_mon = 2;
  local.tm_mday = 12;
  local.tm_hour = 14;
  local.tm_min = 6;
  // A negative value lets mktime work out whether summer time applies. It reads the fields as
  // local time and LocalTimeSerial goes back to local time, so the expected serial is the same in
  // any time zone.
  local.tm_isdst = -1;
  EXPECT_DOUBLE_EQ(LocalTimeSerial(std::mktime(&local)), 38058.5875);
  EXPECT_GT(Now(), DateSerial(2020, 1, 1));
}

}  // namespace
}  // namespace tolvar::conv
