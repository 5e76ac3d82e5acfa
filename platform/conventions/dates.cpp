/*
 * Converts between date serials, calendar fields and text. A serial counts days from 30 December
 * 1899, with the time of day as its fraction. Serials are taken apart by Split, which checks the
 * range and rounds to whole seconds, so the field functions and FormatDate agree on the same
 * moment. Reading goes the other way: ParseDate cuts the text into tokens, gives them to ReadTime
 * and ReadDate, and joins the results with SerialOf. GeneralDate and FormatDate call each other,
 * so the named patterns must not contain a form that leads back to themselves.
 */
#include "platform/conventions/dates.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/conventions/ascii_case.h"
#include "platform/conventions/numbers.h"

namespace tolvar::conv {
namespace {

// The first three letters of a name serve as its short form, both in reading and in writing.
constexpr std::array<std::string_view, 12> kMonths = {
    "January", "February", "March", "April", "May", "June",
    "July", "August", "September", "October", "November", "December"};
// Sunday comes first because weekday numbers run from 1 for Sunday; WeekdayName indexes with the
// number less one.
constexpr std::array<std::string_view, 7> kWeekdays = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr int kSecondsPerDay = 86400;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Days between 1 January 1970 and a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the year's end, where it shifts no later month.
  y -= m <= 2;
  // Division truncates towards zero, so negative years are moved down first to get the 400-year
  // block they lie in.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // The days before a month counted from March come from (153 * months + 2) / 5: for 1 May, two
  // months after March, that is 308 / 5 = 61, the 31 days of March and 30 of April.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // A block of 400 years has 146097 days, and 719468 days lie between 1 March of year 0 and 1
  // January 1970.
  return era * 146097 + doe - 719468;
}

struct CivilDate {
  int year, month, day;
};

// The inverse of DaysFromCivil, with the same March-based years and blocks of 146097 days.
CivilDate CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  // Leap days are taken out before dividing by 365. On the last day of a block, 146096, this gives
  // (146096 - 100 + 4 - 1) / 365 = 399, where a plain division would give 400.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

// This is -25569, so serial 25569 is 1 January 1970. It may be set at run time during start-up, so
// static initialisers in other source files must not rely on the functions here.
const std::int64_t kEpoch = DaysFromCivil(1899, 12, 30);

[[noreturn]] void ThrowOutOfRange(double serial) {
  throw std::overflow_error("Overflow: " + CStr(serial) + " is not a date between the years 100 and 9999");
}

// A serial taken apart: its day number and the seconds since that day's midnight.
struct SplitSerial {
  std::int64_t day;
  // From 0 to 86399, counted forwards from midnight for negative serials too: -1.25 is day -1 at
  // 6:00.
  int seconds;
};

SplitSerial Split(double serial) {
  // Written as a negated test so that NaN, for which both comparisons are false, is refused as
  // well. The margin of one day at each end admits the times of the first and last day.
  if (!(serial > kFirstDateSerial - 1.0 && serial < kLastDateSerial + 1.0)) ThrowOutOfRange(serial);
  double whole = std::trunc(serial);
  // Rounding rather than cutting keeps a time such as 12:00:01, whose fraction is not exact in
  // binary, from losing a second.
  int seconds = static_cast<int>(std::llround(std::fabs(serial - whole) * kSecondsPerDay));
  // A fraction within half a second of the day's end rounds to 86400 and must carry: 1.999999
  // becomes day 2 with 0 seconds.
  if (seconds >= kSecondsPerDay) {
    const double next = whole + (serial < 0 ? -1.0 : 1.0);
    if (next < kFirstDateSerial || next > kLastDateSerial) {
      seconds = kSecondsPerDay - 1;  // the range's last second rather than no date at all
    } else {
      seconds -= kSecondsPerDay;
      whole = next;
    }
  }
  if (whole < kFirstDateSerial || whole > kLastDateSerial) ThrowOutOfRange(serial);
  return {static_cast<std::int64_t>(whole), seconds};
}

CivilDate DateOf(double serial) { return CivilFromDays(Split(serial).day + kEpoch); }

// The remainder of a negative number is negative, hence the second step. Day 1, 31 December 1899,
// gives 1 for Sunday; day 0 gives (-1 + 7) % 7 + 1 = 7, Saturday.
int WeekdayOfDay(std::int64_t day) { return static_cast<int>(((day - 1) % 7 + 7) % 7) + 1; }

// The window runs from 1930 to 2029: 29 is 2029 and 30 is 1930.
int TwoDigitYear(int year) { return year < 30 ? 2000 + year : 1900 + year; }

// Before day 0 the time is subtracted, as Split measures it away from zero: day -1 at 6:00 is
// -1.25.
double SerialOf(std::int64_t day, int seconds) {
  const double time = static_cast<double>(seconds) / kSecondsPerDay;
  return day < 0 ? static_cast<double>(day) - time : static_cast<double>(day) + time;
}

std::string TwoDigits(int n) {
  std::string s = std::to_string(n);
  return s.size() < 2 ? "0" + s : s;
}

// ---- Reading dates ----------------------------------------------------------------------

struct Token {
  enum Kind { kNumber, kWord, kSeparator } kind;
  // A view into the text being read, so tokens must not outlive it.
  std::string_view text;
};

// A run of digits, letters or blanks makes one token, each punctuation mark its own. Any other
// character, a non-ASCII letter included, makes the whole text no date.
std::optional<std::vector<Token>> Tokenize(std::string_view s) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t start = i;
    if (IsDigit(s[i])) {
      while (i < s.size() && IsDigit(s[i])) ++i;
      tokens.push_back({Token::kNumber, s.substr(start, i - start)});
    } else if (IsLetter(s[i])) {
      while (i < s.size() && IsLetter(s[i])) ++i;
      tokens.push_back({Token::kWord, s.substr(start, i - start)});
    } else if (s[i] == ' ' || s[i] == '\t') {
      while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
      // Tabs and longer runs become one blank here, so later code compares with " " alone.
      tokens.push_back({Token::kSeparator, " "});
    } else if (std::string_view("/-.,:").find(s[i]) != std::string_view::npos) {
      tokens.push_back({Token::kSeparator, s.substr(i++, 1)});
    } else {
      return std::nullopt;
    }
  }
  return tokens;
}

