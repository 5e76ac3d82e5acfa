#include "converter/core/cell_text.h"

#include "converter/core/state.h"
#include "converter/core/text_format.h"
#include "platform/conventions/ascii_case.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace tolvar::converter {

std::string TrimSpaces(std::string_view text, std::size_t limit) {
  text = Utf8Prefix(text, limit);
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  if (end == 0) return text.empty() ? std::string() : std::string(" ");
  std::size_t begin = 0;
  while (text[begin] == ' ') ++begin;
  std::string out;
  out.reserve(end - begin);
  for (std::size_t i = begin; i < end; ++i) {
    if (text[i] == ' ' && !out.empty() && out.back() == ' ') continue;
    out.push_back(text[i]);
  }
  return out;
}

bool IsTrimmed(std::string_view text) {
  if (text.empty() || text == " ") return true;
  return text.front() != ' ' && text.back() != ' ' && text.find("  ") == std::string_view::npos;
}

std::string_view TextCuts::Keep(std::string_view text) {
  const std::string_view kept = Utf8Prefix(text, kMaxTextLength);
  if (kept.size() < text.size() && text.find_first_not_of(' ', kept.size()) != std::string_view::npos) cut_ = true;
  return kept;
}

void TextCuts::Warn(ConverterState& state, std::string_view column) const {
  if (cut_)
    state.Warn(Sprintf("Warning: Texts of column %.*s longer than %d characters were cut!\n", static_cast<int>(column.size()),
                       column.data(), kMaxTextLength));
}

bool IsMissingText(std::string_view text, std::string_view missingText) {
  const std::string trimmed = TrimSpaces(text, kMaxTextLength);
  if (trimmed.empty() || trimmed == " ") return true;
  return conv::EqualsIgnoreCase(trimmed, missingText);
}

namespace {

// "%.<precision>g" for the common case of a value printed without an exponent, made from
// the value scaled to an integer. The scaled value is within half a unit of its last bit of
// the exact one, so rounding it is exact unless it lies that close to a half: then, and for
// every other case, the caller uses std::to_chars. Numbers are most of what the converter
// writes, and this is faster.
bool FastGeneral(double value, int precision, char* out, std::size_t& length) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13};
  if (precision < 1 || precision > 9 || !std::isfinite(value) || value == 0.0) return false;
  const double a = std::fabs(value);
  if (a < 1e-4 || a >= kPowers[precision]) return false;
  // The decimal exponent from the binary one (floor of e2 * log10(2)), then corrected by
  // the scaled value's range.
  const int e2 = static_cast<int>((std::bit_cast<std::uint64_t>(a) >> 52) & 0x7FF) - 1023;
  int x = (e2 * 1262611) >> 22;
  const double low = kPowers[precision - 1], high = kPowers[precision];
  double scaled = 0;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int k = precision - 1 - x;
    if (k < 0 || k > 13) return false;
    scaled = a * kPowers[k];
    if (scaled >= high) ++x;
    else if (scaled < low) --x;
    else break;
  }
  if (scaled < low || scaled >= high || x < -4) return false;
  auto n = static_cast<std::uint32_t>(scaled);  // the whole part: scaled is positive
  const double fraction = scaled - n;
  if (std::fabs(fraction - 0.5) < high * 1e-15) return false;
  n += fraction > 0.5 ? 1u : 0u;
  if (n >= static_cast<std::uint32_t>(high)) {
    n /= 10;  // 999999.7 rounds to 1000000: one more integer digit
    ++x;
  }
  if (x >= precision) return false;
  char digits[16];
  for (int i = precision - 1; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  const int integerDigits = x >= 0 ? x + 1 : 0;
  int last = precision - 1;  // trailing zeros of the fraction are dropped
  while (last >= integerDigits && digits[last] == '0') --last;
  std::size_t at = 0;
  if (value < 0) out[at++] = '-';
  if (x >= 0) {
    for (int i = 0; i < integerDigits; ++i) out[at++] = digits[i];
    if (last >= integerDigits) {
      out[at++] = '.';
      for (int i = integerDigits; i <= last; ++i) out[at++] = digits[i];
    }
  } else {
    out[at++] = '0';
    out[at++] = '.';
    for (int i = 0; i < -x - 1; ++i) out[at++] = '0';
    for (int i = 0; i <= last; ++i) out[at++] = digits[i];
  }
  length = at;
  return true;
}

