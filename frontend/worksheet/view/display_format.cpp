/*
 * Turns a worksheet value, held as a number or as text, into display text under a format string.
 * FormatNumber picks the route from the format: empty gives plain single-precision text, a
 * day-of-year label goes to DayOfYear, a leading digit 1 to 9 sets the significant digits, and
 * anything else is passed on as a pattern. Values that a route cannot convert mostly fall back to
 * their plain text. The functions share no state, so call order does not matter.
 */
#include "frontend/worksheet/view/display_format.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "platform/conventions/format.h"
#include "platform/conventions/numbers.h"

namespace tolvar::worksheet {
namespace {

constexpr std::string_view kDayOfYear = "Day of year";
// Serial of the day before 1 January 1903 (serial 0 is 30 December 1899): with a month's
// offset, day 1 falls on the first of that month in a year that runs through 29 February.
constexpr std::int32_t kDayOfYearBase = 1095;
constexpr std::int32_t kLeapYearDays = 366;
constexpr std::int32_t kLargestDaySerial = 32767;  // day serials were 16-bit
// A literal 0 before the point: the mantissa of an exponent form shows as a fraction.
constexpr std::string_view kFractionLead = "\"0\".";

std::optional<double> NumberOf(const WorksheetValue& value) {
  if (const double* d = std::get_if<double>(&value)) return *d;
  if (const std::string* s = std::get_if<std::string>(&value)) return conv::ParseNumber(*s);
  return std::nullopt;
}

std::string TextOf(const WorksheetValue& value) {
  if (const double* d = std::get_if<double>(&value)) return conv::CStr(*d);
  if (const std::string* s = std::get_if<std::string>(&value)) return *s;
  return {};
}

// The range test comes before the cast because narrowing a double beyond FLT_MAX to float is
// undefined; such values keep their double text.
std::string PlainSingle(double value) {
  if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) return conv::CStr(value);
  return conv::CStrSingle(static_cast<float>(value));
}

// The format must contain kDayOfYear, which FormatNumber checks first; the text after it is read
// as the starting month.
std::string DayOfYear(double value, std::string_view format) {
  const std::size_t at = format.find(kDayOfYear);
  double month = 0;
  try {
    month = conv::Val(format.substr(at + kDayOfYear.size()));
  } catch (const std::overflow_error&) {
    return conv::CStr(value);
  }
  // Written as negated comparisons so that NaN also fails, which keeps both integer casts below in
  // range.
  if (!(std::fabs(month) < 32768) || !(std::fabs(value) < 32768)) return conv::CStr(value);
  std::int32_t m = static_cast<std::int32_t>(std::nearbyint(month));
  if (m == 0) m = 1;
  if (m < 1 || m > 12) return conv::CStr(value);
  // Month 3 with value 1 gives 1 + 60 + 1095 = 1156, shown as 01 Mar. January and February start a
  // year later, so that their year also contains 29 February.
  const std::int32_t serial = static_cast<std::int32_t>(std::nearbyint(value)) + DaysBeforeMonth(m) + kDayOfYearBase +
                              (m <= 2 ? kLeapYearDays : 0);
  if (serial < -kLargestDaySerial - 1 || serial > kLargestDaySerial) return conv::CStr(value);
  return conv::Format(static_cast<double>(serial), "dd mmm");
}

std::string Formatted(const WorksheetValue& value, std::string_view pattern) {
  try {
    if (const double* d = std::get_if<double>(&value)) return conv::Format(*d, pattern);
    if (const std::string* s = std::get_if<std::string>(&value)) return conv::Format(std::string_view(*s), pattern);
  } catch (const std::overflow_error&) {
    return TextOf(value);  // a date pattern on a value outside the date range
  }
  return {};
}

}  // namespace

// Counts February as 29 days, so March gives 60.
int DaysBeforeMonth(int month) {
  static constexpr int kDays[12] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};
  if (month < 1 || month > 12) throw std::out_of_range("month " + std::to_string(month));
  return kDays[month - 1];
}

std::string SignificantDigitsPattern(double value, int digits) {
  if (value == 0 || !std::isfinite(value) || digits < 1) return {};
  const double magnitude = std::fabs(value);
  int g = static_cast<int>(std::floor(std::log10(magnitude)));
  // log10 can land one off right at a power of ten.
  if (std::pow(10.0, g) > magnitude) --g;
  else if (std::pow(10.0, g + 1) <= magnitude) ++g;
  const auto zeros = [](int n) { return std::string(static_cast<std::size_t>(n), '0'); };
  // For 3 digits, 12345 has g = 4 and takes the exponent form.
  if (std::abs(g) >= digits) return std::string(kFractionLead) + zeros(digits) + "E+";
  if (g + 1 == digits) return zeros(digits);
  // For 3 digits, 0.0123 has g = -2 and gets four decimals, since the leading zero after the point
  // is not significant.
  if (g < 0) return std::string(kFractionLead) + zeros(digits - g - 1);
  return zeros(g + 1) + "." + zeros(digits - g - 1);
}

std::string FormatNumber(const WorksheetValue& value, std::string_view format) {
  const std::optional<double> number = NumberOf(value);
  if (format.empty()) return number ? PlainSingle(*number) : TextOf(value);
  if (format.find(kDayOfYear) != std::string_view::npos) return number ? DayOfYear(*number, format) : TextOf(value);
  const char first = format.front();
  // Only the first character counts. Text that does not parse as a number skips this branch and
  // reaches Formatted.
  if (first >= '1' && first <= '9' && number) {
    // Zero and non-finite values are handled here because SignificantDigitsPattern returns an
    // empty pattern for them.
    if (*number == 0) return "0";
    if (!std::isfinite(*number)) return conv::CStr(*number);
    return conv::Format(*number, SignificantDigitsPattern(*number, first - '0'));
  }
  return Formatted(value, format);
}

std::string FormatNumber(double value, std::string_view format) { return FormatNumber(WorksheetValue(value), format); }

}  // namespace tolvar::worksheet