// Has no overflow check: callers first limit the digits to four for a year and two for other
// fields.
int NumberOf(std::string_view digits) {
  int n = 0;
  for (char c : digits) n = n * 10 + (c - '0');
  return n;
}

// Accepts the full name or exactly its first three letters, so "Sep" is read and "Sept" is not.
std::optional<int> MonthOfName(std::string_view word) {
  for (std::size_t i = 0; i < kMonths.size(); ++i)
    if (EqualsIgnoreCase(word, kMonths[i]) || EqualsIgnoreCase(word, kMonths[i].substr(0, 3)))
      return static_cast<int>(i) + 1;
  return std::nullopt;
}

bool IsWeekdayName(std::string_view word) {
  for (std::string_view name : kWeekdays)
    if (EqualsIgnoreCase(word, name) || EqualsIgnoreCase(word, name.substr(0, 3))) return true;
  return false;
}

std::optional<int> YearOf(std::string_view digits) {
  if (digits.size() > 4) return std::nullopt;
  const int year = NumberOf(digits);
  // The number of digits decides, not the value: "04" is 2004, while "0004" is refused below as a
  // year before 100.
  if (digits.size() <= 2) return TwoDigitYear(year);
  if (year < 100) return std::nullopt;
  return year;
}

// Seconds since midnight of "h:mm[:ss] [AM|PM|A|P]" in tokens[first...].
std::optional<int> ReadTime(const std::vector<Token>& t, std::size_t first) {
  std::vector<int> fields;
  std::size_t i = first;
  while (true) {
    if (i >= t.size() || t[i].kind != Token::kNumber || t[i].text.size() > 2) return std::nullopt;
    fields.push_back(NumberOf(t[i++].text));
    // A colon after the third field is not taken and so fails the test for leftover tokens below.
    if (i < t.size() && t[i].text == ":" && fields.size() < 3) {
      ++i;
      continue;
    }
    break;
  }
  if (fields.size() < 2) return std::nullopt;
  if (i < t.size() && t[i].text == " ") ++i;
  int hour = fields[0];
  if (i < t.size() && t[i].kind == Token::kWord) {
    const std::string_view w = t[i++].text;
    const bool pm = EqualsIgnoreCase(w, "PM") || EqualsIgnoreCase(w, "P");
    if (!pm && !EqualsIgnoreCase(w, "AM") && !EqualsIgnoreCase(w, "A")) return std::nullopt;
    if (hour > 12) return std::nullopt;
    // The remainder turns 12 AM into 0 and 12 PM into 12, while 1 PM becomes 13.
    hour = hour % 12 + (pm ? 12 : 0);
  }
  if (i < t.size() && t[i].text == " ") ++i;
  // Anything left over makes the text no time, so "9:30 PM x" is refused instead of being cut
  // short.
  if (i != t.size()) return std::nullopt;
  const int minute = fields[1];
  const int second = fields.size() > 2 ? fields[2] : 0;
  if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  return hour * 3600 + minute * 60 + second;
}

