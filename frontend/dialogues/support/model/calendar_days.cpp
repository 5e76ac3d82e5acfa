/*
 * Converts between dates and day numbers by placing both on one running count of days over 24
 * months.
 */
#include "frontend/dialogues/support/model/calendar_days.h"

#include "frontend/dialogues/support/model/outside_names.h"

namespace tolvar::dialogues {

int CumulativeDays(int position) {
  return position > 12 ? CumulativeDays(position - 12) + 366 : DaysBeforeMonth(position);
}

int DaysInMonth(int month) {
  if (month == 2) return 29;
  return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

int DayNumberOfDate(int startMonth, int month, int day) {
  if (month < startMonth) month += 12;
  return day + CumulativeDays(month) - CumulativeDays(startMonth);
}

MonthDay DateOfDayNumber(int startMonth, int dayNumber) {
  // For start month 10 and day 100, c is 274 + 100 = 374, past 366 but not 397, so k stops at 13:
  // 8 January.
  const int c = dayNumber + CumulativeDays(startMonth);
  int k = startMonth;
  while (k < 24 && c > CumulativeDays(k + 1)) ++k;
  return {k > 12 ? k - 12 : k, c - CumulativeDays(k)};
}

}  // namespace tolvar::dialogues
