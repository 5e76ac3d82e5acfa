/*
 * Reads numbers out of text and keeps them within the range a column can hold. ReadLeadingNumber
 * is the base: it tries ShortDecimal first and leaves other numbers to std::from_chars.
 * ParseNumberText repairs a text as far as its mode allows, then passes it to that reader and
 * judges what is left over. The counting classes gather changed or unread values while a column is
 * read, so their Warn belongs after the last value.
 */
#include "converter/core/number_text.h"

#include "converter/core/dataset.h"
#include "converter/core/day_numbers.h"
#include "converter/core/state.h"
#include "converter/core/text_format.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace tolvar::converter {
namespace {

bool IsCSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number at `first` when it has at most 15 digits and a power of ten within 22 of them:
// the whole digits n and the power are exact doubles, so n * 10^k or n / 10^k is rounded once,
// as std::from_chars rounds (the fast path of decimal reading). The end of the number, or
// nullptr for any other number (std::from_chars reads those).
const char* ShortDecimal(const char* first, const char* last, double& value) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const char* p = first;
  std::uint64_t n = 0;
  int digits = 0, decimals = 0;
  // A long run of digits may wrap n; that is harmless, as unsigned overflow is defined and more
  // than 15 digits are refused below.
  for (; p < last && IsDigit(*p); ++p, ++digits) n = n * 10 + static_cast<std::uint64_t>(*p - '0');
  if (p < last && *p == '.') {
    for (++p; p < last && IsDigit(*p); ++p, ++digits, ++decimals) n = n * 10 + static_cast<std::uint64_t>(*p - '0');
  }
  if (digits == 0 || digits > 15) return nullptr;
  // "12.5e3" gives n = 125 with one decimal, so power becomes -1 + 3 = 2 and the value 125 * 100 =
  // 12500.
  int power = -decimals;
  if (p < last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    bool negative = false;
    if (q < last && (*q == '+' || *q == '-')) negative = *q++ == '-';
    // An e with no digits after it is not part of the number: "5e+" gives 5 and ends at the e.
    if (q < last && IsDigit(*q)) {
      int exponent = 0;
      for (; q < last && IsDigit(*q); ++q) {
        // Stops before the int can overflow.
        if (exponent > 1000) return nullptr;
        exponent = exponent * 10 + (*q - '0');
      }
      power += negative ? -exponent : exponent;
      p = q;
    }
  }
  if (power < -22 || power > 22) return nullptr;
  const auto whole = static_cast<double>(n);
  value = power < 0 ? whole / kPowers[-power] : whole * kPowers[power];
  return p;
}

}  // namespace

LeadingNumber ReadLeadingNumber(std::string_view text) {
  LeadingNumber result;
  std::size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) ++i;
  std::size_t start = i;
  bool negative = false;
  // std::from_chars takes no plus sign, so the sign is read here and applied to the value at the
  // end.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
    start = i;
  }
  if (i >= text.size()) return result;
  // Without this test std::from_chars would also accept "inf", "nan" and a second minus after the
  // sign taken above.
  if (!IsDigit(text[i]) && !(text[i] == '.' && i + 1 < text.size() && IsDigit(text[i + 1]))) return result;
  double value = 0.0;
  const char* first = text.data() + start;
  const char* last = text.data() + text.size();
  if (const char* end = ShortDecimal(first, last, value)) {
    result.found = true;
    result.end = static_cast<std::size_t>(end - text.data());
    result.value = negative ? -value : value;
    return result;
  }
  auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (ec == std::errc::invalid_argument) return result;
  result.found = true;
  result.end = static_cast<std::size_t>(ptr - text.data());
  if (ec == std::errc::result_out_of_range) {
    // Tell overflow from underflow the way the C library does.
    const std::string copy(first, ptr);
    value = std::strtod(copy.c_str(), nullptr);
    // On overflow end is set but value is not filled in, so callers must check outOfRange before
    // using it. An underflow such as "1e-400" goes on with the zero or tiny value strtod gives.
    if (value > 1.0) {
      result.outOfRange = true;
      return result;
    }
  }
  result.value = negative ? -value : value;
  return result;
}

// A number at or below kMissingValue could not be told from a missing one or lies beyond it, so it
// is stored as missing and counted as lost; one too large is capped and counted apart.
double RangeChanges::Keep(double value) {
  if (value <= kMissingValue) {
    ++lost_;
    return kMissingValue;
  }
  if (value > kLargestValue) {
    ++capped_;
    return kLargestValue;
  }
  return value;
}

// An overflowed number has no value to cap: "1e400" is lost, while "1e308", which a double still
// holds, is capped.
double RangeChanges::Keep(const LeadingNumber& number) {
  if (!number.outOfRange) return Keep(number.value);
  ++lost_;
  return kMissingValue;
}

void RangeChanges::Warn(ConverterState& state, std::string_view column) const {
  const auto name = static_cast<int>(column.size());
  if (capped_ > 0)
    state.Warn(Sprintf("Warning: %ld numbers of column %.*s above 9.99999e307 were set to 9.99999e307!\n", capped_, name,
                       column.data()));
  if (lost_ > 0)
    state.Warn(Sprintf("Warning: %ld numbers of column %.*s at or below -1e307 or beyond the range of a real were read "
                       "as missing!\n",
                       lost_, name, column.data()));
}

// Changes only how the column is shown; the stored numbers are left alone.
void MakeDateColumn(DataColumn& column) {
  column.displayFormat = DisplayFormat::Date;
  column.decimals = -1;
  column.dateBase = 0;
  column.dateLayout = 27;
}