// The day number of the date part (tokens before the time), or nothing.
std::optional<std::int64_t> ReadDate(std::vector<Token> t) {
  while (!t.empty() && t.back().text == " ") t.pop_back();
  // Drop a leading weekday name and what separates it from the date.
  if (!t.empty() && t.front().kind == Token::kWord && IsWeekdayName(t.front().text)) {
    t.erase(t.begin());
    while (!t.empty() && t.front().kind == Token::kSeparator) t.erase(t.begin());
  }
  std::vector<Token> items;
  std::string separators;  // the separator characters between items, one run per gap
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i].kind == Token::kSeparator) {
      if (items.empty()) return std::nullopt;
      // Holds the characters of each gap followed by a bar: "3/4/2004" gives "/|/|", which the
      // check of numeric dates takes apart again.
      separators += t[i].text;
      continue;
    }
    // Two items with nothing between them, as in "12March2004", are refused.
    if (!items.empty() && (i == 0 || t[i - 1].kind != Token::kSeparator)) return std::nullopt;
    if (!items.empty()) separators += '|';
    items.push_back(t[i]);
  }
  if (items.size() != 3) return std::nullopt;
  if (!t.empty() && t.back().kind == Token::kSeparator) return std::nullopt;

  int year = 0, month = 0, day = 0;
  std::size_t words = 0, wordAt = 0;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].kind == Token::kWord) ++words, wordAt = i;
  if (words == 0) {
    // Numbers only: each gap one of "/", "-", ".".
    for (std::size_t gap = 0, pos = 0; gap < 2; ++gap) {
      const std::size_t bar = separators.find('|', pos);
      const std::string_view run = std::string_view(separators).substr(pos, bar - pos);
      // The gap must be exactly one character, so "3 / 4 / 2004" and "3 4 2004" are refused. The
      // two gaps are checked separately and may differ.
      if (run.size() != 1 || std::string_view("/-.").find(run[0]) == std::string_view::npos) return std::nullopt;
      pos = bar + 1;
    }
    // Three or more digits in front mean year, month, day, as in 2004-03-12. Otherwise the day
    // comes first: 3/4/2004 is 3 April.
    const bool yearFirst = items[0].text.size() >= 3;
    const std::string_view d = yearFirst ? items[2].text : items[0].text;
    const std::string_view y = yearFirst ? items[0].text : items[2].text;
    if (d.size() > 2 || items[1].text.size() > 2) return std::nullopt;
    const auto y4 = YearOf(y);
    if (!y4) return std::nullopt;
    year = *y4, month = NumberOf(items[1].text), day = NumberOf(d);
  } else if (words == 1 && wordAt < 2) {
    // "12 March 2004" or "March 12, 2004".
    const auto m = MonthOfName(items[wordAt].text);
    // With a month name the separators are not examined, so "12-Mar-04" is read as well as "March
    // 12, 2004".
    const std::string_view d = wordAt == 0 ? items[1].text : items[0].text;
    if (!m || items[2].kind != Token::kNumber || d.size() > 2) return std::nullopt;
    const auto y4 = YearOf(items[2].text);
    if (!y4) return std::nullopt;
    year = *y4, month = *m, day = NumberOf(d);
  } else {
    return std::nullopt;
  }
  // The month is tested first because DaysInMonth throws for a month outside 1 to 12. 30 February
  // gives nothing here, whereas DateSerial rolls it over into March.
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  // YearOf lets through only years from 100 to 9999, so the serial needs no further range check.
  return DaysFromCivil(year, month, day) - kEpoch;
}

// ---- Writing dates ----------------------------------------------------------------------

struct Moment {
  std::int64_t serialDay;
  CivilDate date;
  int hour, minute, second;
};

// One Split serves both date and time, so a time rounded up to midnight shows the new date too.
Moment MomentOf(double serial) {
  const SplitSerial s = Split(serial);
  return {s.day, CivilFromDays(s.day + kEpoch), s.seconds / 3600, s.seconds / 60 % 60, s.seconds % 60};
}

