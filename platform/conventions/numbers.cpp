/*
 * Turns numbers into text and text into numbers, independent of the process locale. Output rounds
 * to 15 or 7 significant digits and shares one layout routine, with or without a place for the
 * sign. Input has two readers: LeadingValue takes the number at the start of a text and ignores
 * the rest, while ParseNumber accepts a text only as a whole. Both build a clean decimal string
 * for ConvertClean, which reports overflow as an infinity that their callers must check.
 * Conversions from text to integers go through CDbl before they round.
 */
#include "platform/conventions/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/conventions/ascii_case.h"
#include "platform/conventions/decimal_digits.h"

namespace tolvar::conv {
namespace {

using detail::DecimalDigits;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string NonFiniteText(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Inf" : "Inf";
}

// The runtime's general text of a magnitude with `precision` significant digits: fixed form
// while the exponent lies in [-4, precision), exponent form otherwise.
std::string GeneralText(const DecimalDigits& d, int precision, bool zeroBeforePoint) {
  if (d.IsZero()) return "0";
  const int exponent = d.Exponent();
  const int n = static_cast<int>(d.digits.size());
  std::string out;
  // At 15 digits 1E+14 is still written out in full, while 1E+15 takes the exponent form. On the
  // small side 0.0001 stays fixed and 0.00001 becomes 1E-05.
  if (exponent < -4 || exponent >= precision) {
    out += d.digits[0];
    if (n > 1) {
      out += '.';
      out.append(d.digits, 1);
    }
    out += exponent < 0 ? "E-" : "E+";
    const std::string e = std::to_string(std::abs(exponent));
    if (e.size() < 2) out += '0';
    out += e;
  } else if (d.point <= 0) {
    if (zeroBeforePoint) out += '0';
    out += '.';
    // `point` counts the digits before the decimal point, negative for zeros after it: digits "5"
    // with point -1 give "0.05", digits "12" with point 4 give "1200", and digits "125" with point
    // 1 give "1.25".
    out.append(-d.point, '0');
    out += d.digits;
  } else if (d.point >= n) {
    out = d.digits;
    out.append(d.point - n, '0');
  } else {
    out = d.digits.substr(0, d.point) + "." + d.digits.substr(d.point);
  }
  return out;
}

std::string PlainText(double value, int precision) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  const DecimalDigits d = detail::ToDecimalDigits(value, precision);
  const std::string text = GeneralText(d, precision, true);
  return (value < 0 && !d.IsZero()) ? "-" + text : text;
}

// The first character is kept for the sign, a blank when there is no minus, and the zero before
// the point is dropped: 0.5 gives " .5" and -0.5 gives "-.5".
std::string SignText(double value, int precision) {
  if (!std::isfinite(value)) return (value < 0 ? "" : " ") + NonFiniteText(value);
  const DecimalDigits d = detail::ToDecimalDigits(value, precision);
  return ((value < 0 && !d.IsZero()) ? "-" : " ") + GeneralText(d, precision, false);
}

// "&H..." / "&O..." after the "&": the value as the runtime's 16- or 32-bit integer.
// `next` receives the position after the digits; nothing when no digit follows.
std::optional<double> RadixNumber(std::string_view s, std::size_t& next) {
  if (s.size() < 2 || s[0] != '&') return std::nullopt;
  const char kind = AsciiUpper(s[1]);
  const int radix = kind == 'H' ? 16 : kind == 'O' ? 8 : 0;
  if (radix == 0) return std::nullopt;
  std::uint64_t value = 0;
  bool any = false;
  std::size_t i = 2;
  for (; i < s.size(); ++i) {
    const char c = AsciiUpper(s[i]);
    int digit = -1;
    if (IsDigit(c)) digit = c - '0';
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0 || digit >= radix) break;
    value = value * radix + digit;
    // Checked after each digit, so the 64-bit accumulator cannot wrap however long the text is;
    // leading zeros do no harm.
    if (value > 0xFFFFFFFFull) throw std::overflow_error("Overflow reading the number " + std::string(s));
    any = true;
  }
  if (!any) return std::nullopt;
  next = i;
  // The size of the value, not the number of digits, picks the width: &HFFFF and &H0000FFFF are
  // both -1, &H10000 is 65536 and &HFFFFFFFF is -1 again.
  if (value <= 0xFFFF) return static_cast<double>(static_cast<std::int16_t>(value));
  return static_cast<double>(static_cast<std::int32_t>(value));
}