void UnreadValues::Note(std::string_view text) {
  // Only the first text becomes the example. Each byte outside printable ASCII turns into a
  // question mark, so a two-byte UTF-8 letter shows as two.
  if (count_++ == 0)
    for (const char c : text) example_.push_back(c >= ' ' && c <= '~' ? c : '?');
}

void UnreadValues::Warn(ConverterState& state, std::string_view column, std::string_view notWhat,
                        std::string_view readAs) const {
  if (count_ > 0)
    state.Warn(Sprintf("Warning: %ld values of column %.*s are %.*s (such as \"%s\") and were read as %.*s!\n", count_,
                       static_cast<int>(column.size()), column.data(), static_cast<int>(notWhat.size()), notWhat.data(),
                       example_.c_str(), static_cast<int>(readAs.size()), readAs.data()));
}

double DateFieldValues::Read(std::string_view field, double missing) {
  if (const std::optional<double> day = DayNumberFromDateDigits(field, missing)) return *day;
  invalid_.Note(field);
  return missing;
}

void DateFieldValues::Warn(ConverterState& state, std::string_view column) const {
  invalid_.Warn(state, column, "not dates written YYYYMMDD");
}

// The mode sets how much is forgiven. 0 replaces nothing and refuses anything after the number; 1
// allows one replacement and trailing blanks; 2 replaces fewer lookalikes, but any number of them;
// 3 also ignores what follows the number; above 3, characters that do not fit a number are removed
// first.
double ParseNumberText(std::string_view text, double missing, int mode, bool* changed) {
  // Returns before *changed is written, so the caller has to set it beforehand.
  if (text.empty()) return missing;
  if (mode > 3) mode = 4;
  std::string s(Utf8Prefix(text, kMaxTextLength));
  bool altered = false;
  int replaced = 0;
  if (mode != 0) {
    std::string t;
    t.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
      char c = s[i];
      const bool pointFollows = s.find('.', i + 1) != std::string::npos;
      char out = c;
      bool drop = false;
      // "(5)" becomes " 5 ", which mode 2 reads as 5; mode 1 refuses it because two characters
      // were replaced.
      if ((c >= '!' && c <= ')') || c == '/' || c == '?' || c == '[' || c == ']') {
        out = ' ';
      } else if (c == ',') {
        // A comma before a point separates thousands: "1,234.5" is 1234.5.
        if (pointFollows) drop = true;
        else out = '.';
      } else if ((c == ':' || c == ';' || c == '<' || c == '>') && mode != 2) {
        out = pointFollows ? ' ' : '.';
      } else if (c == 'O' || c == 'o' || (c == '@' && mode != 2)) {
        out = '0';
      } else if (c == 'I' || c == 'L' || c == 'i' || c == 'l') {
        out = '1';
      } else if ((c == 'S' || c == 's') && mode != 2) {
        // With the letter O above, "SO" becomes "50": mode 3 reads 50, mode 1 gives missing for
        // its two replacements.
        out = '5';
      } else if ((c == 'Z' || c == 'z') && mode != 2) {
        out = '2';
      }
      if (drop || out != c) {
        ++replaced;
        altered = true;
      }
      if (!drop) t.push_back(out);
    }
    s = std::move(t);
  }
  if (mode == 4) {
    std::string t;
    bool point = false, exponent = false, plus = false, minus = false, plusAfter = false, minusAfter = false;
    // Keeps the first point, the first exponent letter, and one plus and one minus on each side of
    // it: "1.2.3" becomes "1.23". A d counts as an exponent, so "1.5D3" is 1500, and that change
    // alone does not set altered.
    for (char c : s) {
      bool keep = false;
      if (IsDigit(c)) {
        keep = true;
      } else if (c == '.' && !point) {
        point = keep = true;
      } else if (c == '+' && !(exponent ? plusAfter : plus)) {
        (exponent ? plusAfter : plus) = true;
        keep = true;
      } else if (c == '-' && !(exponent ? minusAfter : minus)) {
        (exponent ? minusAfter : minus) = true;
        keep = true;
      } else if ((c == 'e' || c == 'E' || c == 'd' || c == 'D') && !exponent) {
        exponent = keep = true;
        c = 'e';
      }
      if (keep) t.push_back(c);
      else altered = true;
    }
    s = std::move(t);
  }
  const LeadingNumber n = ReadLeadingNumber(s);
  bool notNumber = !n.found || n.outOfRange;
  if (!notNumber && mode != 4) {
    std::size_t points = 0;
    // Two points refuse the whole text, even in mode 3, so "12.5.2020" is not read as 12.5. Mode 4
    // has already dropped the second point.
    for (char c : s) points += c == '.';
    if (points >= 2) notNumber = true;
  }
  if (!notNumber) {
    const std::string_view rest = std::string_view(s).substr(n.end);
    const bool onlyBlanks = rest.find_first_not_of(' ') == std::string_view::npos;
    if (mode == 0 && !rest.empty()) notNumber = true;
    if (mode == 1 && (!onlyBlanks || replaced > 1)) notNumber = true;
    if (mode == 2 && !onlyBlanks) notNumber = true;
  }
  double value = missing;
  if (notNumber) {
    altered = true;
  } else {
    value = n.value;
    if (value > kLargestValue) {
      value = kLargestValue;
      altered = true;
    } else if (value < missing) {
      // missing is also the lower limit, so it must lie below every number the caller wants to
      // keep.
      value = missing;
      altered = true;
    }
  }
  if (changed != nullptr) *changed = altered;
  return value;
}

}  // namespace tolvar::converter