// Case is ignored, so "Mm" is one run of two. The position must lie inside the pattern.
std::size_t RunLength(std::string_view p, std::size_t i) {
  std::size_t n = 1;
  while (i + n < p.size() && AsciiLower(p[i + n]) == AsciiLower(p[i])) ++n;
  return n;
}

// The 12-hour marker at position i, if any: its length and whether it is the plain
// "AMPM" form (written as "AM"/"PM").
std::size_t AmPmMarkerAt(std::string_view p, std::size_t i) {
  // FormatDate tells the markers apart by their lengths, so a new one needs a length of its own.
  for (std::string_view marker : {"am/pm", "a/p", "ampm"})
    if (p.size() - i >= marker.size() && EqualsIgnoreCase(p.substr(i, marker.size()), marker)) return marker.size();
  return 0;
}

// Looks through the whole pattern beforehand, because the hour is usually written before the
// marker that changes it. Quoted and escaped text is skipped as FormatDate skips it.
bool UsesTwelveHours(std::string_view p) {
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (p[i] == '"') {
      const std::size_t close = p.find('"', i + 1);
      if (close == std::string_view::npos) break;
      i = close;
    } else if (p[i] == '\\') {
      ++i;
    } else if (AmPmMarkerAt(p, i) > 0) {
      return true;
    }
  }
  return false;
}

// Whether the next letter of the pattern after position i starts seconds ("mm:ss").
bool SecondsFollow(std::string_view p, std::size_t i) {
  for (; i < p.size(); ++i) {
    // Literal text ends the search, so an "m" before it is not joined to seconds that come after
    // it.
    if (p[i] == '"' || p[i] == '\\') return false;
    if (IsLetter(p[i])) return AsciiLower(p[i]) == 's';
  }
  return false;
}

// Moves the position past the character itself, so the caller must not advance again.
void AppendUtf8Character(std::string& out, std::string_view p, std::size_t& i) {
  std::size_t n = 1;
  while (i + n < p.size() && (static_cast<unsigned char>(p[i + n]) & 0xC0) == 0x80) ++n;
  out.append(p.substr(i, n));
  i += n;
}

}  // namespace

double DateSerial(int year, int month, int day) {
  std::int64_t y = (year >= 0 && year <= 99) ? TwoDigitYear(year) : year;
  const std::int64_t m0 = static_cast<std::int64_t>(month) - 1;
  // Months outside 1 to 12 roll into other years: month 14 of 2004 is February 2005 and month 0 is
  // December 2003. The shift by 11 makes the division round down for negative values.
  y += (m0 >= 0 ? m0 : m0 - 11) / 12;
  const int m = static_cast<int>(((m0 % 12) + 12) % 12) + 1;
  // Days are added to the first of the month, so they roll too: day 0 of March 2004 is 29
  // February. The range is checked on the result, not on the arguments.
  const std::int64_t serial = DaysFromCivil(y, m, 1) - kEpoch + day - 1;
  if (serial < kFirstDateSerial || serial > kLastDateSerial) ThrowOutOfRange(static_cast<double>(serial));
  return static_cast<double>(serial);
}

double TimeSerial(int hour, int minute, int second) {
  // Fields may lie outside their usual ranges and simply add up: 6 hours and -15 minutes is 5:45,
  // and 24 hours is 1.0. The 64-bit sum keeps large arguments from overflowing.
  const std::int64_t seconds = static_cast<std::int64_t>(hour) * 3600 + static_cast<std::int64_t>(minute) * 60 + second;
  return static_cast<double>(seconds) / kSecondsPerDay;
}

int Year(double serial) { return DateOf(serial).year; }
int Month(double serial) { return DateOf(serial).month; }
int Day(double serial) { return DateOf(serial).day; }
int Weekday(double serial) { return WeekdayOfDay(Split(serial).day); }
int Hour(double serial) { return Split(serial).seconds / 3600; }
int Minute(double serial) { return Split(serial).seconds / 60 % 60; }
int Second(double serial) { return Split(serial).seconds % 60; }

int DaysInMonth(int year, int month) {
  static constexpr int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) throw std::out_of_range("No month " + std::to_string(month));
  // Century years are leap years only when divisible by 400: 2000 was one, 1900 was not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kLengths[month - 1];
}

std::string MonthName(int month, bool abbreviate) {
  if (month < 1 || month > 12) throw std::out_of_range("No month " + std::to_string(month));
  const std::string_view name = kMonths[month - 1];
  return std::string(abbreviate ? name.substr(0, 3) : name);
}

