#pragma once
// Dates as the old desktop runtime kept them: a date serial is a double counting days from
// 30 December 1899 (day 0), so 1 is 31 December 1899, 60 is 28 February 1900 and 61 is
// 1 March 1900 (1900 is no leap year), and 38058 is 12 March 2004; the fraction is the time
// of day. Before 1899 the serial is negative and its fraction still counts forwards from
// midnight: -1.25 is 29 December 1899 06:00. Valid dates run from 1 January 100 to
// 31 December 9999; every function throws std::overflow_error outside that range.
//
// Where the runtime followed the user's regional settings, this library uses one fixed
// English (British) form: day before month, "/" between numbers, 24-hour clock,
// English month and weekday names.

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace tolvar::conv {

inline constexpr double kFirstDateSerial = -657434.0;  // 1 January 100
inline constexpr double kLastDateSerial = 2958465.0;   // 31 December 9999

// The serial of a calendar date. Months and days outside their range carry over:
// DateSerial(2000, 13, 1) is 1 January 2001, DateSerial(2000, 3, 0) is 29 February 2000,
// DateSerial(2000, 1, -1) is 30 December 1999. Years 0 to 99 are two-digit years:
// 0 to 29 mean 2000 to 2029, 30 to 99 mean 1930 to 1999.
double DateSerial(int year, int month, int day);
// The fraction of a day for a time; hours, minutes and seconds carry over like DateSerial's.
double TimeSerial(int hour, int minute, int second);

// Parts of a serial, its time rounded to the nearest second.
int Year(double serial);
int Month(double serial);
int Day(double serial);
int Weekday(double serial);  // 1 = Sunday ... 7 = Saturday
int Hour(double serial);
int Minute(double serial);
int Second(double serial);

int DaysInMonth(int year, int month);
// English names: MonthName(3) = "March", MonthName(3, true) = "Mar";
// WeekdayName(1) = "Sunday", WeekdayName(1, true) = "Sun".
std::string MonthName(int month, bool abbreviate = false);
std::string WeekdayName(int weekday, bool abbreviate = false);

// Texts read as dates (blanks around ignored, names in any case):
//   day, month and year as numbers separated by "/", "-" or ".": "12/03/2004", "12-3-04",
//     "12.03.2004" (day first; a first number of 3 or 4 digits is the year: "2004-03-12");
//   with the month as an English name or its three-letter abbreviation, separated by
//     blanks, "-", "/", "." or ",": "12 March 2004", "12-Mar-04", "March 12, 2004";
//     a leading weekday name is allowed ("Friday, 12 March 2004");
//   optionally followed by a time "14:05", "14:05:09", "2:05 PM", or a time alone
//     (the serial is then its fraction).
// Two-digit years as in DateSerial. A year is always required (the runtime would take the
// current year), so that a reading never depends on the clock; month-first forms
// ("03/12/2004" meaning 12 March) are not read, since day-first is the fixed order.
std::optional<double> ParseDate(std::string_view text);
bool IsDate(std::string_view text);
// ParseDate or std::invalid_argument (the runtime's type mismatch).
double CDate(std::string_view text);

// A date serial through a date pattern: d dd ddd dddd (day, weekday names), ddddd (short
// date), dddddd (long date), w (weekday number), ww (week of the year), m mm mmm mmmm
// (month; m and mm mean minutes after an hour or before seconds), q (quarter), y (day of the
// year), yy yyyy, h hh, n nn, s ss, ttttt (long time), c (general date), AM/PM am/pm A/P
// a/p AMPM (12-hour clock), "/" and ":" as themselves, "quoted" and \x literals.
// Letters are read in either case.
std::string FormatDate(double serial, std::string_view pattern);

// Whether a pattern holds date or time parts (so that Format treats the value as a date).
bool IsDatePattern(std::string_view pattern);

// The named date forms of the fixed English form:
//   General Date: "12/03/2004 14:05:09", only the date when there is no time, only the time
//                 for serials between 0 and 1;
//   Long Date "12 March 2004", Medium Date "12-Mar-04", Short Date "12/03/2004",
//   Long Time "14:05:09", Medium Time "02:05 PM", Short Time "14:05".
std::string GeneralDate(double serial);
inline constexpr std::string_view kLongDatePattern = "dd mmmm yyyy";
inline constexpr std::string_view kMediumDatePattern = "dd-mmm-yy";
inline constexpr std::string_view kShortDatePattern = "dd/mm/yyyy";
inline constexpr std::string_view kLongTimePattern = "hh:nn:ss";
inline constexpr std::string_view kMediumTimePattern = "hh:nn AM/PM";
inline constexpr std::string_view kShortTimePattern = "hh:nn";

// The serial of a moment in local time, and of now.
double LocalTimeSerial(std::time_t moment);
double Now();

}  // namespace tolvar::conv
