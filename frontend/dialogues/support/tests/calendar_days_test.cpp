// The calendar picker's arithmetic: day numbers of dates and dates of day numbers in years
// starting in any month.

#include <gtest/gtest.h>

#include "frontend/dialogues/support/model/calendar_days.h"

namespace tolvar::dialogues {
namespace {

TEST(CalendarDays, DayNumbersBothWays) {
  struct Case {
    int start, month, day, number;
  };
  const Case cases[] = {
      {1, 1, 1, 1},    {1, 2, 29, 60},  {1, 3, 1, 61},   {1, 12, 31, 366}, {7, 7, 1, 1},
      {7, 1, 1, 185},  {7, 6, 30, 366}, {12, 11, 30, 366}, {10, 3, 15, 167}, {10, 10, 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DayNumberOfDate(c.start, c.month, c.day), c.number) << c.start << " " << c.month << " " << c.day;
    EXPECT_EQ(DateOfDayNumber(c.start, c.number), (MonthDay{c.month, c.day})) << c.start << " " << c.number;
  }
  // 31 April is taken as 1 May.
  EXPECT_EQ(DayNumberOfDate(1, 4, 31), DayNumberOfDate(1, 5, 1));
  // Every day number of every start month comes back to itself.
  for (int start = 1; start <= 12; ++start)
    for (int number = 1; number <= 366; ++number) {
      const MonthDay date = DateOfDayNumber(start, number);
      ASSERT_GE(date.day, 1);
      ASSERT_LE(date.day, DaysInMonth(date.month));
      ASSERT_EQ(DayNumberOfDate(start, date.month, date.day), number) << start << " " << number;
    }
}

}  // namespace
}  // namespace tolvar::dialogues
