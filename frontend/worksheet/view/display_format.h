#pragma once
// The display format of worksheet values: the text the worksheet grids show for a value under a
// column's format, the digit patterns and the days of the climatic year it uses. No Qt.

#include <string>
#include <string_view>

#include "frontend/worksheet/view/worksheet_view.h"

namespace tolvar::worksheet {

// Days of a leap year before the first day of `month` (1 to 12): 0, 31, 60, 91, ...
// Throws std::out_of_range for another month.
int DaysBeforeMonth(int month);

// The display text of a worksheet value under a display format:
//   ""                  a number in single precision ("3.141593", "1.234568E+07"), a text as it is;
//   "1" to "9" first    that many significant digits (see SignificantDigitsPattern);
//   "Day of year" [m]   a day number of a 366-day year starting on the first of month m
//                       (none or 0: January) as "dd mmm"; day 60 of a January year is 29 Feb;
//   anything else       a pattern or named format of conv::Format ("0.00", "Medium Date").
// Texts that are no number come back unchanged under the digit and day formats; empty and Null
// give "". A day beyond the old 16-bit day serials, a month above 12 or a date pattern on a
// value outside the date range give the value's plain text instead of an error.
// The format is taken by value: every value gets the digits it needs.
std::string FormatNumber(const WorksheetValue& value, std::string_view format);
std::string FormatNumber(double value, std::string_view format);

// The pattern that shows `value` with `digits` significant digits (digits 1 to 9):
//   exponent of |value| >= digits:  "0". and digits zeros and "E+"   (12345, 3: "0.123E+5")
//   value has exactly `digits` integer places: digits zeros           (123.4, 3: "123")
//   |value| below 1:                 "0". and zeros                   (0.0123, 3: "0.0123")
//   else: integer places, ".", the remaining places                   (12.345, 3: "12.3")
// where "0". stands for a literal 0 before the point. "" for 0.
std::string SignificantDigitsPattern(double value, int digits);

}  // namespace tolvar::worksheet