// Converts a clean decimal text ([-]digits[.digits][e[-]digits]); an out-of-range result
// is an infinity of the right sign, or zero for an underflow.
double ConvertClean(const std::string& clean) {
  double value = 0;
  const auto result = std::from_chars(clean.data(), clean.data() + clean.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // from_chars leaves `value` untouched when the result is out of range, so the text itself
    // supplies the sign and the direction: "1e400" gives an infinity, "-1e-400" a negative zero.
    const bool negative = clean.front() == '-';
    const std::size_t e = clean.find('e');
    const bool tiny = e != std::string::npos && clean.size() > e + 1 && clean[e + 1] == '-';
    if (tiny) return negative ? -0.0 : 0.0;
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  }
  return value;
}

// Rounds to the nearest integer, ties to the even one: 2.5 gives 2, 3.5 gives 4, and -2.5 has the
// floor -3, which is odd, and so gives -2.
template <typename Int>
Int RoundHalfEvenChecked(double value, const char* what) {
  const double low = std::floor(value);
  const double diff = value - low;
  double rounded = low;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(low, 2.0) != 0.0)) rounded = low + 1.0;
  // The range is tested after rounding, so for 16 bits 32767.4 passes and 32767.5 throws. The
  // negated form also catches NaN, for which both comparisons are false.
  if (!(rounded >= std::numeric_limits<Int>::min() && rounded <= std::numeric_limits<Int>::max()))
    throw std::overflow_error("Overflow converting " + CStr(value) + " to " + what);
  return static_cast<Int>(rounded);
}

// Val's reading; with `commaIsPoint` a "," is a decimal point as well as a ".".
double LeadingValue(std::string_view text, bool commaIsPoint);

}  // namespace

// Fifteen digits hide the binary remainder of a double: 0.1 + 0.2 is shown as 0.3. Singles stop at
// seven for the same reason, as they are widened to double first.
std::string CStr(double value) { return PlainText(value, 15); }
std::string CStrSingle(float value) { return PlainText(value, 7); }
std::string Str(double value) { return SignText(value, 15); }
std::string StrSingle(float value) { return SignText(value, 7); }

// Nothing is returned only on overflow; a text without a number still gives 0, as in Val.
std::optional<double> ValInRange(std::string_view text) {
  try {
    return Val(text);
  } catch (const std::overflow_error&) {
    return std::nullopt;
  }
}

double Val(std::string_view text) { return LeadingValue(text, false); }

std::optional<double> TypedValue(std::string_view text) {
  try {
    return LeadingValue(text, true);
  } catch (const std::overflow_error&) {
    return std::nullopt;
  }
}

std::string TypedValueText(std::string_view text) {
  const std::string_view s = Trim(text);
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  bool digitBefore = false;
  // Blanks between digits are passed over as LeadingValue does, so that the comma found next is
  // the one it would take as the decimal point.
  for (; i < s.size() && (IsDigit(s[i]) || IsBlank(s[i])); ++i) digitBefore = digitBefore || IsDigit(s[i]);
  std::string written(s);
  const bool digitAfter = i + 1 < s.size() && IsDigit(s[i + 1]);
  // Only the character that ends the integer digits can be replaced: "1,5" becomes "1.5" and ",5"
  // becomes ".5", but "1.2,3" and a lone "," stay as they are. The index fits `written` because it
  // is a copy of the trimmed text.
  if (i < s.size() && s[i] == ',' && (digitBefore || digitAfter)) written[i] = '.';
  return written;
}

// Removes one sign together with the blanks before it; a text without a sign comes back whole,
// leading blanks included.
TypedSign TypedNumberSign(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos || (text[first] != '-' && text[first] != '+')) return {false, text};
  return {text[first] == '-', text.substr(first + 1)};
}

namespace {

double LeadingValue(std::string_view text, bool commaIsPoint) {
  // Blanks do not interrupt a number, so gather the significant characters first.
  std::string chars;
  for (char c : text)
    if (!IsBlank(c) && c != '\n' && c != '\r') chars += c;
  std::size_t next = 0;
  // A radix prefix counts only at the very start: "-&H10" falls through to the decimal reading,
  // finds no digit and gives 0.
  if (const auto radix = RadixNumber(chars, next)) return *radix;

  std::string clean;
  std::size_t i = 0;
  if (i < chars.size() && (chars[i] == '+' || chars[i] == '-')) {
    if (chars[i] == '-') clean += '-';
    ++i;
  }
  bool digits = false;
  for (; i < chars.size() && IsDigit(chars[i]); ++i) clean += chars[i], digits = true;
  if (i < chars.size() && (chars[i] == '.' || (commaIsPoint && chars[i] == ','))) {
    clean += '.';
    for (++i; i < chars.size() && IsDigit(chars[i]); ++i) clean += chars[i], digits = true;
  }
  if (!digits) return 0.0;
  if (i < chars.size() && (AsciiUpper(chars[i]) == 'E' || AsciiUpper(chars[i]) == 'D')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < chars.size() && (chars[j] == '+' || chars[j] == '-')) {
      if (chars[j] == '-') exponent += '-';
      ++j;
    }
    bool exponentDigits = false;
    for (; j < chars.size() && IsDigit(chars[j]); ++j) exponent += chars[j], exponentDigits = true;
    // The exponent is joined only once a digit has been seen, so "12E" and "12E+x" read as 12. A
    // "D" marks an exponent too and is rewritten as the "e" that from_chars expects.
    if (exponentDigits) clean += exponent;
  }
  const double value = ConvertClean(clean);
  if (std::isinf(value)) throw std::overflow_error("Overflow reading the number " + std::string(text));
  return value;
}

}  // namespace

