#pragma once
// What the site dialogue computes itself: the psychrometric constant of the site's altitude,
// the latitude in decimal degrees, the shortest text of a single-precision value, and the day
// numbers that the column 'Date' takes for daily, ten-day (decadal) and monthly weather data
// over calendar months counted from January (February 29 days, months 13 to 24 the next year).

#include <optional>
#include <string>

namespace tolvar::dialogues::climatic {

// The highest altitude (metres) at which the pressure formula has a real value: above about
// 45077 m its base 293 - 0.0065 z is negative.
inline constexpr double kSiteHighestAltitude = 45076;

// The psychrometric constant (kPa per degree Celsius) at `altitude` metres:
// ((293 - 0.0065 z) / 293)^5.26 * 101.3 * 0.00163 / 2.45, computed in double precision and held
// in single precision. Nothing above kSiteHighestAltitude, for NaN, or when the value leaves the
// single-precision range (an altitude far below the sea).
std::optional<float> PsychrometricConstant(double altitude);

// Degrees plus minutes / 60, negative in the south, in single precision; nothing when it
// leaves the single-precision range or is NaN.
std::optional<float> SiteLatitude(double degrees, double minutes, bool south);

// The shortest decimal text that reads back as the same single-precision value ("." whatever
// the locale): 0.0674 gives "0.0674", 10.5 gives "10.5", -0.25 gives "-0.25".
std::string ShortestSingleText(float value);

// The day-number commands of the column 'Date' for `months` calendar months (1 to 12) from
// month `first` (1 = January to 12); nothing outside those ranges.
// Daily: "enter 'Date;data (1]366)" CR LF; past the end of the year in two ranges,
// "enter 'Date;data (183]366) (1]182)" CR LF.
std::optional<std::string> DailyDateCommand(int first, int months);
// Decadal: "enter 'Date" CR LF, the three mid-days of each month's ten-day periods (the third
// to the month's end) a line a month, "5.5 15.5 26" CR LF, and the empty line that ends the data.
// A month of the next year has the same day numbers as in the first.
std::optional<std::string> DecadalDateCommand(int first, int months);
// Monthly: "enter 'Date;data " and the mid-month day numbers, each at the left of a field of six
// characters ("16    46    76    106.5 "), then CR LF; after December January's again.
std::optional<std::string> MonthlyDateCommand(int first, int months);

}  // namespace tolvar::dialogues::climatic
