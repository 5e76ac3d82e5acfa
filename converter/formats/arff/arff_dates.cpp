// Dates of ARFF files: the converter's numbered date layouts by name, the month names and
// abbreviations, and the reading of a date (and time) text in one layout.
#include "converter/core/cell_text.h"
#include "converter/core/day_numbers.h"
#include "converter/core/number_text.h"
#include "converter/core/settings.h"
#include "converter/formats/arff/arff_format.h"
#include "platform/conventions/ascii_case.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>
#include <cmath>
#include <cstdlib>

namespace tolvar::converter::arff {
namespace {

constexpr std::array<std::string_view, 39> kLayoutNames = {
    "dd-mm-yy",    "dd-mm-yyyy",   "d-m-yy",      "d-m-yyyy",  "ddmmyy",     "ddmmyyyy",  "ddmmmyy",
    "ddmmmyyyy",   "dd-mmm-yy",    "dd-mmm-yyyy", "dmmmyy",    "dmmmyyyy",   "d-mmm-yy",  "d-mmm-yyyy",
    "d-mmmm-yy",   "d-mmmm-yyyy",  "yymmdd",      "yyyymmdd",  "yy-mm-dd",   "yyyy-mm-dd", "mmddyy",
    "mmddyyyy",    "mm-dd-yy",     "mm-dd-yyyy",  "mmm-dd-yy", "mmm-dd-yyyy", "yyyy-mm-dd", "weekday,  dth mmmm yyyy",
    "weekday",     "mmm-yy",       "yy",          "yyyy",      "dd-mmm-yyyy hh-mm-ss", "yyyy-mm-dd hh-mm-ss",
    "dd-mmm-yyyy hh-mm-ss", "hh-mm-ss", "hh-mm-ss", "hh", "ss",
};
constexpr std::int32_t kDefaultLayout = 34;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSep(char c) { return c == '/' || c == ' ' || c == '-'; }

// A whole number read from the text (digits after an optional sign); nothing without digits.
struct Number {
  bool found = false;
  long value = 0;
  std::size_t begin = 0, end = 0;  // where its digits lie in the text
};
Number NumberAt(std::string_view text, std::size_t at, std::size_t maxChars = std::string_view::npos) {
  Number n;
  if (at >= text.size()) return n;
  std::string_view s = text.substr(at, maxChars);
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  n.begin = at + i;
  for (; i < s.size() && IsDigit(s[i]) && n.value < 100'000'000; ++i) {
    n.found = true;
    n.value = n.value * 10 + (s[i] - '0');
  }
  n.end = at + i;
  if (negative) n.value = -n.value;
  return n;
}
Number Two(std::string_view text, std::size_t at) { return NumberAt(text, at, 2); }

// The position after the first of `separators` from `from`; npos when there is none.
std::size_t After(std::string_view text, std::string_view separators, std::size_t from = 0) {
  const std::size_t p = text.find_first_of(separators, from);
  return p == std::string_view::npos ? p : p + 1;
}

// Day, month and year as a layout took them from a text, with what it found there (a field
// that the layout fixes, as the first day of a month where it reads none, counts as found)
// and which of the text's digits its fields took.
class DateParts {
 public:
  explicit DateParts(std::string_view text = {}) : text_(text), taken_(text.size(), false) {}
  void Day(Number n) { Take(n, day, dayFound_); }
  void Month(Number n) { Take(n, month, monthFound_); }
  void Year(Number n) { Take(n, year, yearFound_); }
  void MonthByName(int m) { month = m, monthFound_ = m != 0; }
  void FixDay(long d) { day = d, dayFound_ = true; }
  void FixMonth(long m) { month = m, monthFound_ = true; }
  double TimeOfDay() const { return ((seconds / 60 + minutes) / 60 + hours) / 24; }
  bool InRange() const { return day >= 1 && day <= 31 && month >= 1 && month <= 12 && year >= 0 && year <= 9999; }
  // Whether the layout read the text as a date: it found the day, the month and the year and
  // passed over no digit before the last one it took (the time after it aside).
  bool ReadWhole() const {
    if (!dayFound_ || !monthFound_ || !yearFound_) return false;
    for (std::size_t i = 0; i < digitsEnd_; ++i)
      if (!taken_[i] && IsDigit(text_[i])) return false;
    return true;
  }

  long day = 0, month = 0, year = 0;
  double hours = 0, minutes = 0, seconds = 0;

 private:
  void Take(Number n, long& field, bool& found) {
    field = n.value;
    found = n.found;
    if (!n.found) return;
    for (std::size_t i = n.begin; i < n.end && i < taken_.size(); ++i) taken_[i] = true;
    digitsEnd_ = std::max(digitsEnd_, std::min(n.end, taken_.size()));
  }

