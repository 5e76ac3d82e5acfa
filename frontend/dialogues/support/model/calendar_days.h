#pragma once
// The calendar picker's arithmetic: the day number of a date in a 366-day year that starts on
// the first of a chosen month (February always has 29 days), and the date of a day number. A
// year that starts after January runs on into the next calendar year.

namespace tolvar::dialogues {

struct MonthDay {
  int month = 1;  // 1 to 12
  int day = 1;
  friend bool operator==(const MonthDay&, const MonthDay&) = default;
};

// Days of the 24 months from the first January before the first day of month `position`
// (1 to 25; 13 to 24 are the next year's, 25 the first of the year after): 0, 31, 60, ...,
// 335, 366, 397, ..., 732.
int CumulativeDays(int position);

// The days of a month of the 366-day year: 29 for February.
int DaysInMonth(int month);

// The day number of day `day` of `month` counted from the first of `startMonth`. The day is not
// compared with the month's length: 31 April gives the number of 1 May.
int DayNumberOfDate(int startMonth, int month, int day);

// The date of day number `dayNumber` (1 to 366) of the year starting in `startMonth`.
MonthDay DateOfDayNumber(int startMonth, int dayNumber);

}  // namespace tolvar::dialogues