std::string WeekdayName(int weekday, bool abbreviate) {
  if (weekday < 1 || weekday > 7) throw std::out_of_range("No weekday " + std::to_string(weekday));
  const std::string_view name = kWeekdays[weekday - 1];
  return std::string(abbreviate ? name.substr(0, 3) : name);
}

std::optional<double> ParseDate(std::string_view text) {
  const auto tokens = Tokenize(text);
  if (!tokens) return std::nullopt;
  std::vector<Token> t = *tokens;
  while (!t.empty() && t.front().text == " ") t.erase(t.begin());
  while (!t.empty() && t.back().text == " ") t.pop_back();
  if (t.empty()) return std::nullopt;

  std::size_t timeStart = t.size();
  // The time starts at the token before the first colon. Starting at 1 keeps that index valid;
  // text that begins with a colon fails later.
  for (std::size_t i = 1; i < t.size(); ++i)
    if (t[i].text == ":") {
      timeStart = i - 1;
      break;
    }
  int seconds = 0;
  if (timeStart < t.size()) {
    const auto time = ReadTime(t, timeStart);
    if (!time) return std::nullopt;
    seconds = *time;
    // A time alone belongs to day 0, so "6:00" gives 0.25.
    if (timeStart == 0) return SerialOf(0, seconds);
    // A blank must divide date and time, so "2004-03-12T09:30" is refused.
    if (t[timeStart - 1].text != " ") return std::nullopt;
  }
  const auto day = ReadDate(std::vector<Token>(t.begin(), t.begin() + timeStart));
  if (!day) return std::nullopt;
  return SerialOf(*day, seconds);
}

bool IsDate(std::string_view text) { return ParseDate(text).has_value(); }

double CDate(std::string_view text) {
  const auto serial = ParseDate(text);
  if (!serial) throw std::invalid_argument("Type mismatch: \"" + std::string(text) + "\" is not a date");
  return *serial;
}

std::string GeneralDate(double serial) {
  const SplitSerial s = Split(serial);
  // Midnight is not written, so 2.0 shows a date alone and 2.5 both parts. This test comes first,
  // so 0.0 shows the date of day 0, while 0.5 shows just a time.
  if (s.seconds == 0) return FormatDate(serial, kShortDatePattern);
  if (s.day == 0) return FormatDate(serial, kLongTimePattern);
  return FormatDate(serial, std::string(kShortDatePattern) + " " + std::string(kLongTimePattern));
}