std::string ToChars(double value, std::chars_format format, int precision) {
  if (format == std::chars_format::general) {
    char fast[32];
    std::size_t length = 0;
    if (FastGeneral(value, precision, fast, length)) return std::string(fast, length);
  }
  char buffer[700];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
  if (r.ec != std::errc()) return Sprintf("%g", value);
  return std::string(buffer, r.ptr);
}

}  // namespace

namespace {

// The precision a number of a significant-digits column is shown with ("%.<precision>g").
int SignificantPrecision(double value, DisplayFormat format, std::int32_t decimals) {
  if (format != DisplayFormat::SignificantDigits) return 6;
  const double a = std::fabs(value);
  if (decimals > 0 && a > 1e-12 && a < 1e12) {
    const double digits = std::fabs(std::trunc(std::log10(a) + 1));
    if (digits < decimals) return decimals;
  }
  return 6;
}

// "%.<precision>g" of a value when it reads back as the value, else the shortest text that
// does in the general format, both made from the shortest digits that read back: when there are
// at most `precision` of them, rounding the value to `precision` digits gives those digits
// (its distance from them is below half a unit of its last bit, far below half a step of
// the precision's last digit, for a precision of at most 15), and when there are more,
// nothing of `precision` digits reads back. The caller takes other precisions.
// The shortest digits that read back as a value of a few decimals: the fewest decimals e
// (up to 15) for which n = round(value * 10^e) gives back the value as n / 10^e. That
// quotient of two exact doubles (n below 10^15, 10^e exact) is rounded once, as reading the
// text is, and the rounding of the product cannot miss n while n is below 10^15. False when
// no such e is found: the caller then takes std::to_chars.
constexpr double kDecimalPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

bool FewDecimals(double a, std::uint64_t& n, int& decimals) {
  if (!(a >= 1e-6 && a < 1e15)) return false;
  for (int e = 0; e <= 15; ++e) {
    const double scaled = a * kDecimalPowers[e];
    if (scaled >= 1e15) return false;
    // Rounded half up: a product that misses a whole number fails the test below anyway.
    // (Signed conversions: one instruction each way; no division for whole numbers.)
    const auto whole = static_cast<std::int64_t>(scaled + 0.5);
    const double back = static_cast<double>(whole);
    if ((e == 0 ? back : back / kDecimalPowers[e]) != a) continue;
    n = static_cast<std::uint64_t>(whole);
    decimals = e;
    return true;
  }
  return false;
}

// A whole number below 10^15 with `decimals` of its digits after the point, in fixed form
// ("0.005" for 5 with 3 decimals). `out` has room for 24 characters.
std::size_t FixedChars(std::uint64_t n, int decimals, char* out) {
  const std::size_t count = static_cast<std::size_t>(std::to_chars(out, out + 24, n).ptr - out);
  const auto fraction = static_cast<std::size_t>(decimals);
  if (fraction == 0) return count;
  if (count <= fraction) {  // below 1: the digits go after "0." and the zeros that lead
    const std::size_t zeros = 2 + fraction - count;
    std::memmove(out + zeros, out, count);
    std::memset(out, '0', zeros);
    out[1] = '.';
    return zeros + count;
  }
  // The point goes in before the fraction's digits, each of which moves one place on.
  char carried = '.';
  for (std::size_t i = count - fraction; i <= count; ++i) std::swap(carried, out[i]);
  return count + 1;
}

std::size_t ExactGeneral(double value, int precision, char* out) {
  std::size_t at = 0;
  if (std::signbit(value)) out[at++] = '-';
  const double a = std::fabs(value);
  std::uint64_t n = 0;
  int decimals = 0;
  const bool few = value != 0 && FewDecimals(a, n, decimals);
  // The common case: at least 0.0001 and below 10^6, "%g" and the shortest text both show a
  // value fixed whatever its digits.
  if (few && precision == 6 && a >= 1e-4 && a < 1e6) return at + FixedChars(n, decimals, out + at);
  char digits[24] = {};
  int count = 0, exponent = 0;
  if (value == 0) {
    digits[count++] = '0';
  } else if (few) {
    count = static_cast<int>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits);
    exponent = count - 1 - decimals;
    while (count > 1 && digits[count - 1] == '0') --count;
  } else {
    // "d.ddde+XX": the digits and the decimal exponent.
    char shortest[32];
    const auto r = std::to_chars(shortest, shortest + sizeof shortest, a, std::chars_format::scientific);
    const char* p = shortest;
    for (; p < r.ptr && *p != 'e'; ++p)
      if (*p != '.') digits[count++] = *p;
    std::from_chars(p + 1 + (p[1] == '+'), r.ptr, exponent);
  }
  // "%g" shows the exponent from the precision's power of ten on; the shortest text of
  // std::to_chars in the general format from the sixth.
  const int threshold = count <= precision ? precision : 6;
  if (exponent < -4 || exponent >= threshold) {
    out[at++] = digits[0];
    if (count > 1) {
      out[at++] = '.';
      for (int i = 1; i < count; ++i) out[at++] = digits[i];
    }
    out[at++] = 'e';
    out[at++] = exponent < 0 ? '-' : '+';
    const int e = std::abs(exponent);
    if (e >= 100) out[at++] = static_cast<char>('0' + e / 100);
    out[at++] = static_cast<char>('0' + e / 10 % 10);
    out[at++] = static_cast<char>('0' + e % 10);
  } else if (exponent < 0) {
    out[at++] = '0';
    out[at++] = '.';
    for (int i = 0; i < -exponent - 1; ++i) out[at++] = '0';
    for (int i = 0; i < count; ++i) out[at++] = digits[i];
  } else {
    for (int i = 0; i <= exponent; ++i) out[at++] = i < count ? digits[i] : '0';
    if (count > exponent + 1) {
      out[at++] = '.';
      for (int i = exponent + 1; i < count; ++i) out[at++] = digits[i];
    }
  }
  return at;
}

}  // namespace