  std::string_view text_;
  std::vector<bool> taken_;
  std::size_t digitsEnd_ = 0;  // after the last digit taken
  bool dayFound_ = false, monthFound_ = false, yearFound_ = false;
};

constexpr std::string_view kFieldSeparators = "/-:., ";

// Hours after the first blank (or the "T" of a combined date and time), then minutes and
// seconds after colons.
void ReadTime(std::string_view text, std::size_t from, DateParts& p) {
  std::size_t at = text.find_first_of(" T", from);
  if (at == std::string_view::npos) return;
  p.hours = static_cast<double>(NumberAt(text, at + 1).value);
  at = After(text, ":", at + 1);
  if (at == std::string_view::npos) return;
  p.minutes = static_cast<double>(NumberAt(text, at).value);
  at = After(text, ":", at);
  if (at == std::string_view::npos) return;
  const LeadingNumber s = ReadLeadingNumber(text.substr(at));
  if (s.found && !s.outOfRange) p.seconds = s.value;
}

// Day, month and year as layouts 1 and 2 read them (day first; layout 23 and 24 with day
// and month exchanged).
void DayMonthYear(std::string_view t, DateParts& p, bool monthFirst) {
  const std::size_t m = t.size() > 1 && IsSep(t[1]) ? 2 : 3;
  const Number first = Two(t, 0), second = Two(t, m);
  const std::size_t y = m + 2 + (m + 1 < t.size() && IsSep(t[m + 1]) ? 0 : 1);
  p.Day(monthFirst ? second : first);
  p.Month(monthFirst ? first : second);
  p.Year(NumberAt(t, y));
}

void ByLayout(std::string_view t, std::int32_t layout, DateParts& p, const ConverterSettings& settings) {
  const auto abbr = [&](std::size_t at) { return at < t.size() ? MonthFromAbbreviation(t.substr(at, 3), settings) : 0; };
  switch (layout) {
    case 3: case 4: case 13: case 14: case 15: case 16: {
      p.Day(Two(t, 0));
      const std::size_t m = After(t, "/-:., ");
      if (m == std::string_view::npos) return;
      if (layout <= 4) p.Month(Two(t, m));
      else if (layout <= 14) p.MonthByName(abbr(m));
      else p.MonthByName(MonthFromName(t.substr(m, 22), settings));
      const std::size_t y = After(t, "/-:., ", m);
      if (y != std::string_view::npos) p.Year(NumberAt(t, y));
      return;
    }
    case 5: case 6: p.Day(Two(t, 0)), p.Month(Two(t, 2)), p.Year(NumberAt(t, 4)); return;
    case 7: case 8: p.Day(Two(t, 0)), p.MonthByName(abbr(2)), p.Year(NumberAt(t, 5)); return;
    case 9: case 10: {
      const std::size_t m = t.size() > 1 && IsSep(t[1]) ? 2 : 3;
      p.Day(Two(t, 0)), p.MonthByName(abbr(m)), p.Year(NumberAt(t, m + 4));
      return;
    }
    case 11: case 12: {
      const std::size_t m = t.size() > 1 && IsDigit(t[1]) ? 2 : 1;
      p.Day(NumberAt(t, 0, m)), p.MonthByName(abbr(m)), p.Year(NumberAt(t, m + 3));
      return;
    }
    case 17: p.Year(NumberAt(t, 0, 2)), p.Month(Two(t, 2)), p.Day(NumberAt(t, 4)); return;
    case 18: p.Year(NumberAt(t, 0, 4)), p.Month(Two(t, 4)), p.Day(NumberAt(t, 6)); return;
    case 19: {
      p.Year(NumberAt(t, 0, 2));
      const std::size_t m = t.size() > 1 && IsSep(t[1]) ? 2 : 3;
      p.Month(Two(t, m));
      p.Day(NumberAt(t, m + (m + 1 < t.size() && IsSep(t[m + 1]) ? 2 : 3)));
      return;
    }
    case 20: case 27: case 34:
      p.Year(NumberAt(t, 0, 4)), p.Month(NumberAt(t, 5, 2)), p.Day(NumberAt(t, t.size() > 6 && IsSep(t[6]) ? 7 : 8, 2));
      if (layout == 34) ReadTime(t, 0, p);
      return;
    case 21: case 22: p.Month(Two(t, 0)), p.Day(Two(t, 2)), p.Year(NumberAt(t, 4)); return;
    case 23: case 24: DayMonthYear(t, p, true); return;
    case 25: case 26:
      p.MonthByName(abbr(0)), p.Day(Two(t, 4)), p.Year(NumberAt(t, t.size() > 5 && IsSep(t[5]) ? 6 : 7));
      return;
    case 28: {
      std::vector<std::size_t> words;  // where each word begins
      for (std::size_t at = 0; at < t.size();) {
        const std::size_t end = std::min(t.find(' ', at), t.size());
        if (end > at) words.push_back(at);
        at = end + 1;
      }
      if (words.size() < 2) return DayMonthYear(t, p, false);
      p.Day(NumberAt(t, words[1]));
      if (words.size() > 2)
        p.MonthByName(MonthFromName(t.substr(words[2], t.find(' ', words[2]) - words[2]), settings));
      if (words.size() > 3) p.Year(NumberAt(t, words[3]));
      return;
    }
    case 30: {
      p.FixDay(1), p.MonthByName(abbr(0));
      const std::size_t y = After(t, "/- ");
      if (y != std::string_view::npos) p.Year(NumberAt(t, y));
      return;
    }
    case 31: case 32: p.FixDay(1), p.FixMonth(1), p.Year(NumberAt(t, 0)); return;
    case 33: {
      const std::size_t m = t.size() > 1 && (t[1] == '/' || t[1] == '-') ? 2 : 3;
      p.Day(Two(t, 0)), p.Month(Two(t, m));
      p.Year(NumberAt(t, m + (m + 1 < t.size() && (t[m + 1] == '/' || t[m + 1] == '-') ? 2 : 3)));
      ReadTime(t, 0, p);
      return;
    }
    default: DayMonthYear(t, p, false); return;
  }
}

// A text that its layout cannot read: a positive number without separators is a day number;
// otherwise the day before the first separator, the month after it and the year after the
// next, with `time` (the fraction of a day that the layout read) added.
std::optional<double> DayMonthYearOrDayNumber(std::string_view t, double time, std::int16_t base, double missing) {
  const std::size_t sep = t.find_first_of("/-:,\\ ");
  if (sep == std::string_view::npos) {
    const LeadingNumber n = ReadLeadingNumber(t);
    if (n.found && !n.outOfRange && n.value > 0) return n.value;
    return std::nullopt;
  }
  if (sep == 0) return std::nullopt;
  const std::size_t y = After(t, "/-:., ", sep + 1);
  if (y == std::string_view::npos) return std::nullopt;
  const double day = DayNumberFromDate(static_cast<int>(Two(t, 0).value), static_cast<int>(Two(t, sep + 1).value),
                                       static_cast<int>(NumberAt(t, y).value), base, missing);
  if (day <= missing) return std::nullopt;
  return day + time;
}

int BestMonth(std::string_view text, std::span<const std::string> names, std::size_t maxChars) {
  int best = 0;
  std::size_t bestLength = 0;
  for (int month = 1; month <= 12; ++month) {
    const std::string_view name = names[static_cast<std::size_t>(month)];
    const std::size_t n = std::min({text.size(), name.size(), maxChars});
    std::size_t same = 0;
    while (same < n && conv::AsciiLower(text[same]) == conv::AsciiLower(name[same])) ++same;
    if (same > 0 && same == n) return month;
    if (same > bestLength) best = month, bestLength = same;
  }
  return best;
}

}  // namespace

std::int32_t DateLayoutForFormat(std::string_view format) {
  std::string f(format.substr(0, 40));
  for (char& c : f)
    if (c == ',' || c == '.' || c == '/' || c == ':' || c == ';') c = '-';
  for (std::size_t i = 0; i < kLayoutNames.size(); ++i)
    if (conv::EqualsIgnoreCase(f, kLayoutNames[i])) return static_cast<std::int32_t>(i + 1);
  return kDefaultLayout;
}

int MonthFromAbbreviation(std::string_view text, const ConverterSettings& settings) {
  std::array<std::string, 14> abbreviations;
  for (int m = 1; m <= 12; ++m) abbreviations[static_cast<std::size_t>(m)] = settings.MonthAbbreviation(m);
  return BestMonth(text.substr(0, 3), abbreviations, 3);
}

int MonthFromName(std::string_view text, const ConverterSettings& settings) {
  return BestMonth(text, settings.monthNames, std::string_view::npos);
}

const char* DateLayoutName(std::int32_t layout) {
  if (layout < 1 || layout > static_cast<std::int32_t>(kLayoutNames.size())) layout = kDefaultLayout;
  return kLayoutNames[static_cast<std::size_t>(layout - 1)].data();
}

ParsedDate ParseDateText(std::string_view text, std::int16_t base, std::int32_t layout, double missing,
                         const ConverterSettings& settings) {
  const std::string t = TrimSpaces(text, kMaxTextLength);
  if (t.empty() || t == " " || t.front() == '*') return {missing};
  if (layout == 36 || layout == 37 || layout == 38) {
    DateParts p;
    ReadTime(" " + t, 0, p);
    return {p.TimeOfDay()};
  }
  if (layout == 39) {
    const LeadingNumber s = ReadLeadingNumber(t);
    if (!s.found || s.outOfRange) return {};
    return {s.value / 86400};
  }
  DateParts p(t);
  ByLayout(t, layout, p, settings);
  const double time = layout > 32 ? p.TimeOfDay() : 0;
  if (!p.ReadWhole()) {
    const std::optional<double> day = DayMonthYearOrDayNumber(t, time, base, missing);
    return {day, day.has_value()};
  }
  // A day, month or year out of range in a text that the layout read is an impossible day.
  if (!p.InRange()) return {};
  const double day = DayNumberFromDate(static_cast<int>(p.day), static_cast<int>(p.month), static_cast<int>(p.year), base, missing);
  if (day <= missing) return {};
  return {day + time};
}

}  // namespace tolvar::converter::arff
