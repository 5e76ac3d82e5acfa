#include "converter/core/day_numbers.h"

#include "converter/core/text_format.h"
#include "platform/conventions/dates.h"

#include <array>
#include <cmath>

namespace tolvar::converter {
namespace {

constexpr std::array<const char*, 13> kMonthNames{"***",  "January", "February", "March",
                                                  "April", "May", "June", "July", "August",
                                                  "September", "October", "November", "December"};
constexpr std::array<const char*, 13> kMonthAbbreviations{"***", "Jan", "Feb", "Mar", "Apr",
                                                          "May", "Jun", "Jul", "Aug", "Sep",
                                                          "Oct", "Nov", "Dec"};

const char* MonthName(long month) { return month >= 1 && month <= 12 ? kMonthNames[month] : "***"; }
const char* MonthAbbreviation(long month) {
  return month >= 1 && month <= 12 ? kMonthAbbreviations[month] : "***";
}

bool UsesFourDigitYear(int layout) {
  return (layout >= 2 && layout <= 24 && layout % 2 == 0) || layout == 27 || layout == 34 || layout == 35;
}

}  // namespace

double DayCount(int day, int month, int year) {
  long m = month - 3;
  long y = year % 100;
  long c = year / 100 - 16;
  if (m < 0) {
    m += 12;
    y -= 1;
  }
  if (y < 0) {
    y += 100;
    c -= 1;
  }
  return std::floor(static_cast<double>(c) * 36524.25 + 0.1) + std::floor(static_cast<double>(m) * 30.6 + 0.5) +
         std::floor(static_cast<double>(y) * 365.25 + 0.1) + day;
}

double DayNumberFromDate(int day, int month, int year, std::int16_t base, double missing) {
  if (year >= 0 && year < 100) year += 1900;
  // The calendar's own rule, as every other reader of typed dates takes it: 29 February 2100
  // is no day, and neither is 29 February 1900 (which would come out as 1 March).
  if (month < 1 || month > 12 || day < 1 || day > conv::DaysInMonth(year, month)) return missing;
  // The day count starts in 1600; earlier years have no day number.
  if (year < 1600) return missing;
  double v = DayCount(day, month, year);
  return base == 0 ? DayCountToSpreadsheetDay(v, missing) : v;
}

std::optional<double> DayNumberFromDateDigits(std::string_view field, double missing) {
  const std::size_t first = field.find_first_not_of(' ');
  if (first == std::string_view::npos) return missing;
  field = field.substr(first, field.find_last_not_of(' ') - first + 1);
  if (field.find_first_not_of('0') == std::string_view::npos) return missing;
  if (field.size() != 8 || field.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  const auto number = [&](std::size_t from, std::size_t count) {
    int value = 0;
    for (const char c : field.substr(from, count)) value = value * 10 + (c - '0');
    return value;
  };
  const int year = number(0, 4), month = number(4, 2), day = number(6, 2);
  if (year < 1600) return std::nullopt;
  const double value = DayNumberFromDate(day, month, year, 0, missing);
  if (value <= missing) return std::nullopt;
  return value;
}

double SpreadsheetDayToDayCount(double value, double missing) {
  if (!(value > missing)) return missing;
  return value >= 60 ? value + kSpreadsheetDayOffset : value + kSpreadsheetDayOffset + 1;
}

double DayCountToSpreadsheetDay(double value, double missing) {
  if (!(value > missing)) return missing;
  double n = value - kSpreadsheetDayOffset;
  // Mirrors the day before the fictitious 29 February 1900.
  if (n < 61) n -= 1;
  return n;
}

constexpr double kLastDayNumber = 1e13;

namespace {

// The time of day of `value` in whole milliseconds, rounded; `whole` (the day) moves on when
// the rounding reaches midnight.
long long MillisecondsOfDay(double value, double& whole) {
  constexpr long long kPerDay = 86'400'000;
  long long total = std::llround((value - whole) * static_cast<double>(kPerDay));
  if (total >= kPerDay) {
    total -= kPerDay;
    whole += 1;
  }
  return total;
}

}  // namespace

bool HasMilliseconds(double value) {
  if (!std::isfinite(value) || std::fabs(value) > kLastDayNumber) return false;
  double whole = std::floor(value);
  return MillisecondsOfDay(value, whole) % 1000 != 0;
}

std::string FormatDateText(double value, DateStyle style) {
  const int layout = style.layout;
  // No calendar date past some 27 billion years; far beyond, the century would overflow.
  if (std::isnan(value) || value > kLastDayNumber) return "*";
  // Below 0 a spreadsheet day number is a day before 1900, back to 1600 where the day count
  // starts; a time or duration is never negative.
  if (value < 0) {
    if (IsTimeLayout(layout)) return "*";
    const double dayCount = style.base == 0 ? SpreadsheetDayToDayCount(value, -kLastDayNumber) : value;
    if (dayCount < 0) return "*";
  }
  double whole = std::floor(value);
  long hours = 0, minutes = 0, seconds = 0, milliseconds = 0;
  if (layout >= 33) {
    // Whole milliseconds, rounded, so that 13:05 held a hair low does not print as 13:04:59;
    // the layout then shows what it has room for, cut.
    long long total = MillisecondsOfDay(value, whole);
    milliseconds = static_cast<long>(total % 1000);
    total /= 1000;
    seconds = static_cast<long>(total % 60);
    minutes = static_cast<long>(total / 60 % 60);
    hours = static_cast<long>(total / 3600);
  }
  const long hundredths = milliseconds / 10;
  // The fraction after the seconds: as many digits as it needs (".5", ".25", ".001"), or three.
  std::string fraction;
  if (style.fixedMilliseconds) fraction = Sprintf(".%03li", milliseconds);
  else if (style.secondFractions && milliseconds != 0) {
    fraction = Sprintf(".%03li", milliseconds);
    while (fraction.back() == '0') fraction.pop_back();
  }
  double v = whole;
  if (style.base == 0) v = v + kSpreadsheetDayOffset + (v < 60 ? 1 : 0);

  const double c = std::trunc((v + 0.1) / 36524.25);
  const double r = v - std::floor(c * 36524.25 + 0.1);
  long y = static_cast<long>(std::trunc((r + 0.1) / 365.25));
  const double d = r - std::floor(static_cast<double>(y) * 365.25 + 0.1);
  const long m = static_cast<long>(std::trunc((d - 0.5) / 30.6));
  long day = static_cast<long>(d - std::floor(static_cast<double>(m) * 30.6 + 0.5));
  long month = m + 3;
  long century = static_cast<long>(c) + 16;
  if (month > 12) {
    month = m - 9;
    y += 1;
  }
  if (y > 99) {
    century += 1;
    y -= 100;
  }
  if (day < 1) {
    month -= 1;
    day += 29;
  }
  long year = y;
  if (century != 19) year = century * 100 + y;
  else if (UsesFourDigitYear(layout)) year = 1900 + y;
  const long year4 = century * 100 + y;

  switch (layout) {
    case 1: case 2: return Sprintf("%02li/%02li/%02li", day, month, year);
    case 3: case 4: return Sprintf("%li/%li/%02li", day, month, year);
    case 7: case 8: return Sprintf("%02li%s%02li", day, MonthAbbreviation(month), year);
    case 9: case 10: return Sprintf("%02li-%3s-%02li", day, MonthAbbreviation(month), year);
    case 11: case 12: return Sprintf("%li%3s%02li", day, MonthAbbreviation(month), year);
    case 13: case 14: return Sprintf("%li-%3s-%02li", day, MonthAbbreviation(month), year);
    case 15: case 16: return Sprintf("%li-%s-%02li", day, MonthName(month), year);
    case 17: case 18: return Sprintf("%02li%02li%02li", year, month, day);
    case 19: case 20: return Sprintf("%02li/%02li/%02li", year, month, day);
    case 21: case 22: return Sprintf("%02li%02li%02li", month, day, year);
    case 23: case 24: return Sprintf("%02li/%02li/%02li", month, day, year);
    case 27:
      // The common ISO layout without the printf machinery.
      if (year4 >= 0 && year4 <= 9999 && month >= 0 && month <= 99 && day >= 0 && day <= 99) {
        char text[10] = {static_cast<char>('0' + year4 / 1000), static_cast<char>('0' + year4 / 100 % 10),
                         static_cast<char>('0' + year4 / 10 % 10), static_cast<char>('0' + year4 % 10), '-',
                         static_cast<char>('0' + month / 10), static_cast<char>('0' + month % 10), '-',
                         static_cast<char>('0' + day / 10), static_cast<char>('0' + day % 10)};
        return std::string(text, sizeof text);
      }
      return Sprintf("%04li-%02li-%02li", year4, month, day);
    case 33:
      // Hundredths, or the milliseconds where they are asked for and the hundredths miss some.
      if (fraction.size() > 3)
        return Sprintf("%02li/%02li/%02li %02li:%02li:%02li.%03li", day, month, year, hours, minutes, seconds,
                       milliseconds);
      return Sprintf("%02li/%02li/%02li %02li:%02li:%02li.%02li", day, month, year, hours, minutes,
                     seconds, hundredths);
    case 34:
      return Sprintf("%04li-%02li-%02li %02li:%02li:%02li", year4, month, day, hours, minutes, seconds) + fraction;
    case 35:
      // One month form for every time of day: the abbreviation.
      if (hours > 12)
        return Sprintf("%li-%s-%li %li:%02li:%02li%s pm", day, MonthAbbreviation(month), year4, hours - 12,
                       minutes, seconds, fraction.c_str());
      return Sprintf("%li-%s-%li %li:%02li:%02li%s am", day, MonthAbbreviation(month), year4, hours, minutes,
                     seconds, fraction.c_str());
    case 36: return Sprintf("%2li:%02li:%02li", hours, minutes, seconds) + fraction;
    case 37:
      if (hours > 12) return Sprintf("%2li:%02li:%02li%s pm", hours - 12, minutes, seconds, fraction.c_str());
      return Sprintf("%2li:%02li:%02li%s am", hours, minutes, seconds, fraction.c_str());
    case 38:
      return Sprintf("%2li:%02li:%02li", hours + 24 * static_cast<long>(whole), minutes, seconds) + fraction;
    case 39: return Sprintf("%.3f", value * 86400.0);
    case 40: return Sprintf("%g", value);
    default: return Sprintf("%02li%02li%02li", day, month, year);
  }
}

}  // namespace tolvar::converter