// std::to_chars with a precision prints exactly what printf prints in the "C" locale, faster.
std::string FormatNumberText(double value, DisplayFormat format, std::int32_t decimals, double missing,
                             DateStyle date) {
  if (value <= missing) return "*";
  if (!std::isfinite(value)) return Sprintf("%g", value);
  switch (format) {
    case DisplayFormat::SignificantDigits:
      return ToChars(value, std::chars_format::general, SignificantPrecision(value, format, decimals));
    case DisplayFormat::Exponent:
      return ToChars(value, std::chars_format::scientific, decimals <= 0 ? 6 : std::min(decimals, 300));
    case DisplayFormat::Fixed:
      return ToChars(value, std::chars_format::fixed, decimals < 0 ? 6 : std::min(decimals, 300));
    case DisplayFormat::Date:
      return FormatDateText(value, date);
    case DisplayFormat::General:
    default:
      return ToChars(value, std::chars_format::general, 6);
  }
}

std::size_t ExactNumberChars(double value, DisplayFormat format, std::int32_t decimals, double missing, char* out) {
  // Subnormal numbers are too coarse for the argument of ExactGeneral.
  if ((format == DisplayFormat::General || format == DisplayFormat::SignificantDigits) && value > missing &&
      std::isfinite(value) && (value == 0 || std::fabs(value) >= std::numeric_limits<double>::min())) {
    if (const int precision = SignificantPrecision(value, format, decimals); precision <= 15)
      return ExactGeneral(value, precision, out);
  }
  return 0;
}

std::size_t FormatNumberTextLength(double value, DisplayFormat format, std::int32_t decimals, double missing,
                                   DateStyle date) {
  // "%.<precision>g" of a value whose shortest digits are few enough to be shown whole, from
  // 0.0001 to below 10^precision, is those digits in fixed form (as in ExactGeneral).
  if ((format == DisplayFormat::General || format == DisplayFormat::SignificantDigits) && value > missing &&
      std::isfinite(value) && value != 0) {
    const int precision = SignificantPrecision(value, format, decimals);
    const double a = std::fabs(value);
    std::uint64_t n = 0;
    int fraction = 0;
    if (precision <= 15 && a >= 1e-4 && a < kDecimalPowers[precision] && FewDecimals(a, n, fraction)) {
      int digits = 1;
      while (digits <= precision && static_cast<double>(n) >= kDecimalPowers[digits]) ++digits;
      if (digits <= precision)
        return (value < 0 ? 1 : 0) + static_cast<std::size_t>(std::max(digits, fraction + 1)) + (fraction > 0 ? 1 : 0);
    }
  }
  return FormatNumberText(value, format, decimals, missing, date).size();
}

