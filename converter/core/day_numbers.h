#pragma once
// Dates inside the converter are numbers. By default a date is a spreadsheet day number
// (1 = 1 January 1900, with the spreadsheet's fictitious 29 February 1900 as day 60);
// the converter's own day count starts in the year 1600 (1 January 1900 = 109514).

#include <cstdint>
#include <string>

namespace tolvar::converter {

inline constexpr double kSpreadsheetDayOffset = 109512.0;

// How a date column's values are read: `base` 0 = spreadsheet day numbers, anything else
// the day count; `layout` is one of the numbered layouts of `FormatDateText`.
struct DateStyle {
  std::int16_t base = 0;
  std::int32_t layout = 1;
};

// The day count of a date (no validation).
double DayCount(int day, int month, int year);
// The day number of a calendar date in `base`; invalid dates and years from 100 to 1599
// give `missing`. Years below 100 are 19xx.
double DayNumberFromDate(int day, int month, int year, std::int16_t base, double missing);

double SpreadsheetDayToDayCount(double value, double missing);
double DayCountToSpreadsheetDay(double value, double missing);

// The text of a day number (with the time of day from layout 33 on); "*" for negatives.
std::string FormatDateText(double value, DateStyle style);

}  // namespace tolvar::converter