// Stricter than LeadingValue: inner blanks, trailing characters and a "D" exponent are refused. A
// decimal overflow still comes back as an infinity, so IsNumeric accepts "1e400" and CDbl has to
// test for it.
std::optional<double> ParseNumber(std::string_view text) {
  const std::string_view s = Trim(text);
  if (s.empty()) return std::nullopt;
  if (s[0] == '&') {
    std::size_t next = 0;
    try {
      const auto radix = RadixNumber(s, next);
      // `next` must reach the end, or "&H1G" would pass as 1.
      if (radix && next == s.size()) return radix;
    } catch (const std::overflow_error&) {
    }
    return std::nullopt;
  }
  std::string clean;
  std::size_t i = 0;
  if (s[i] == '+' || s[i] == '-') {
    if (s[i] == '-') clean += '-';
    ++i;
  }
  bool digits = false;
  bool separator = false;
  for (; i < s.size(); ++i) {
    if (IsDigit(s[i])) {
      clean += s[i];
      // One separator of either kind is allowed and means the decimal point: "1,5" is 1.5, whereas
      // "1,234.5" stops at the second separator and is refused.
      digits = true;
    } else if ((s[i] == '.' || s[i] == ',') && !separator) {
      clean += '.';
      separator = true;
    } else {
      break;
    }
  }
  if (!digits) return std::nullopt;
  if (i < s.size() && AsciiUpper(s[i]) == 'E') {
    clean += 'e';
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
      if (s[i] == '-') clean += '-';
      ++i;
    }
    bool exponentDigits = false;
    for (; i < s.size() && IsDigit(s[i]); ++i) clean += s[i], exponentDigits = true;
    if (!exponentDigits) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  return ConvertClean(clean);
}

bool IsNumeric(std::string_view text) { return ParseNumber(text).has_value(); }

double CDbl(std::string_view text) {
  const auto value = ParseNumber(text);
  if (!value) throw std::invalid_argument("Type mismatch: \"" + std::string(text) + "\" is not a number");
  if (std::isinf(*value)) throw std::overflow_error("Overflow reading the number " + std::string(text));
  return *value;
}

std::int16_t CInt(double value) { return RoundHalfEvenChecked<std::int16_t>(value, "a 16-bit integer"); }
std::int32_t CLng(double value) { return RoundHalfEvenChecked<std::int32_t>(value, "a 32-bit integer"); }
std::int16_t CInt(std::string_view text) { return CInt(CDbl(text)); }
std::int32_t CLng(std::string_view text) { return CLng(CDbl(text)); }

// Neighbouring singles at the top of the range lie 2^104 apart, hence the limit of 2^103 beyond
// the largest. Values short of it are clamped by hand, since C++ does not define the cast of a
// double outside the range of float. Infinities and NaN pass through.
float CSng(double value) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  if (std::isfinite(value) && std::fabs(value) > kLargest) {
    // Up to half a unit beyond the largest single still rounds to it; further is an overflow.
    if (std::fabs(value) >= kLargest + std::ldexp(1.0, 103))
      throw std::overflow_error("Overflow converting " + CStr(value) + " to single precision");
    return static_cast<float>(std::copysign(kLargest, value));
  }
  return static_cast<float>(value);
}

// The two words are tried first, in any case; any other text must be a number, so an empty text
// throws std::invalid_argument from CDbl.
bool CBool(std::string_view text) {
  const std::string_view s = Trim(text);
  if (EqualsIgnoreCase(s, "TRUE")) return true;
  if (EqualsIgnoreCase(s, "FALSE")) return false;
  return CDbl(s) != 0.0;
}

}  // namespace tolvar::conv