std::string FormatNumberTextExact(double value, DisplayFormat format, std::int32_t decimals, double missing,
                                  DateStyle date) {
  char fast[kExactNumberChars];
  if (const std::size_t length = ExactNumberChars(value, format, decimals, missing, fast)) return {fast, length};
  std::string text = FormatNumberText(value, format, decimals, missing, date);
  if ((format != DisplayFormat::General && format != DisplayFormat::SignificantDigits) || value <= missing ||
      !std::isfinite(value))
    return text;
  double back = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), back);
  if (r.ec == std::errc() && r.ptr == text.data() + text.size() && back == value) return text;
  char buffer[64];
  const auto shortest = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general);
  return std::string(buffer, shortest.ptr);
}

std::string ShortestNumberText(double value) {
  char buffer[32];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, r.ptr);
}

bool HasLineBreak(std::string_view text) {
  // A plain loop: find_first_of searches the set once for every character.
  return std::any_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; });
}

std::string BreaksAsBlanks(std::string_view text, bool tabs) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    const bool blank = text[i] == '\r' || text[i] == '\n' || (tabs && text[i] == '\t');
    out.push_back(blank ? ' ' : text[i]);
  }
  return out;
}

void WarnOfBlankedLineBreaks(ConverterState& state, std::string_view column) {
  state.Warn(Sprintf("Warning: Line breaks in texts of column %.*s were written as blanks!\n",
                     static_cast<int>(column.size()), column.data()));
}

DateStyle ColumnDateStyle(const DataColumn& column) {
  if (column.dateLayout == 0 && column.dataSet != nullptr)
    return DateStyle{column.dataSet->settings.dateBase, column.dataSet->settings.dateLayout};
  return DateStyle{column.dateBase, column.dateLayout};
}

std::optional<std::string> FactorLevelText(const DataColumn& factor, std::int64_t level) {
  const std::int64_t n = factor.levelCount;
  if (level > n) {
    if (level == n + 1) return std::string("Margin");
    return std::nullopt;
  }
  const double missing = factor.dataSet != nullptr ? factor.dataSet->missingValue : kMissingValue;
  switch (factor.levelKind) {
    case LevelKind::CodesOnly:
      if (level < 1) return std::string("*");
      return Sprintf("%.0f", static_cast<double>(level));
    case LevelKind::LevelValues:
      if (level < 1) return std::string("*");
      if (level > static_cast<std::int64_t>(factor.levelValues.size())) return std::string();
      return FormatNumberText(factor.levelValues[static_cast<std::size_t>(level - 1)], factor.displayFormat,
                              factor.decimals, missing, ColumnDateStyle(factor));
    case LevelKind::TextLabels:
      if (level < 1 || level > static_cast<std::int64_t>(factor.labels.size())) return std::string();
      return std::string(Utf8Prefix(factor.labels[static_cast<std::size_t>(level - 1)], kMaxLabelLength));
  }
  return std::nullopt;
}

std::optional<std::string> GetCellText(const DataSet& dataSet, std::int32_t position, std::int64_t row) {
  if (dataSet.rowCount <= 0) return std::nullopt;
  const DataColumn* column = dataSet.ColumnAt(position);
  if (column == nullptr) return std::nullopt;
  std::int64_t index = row;
  if (column->kind == ColumnKind::SymmetricColumn) {
    const std::int64_t first = column->position - dataSet.labelColumnCount;
    if (row < first) return std::string();
    index = row - first;
  }
  if (index < 0 || index >= column->ValueCount()) return std::nullopt;
  const auto i = static_cast<std::size_t>(index);
  if (IsTextKind(column->kind)) return std::string(Utf8Prefix(column->texts[i], kMaxTextLength));
  const double v = column->numbers[i];
  if (column->kind == ColumnKind::Factor) {
    const std::int64_t code = v > 0 && v < 2147483647.0 ? static_cast<std::int64_t>(v) : 0;
    return FactorLevelText(*column, code);
  }
  return FormatNumberText(v, column->displayFormat, column->decimals, dataSet.missingValue,
                          ColumnDateStyle(*column));
}

}  // namespace tolvar::converter