// Works through the pattern from left to right: each run of a letter is replaced by a field, and
// other characters are copied. Quotes, escapes and 12-hour markers are handled before the letters,
// since they may contain letters that would be read as fields.
std::string FormatDate(double serial, std::string_view p) {
  const Moment t = MomentOf(serial);
  const bool twelveHours = UsesTwelveHours(p);
  const int weekday = WeekdayOfDay(t.serialDay);
  const int dayOfYear = static_cast<int>(DaysFromCivil(t.date.year, t.date.month, t.date.day) -
                                         DaysFromCivil(t.date.year, 1, 1)) + 1;
  bool afterHour = false;  // "m" after an hour means minutes
  std::string out;
  std::size_t i = 0;
  while (i < p.size()) {
    const char c = AsciiLower(p[i]);
    const std::size_t n = RunLength(p, i);
    if (p[i] == '"') {
      const std::size_t close = p.find('"', i + 1);
      // A quote without its closing one takes the rest of the pattern as text, and the position
      // then passes the end and stops the loop.
      const std::size_t end = close == std::string_view::npos ? p.size() : close;
      out.append(p.substr(i + 1, end - i - 1));
      i = end + 1;
      continue;
    }
    if (p[i] == '\\') {
      ++i;
      if (i < p.size()) AppendUtf8Character(out, p, i);
      continue;
    }
    // Without this test the "m" in "am/pm" would be written as a month or minute.
    if (const std::size_t marker = AmPmMarkerAt(p, i)) {
      const bool pm = t.hour >= 12;
      const std::string_view written = p.substr(i, marker);
      if (marker == 4) out += pm ? "PM" : "AM";
      else if (marker == 3) out += pm ? written.substr(2, 1) : written.substr(0, 1);
      else out += pm ? written.substr(3, 2) : written.substr(0, 2);
      i += marker;
      continue;
    }
    // How much of the run a case consumes; the rest is read as a new field, so seven "d" give the
    // long date and then the day number.
    std::size_t used = n;
    switch (c) {
      case 'd':
        used = std::min<std::size_t>(n, 6);
        if (used == 6) out += FormatDate(serial, kLongDatePattern);
        else if (used == 5) out += FormatDate(serial, kShortDatePattern);
        else if (used >= 3) out += WeekdayName(weekday, used == 3);
        else out += used == 2 ? TwoDigits(t.date.day) : std::to_string(t.date.day);
        afterHour = false;
        break;
      case 'm':
        if (n >= 3) {
          used = std::min<std::size_t>(n, 4);
          out += MonthName(t.date.month, used == 3);
          afterHour = false;
          break;
        }
        // "h:mm" and "mm:ss" mean minutes, "mm/yyyy" the month. Punctuation leaves the flag alone,
        // so it lasts from the hour across the colon.
        if (afterHour || SecondsFollow(p, i + n)) {
          out += n == 2 ? TwoDigits(t.minute) : std::to_string(t.minute);
        } else {
          out += n == 2 ? TwoDigits(t.date.month) : std::to_string(t.date.month);
        }
        afterHour = false;
        break;
      case 'y':
        // Three "y" are read as two and then one: the short year followed by the day of the year.
        used = n >= 4 ? 4 : n >= 2 ? 2 : 1;
        if (used == 4) out += std::to_string(t.date.year);
        else if (used == 2) out += TwoDigits(t.date.year % 100);
        else out += std::to_string(dayOfYear);
        afterHour = false;
        break;
      case 'h': {
        used = std::min<std::size_t>(n, 2);
        // Hours 0 and 12 are both written as 12, and 13 as 1.
        const int hour = twelveHours ? (t.hour % 12 == 0 ? 12 : t.hour % 12) : t.hour;
        out += used == 2 ? TwoDigits(hour) : std::to_string(hour);
        afterHour = true;
        break;
      }
      case 'n':
        used = std::min<std::size_t>(n, 2);
        out += used == 2 ? TwoDigits(t.minute) : std::to_string(t.minute);
        afterHour = false;
        break;
      case 's':
        used = std::min<std::size_t>(n, 2);
        out += used == 2 ? TwoDigits(t.second) : std::to_string(t.second);
        afterHour = false;
        break;
      case 'w': {
        used = std::min<std::size_t>(n, 2);
        const int firstWeekday = WeekdayOfDay(t.serialDay - dayOfYear + 1);
        // Weeks start on Sunday and week 1 holds 1 January. In 2004 that was a Thursday, 5, so 3
        // January gives (3 + 5 - 2) / 7 + 1 = 1 and Sunday the 4th gives 7 / 7 + 1 = 2.
        out += std::to_string(used == 1 ? weekday : (dayOfYear + firstWeekday - 2) / 7 + 1);
        afterHour = false;
        break;
      }
      case 'q':
        used = 1;
        out += std::to_string((t.date.month - 1) / 3 + 1);
        afterHour = false;
        break;
      case 'c':
        used = 1;
        out += GeneralDate(serial);
        afterHour = false;
        break;
      case 't':
        // Fewer than five "t" are no field and are copied as text.
        if (n >= 5) {
          used = 5;
          out += FormatDate(serial, kLongTimePattern);
        } else {
          used = n;
          out.append(p.substr(i, n));
        }
        break;
      default:
        // AppendUtf8Character has already moved the position.
        used = 0;
        AppendUtf8Character(out, p, i);
        break;
    }
    i += used;
  }
  return out;
}

// True when a field letter stands outside quotes and escapes. After an unclosed quote everything
// is literal, so the search ends there.
bool IsDatePattern(std::string_view p) {
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (p[i] == '"') {
      const std::size_t close = p.find('"', i + 1);
      if (close == std::string_view::npos) return false;
      i = close;
    } else if (p[i] == '\\') {
      ++i;
    } else if (std::string_view("dmyhnswqc").find(AsciiLower(p[i])) != std::string_view::npos) {
      return true;
    } else if (AsciiLower(p[i]) == 't' && RunLength(p, i) >= 5) {
      return true;
    }
  }
  return false;
}

double LocalTimeSerial(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  const std::int64_t day = DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) - kEpoch;
  // A leap second can be reported as 60; holding it at 59 keeps the time within its day.
  return SerialOf(day, local.tm_hour * 3600 + local.tm_min * 60 + std::min(local.tm_sec, 59));
}

double Now() { return LocalTimeSerial(std::time(nullptr)); }

}  // namespace tolvar::conv
