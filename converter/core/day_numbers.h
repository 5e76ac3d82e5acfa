#pragma once
// Dates inside the converter are numbers. Every reader leaves its dates as spreadsheet day
// numbers (1 = 1 January 1900, with the spreadsheet's fictitious 29 February 1900 as day
// 60; days before 1900 are 0 and below: 0 = 31 December 1899), the time of day as the
// fraction; every writer takes them so and converts only to a date type of its own format.
// The converter's own day count starts in the year 1600 (1 January 1900 = 109514).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolvar::converter {

inline constexpr double kSpreadsheetDayOffset = 109512.0;

// How a date column's values are read: `base` 0 = spreadsheet day numbers, anything else
// the day count; `layout` is one of the numbered layouts of `FormatDateText`.
// `secondFractions`: the layouts with seconds (33 to 38) also show the milliseconds of a time
// that has them ("2001-09-10 01:46:40.5", ".25", ".001"), for text that must read back as the
// same time; `fixedMilliseconds`: always in three digits (".500", ".000"), as a date pattern
// with milliseconds reads them.
struct DateStyle {
  std::int16_t base = 0;
  std::int32_t layout = 1;
  bool secondFractions = false;
  bool fixedMilliseconds = false;
};

// The day count of a date (no validation).
double DayCount(int day, int month, int year);
// The day number of a calendar date in `base`; a day that its month does not have in that
// year (by the calendar's leap rule: 29 February 1900 and 2100 are none) and years from 100 to
// 1599 give `missing`. Years below 100 are 19xx.
double DayNumberFromDate(int day, int month, int year, std::int16_t base, double missing);

// A date field of the eight digits YYYYMMDD (dBase) as a spreadsheet day number. A field of
// blanks or zeros is `missing`; any other text, a day that does not exist or one before
// 1600 gives nothing.
std::optional<double> DayNumberFromDateDigits(std::string_view field, double missing);

// Between the two scales, for every day (before 1900 too) and with the time of day kept;
// only a value not above `missing` gives `missing`.
double SpreadsheetDayToDayCount(double value, double missing);
double DayCountToSpreadsheetDay(double value, double missing);

// Layouts 36 to 39 show a time of day or a duration, not a day of the calendar.
inline bool IsTimeLayout(std::int32_t layout) { return layout >= 36 && layout <= 39; }

// The text of a day number (with the time of day from layout 33 on); "*" for a day before
// the day count starts (1600) and for a negative time or duration. The time of day is taken
// to the nearest millisecond and shown cut to the layout's last digit, never as a later
// second (23:59:59.999 is not the next day).
std::string FormatDateText(double value, DateStyle style);

// Whether the time of day of a day number has milliseconds, as FormatDateText takes them.
bool HasMilliseconds(double value);

}  // namespace tolvar::converter
