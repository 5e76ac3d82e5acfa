#include "platform/grid/display_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/conventions/format.h"
#include "platform/grid/grid_types.h"

namespace tolvar::grid {
namespace {

bool IsDigitPattern(std::string_view format) {
  return !format.empty() && format.find_first_not_of("#0.,") == std::string_view::npos;
}

// `value` with `decimals` digits after the point.
std::string FixedText(double value, int decimals) {
  char buffer[400];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return ec == std::errc{} ? std::string(buffer, end) : std::string();
}

// `value` in exponent form with `decimals` mantissa digits after the point, no trailing zeros,
// and the exponent letter `letter` ("2.5E+11", "-1E-07").
std::string ExponentText(double value, int decimals, char letter) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, decimals);
  if (ec != std::errc{}) return {};
  std::string text(buffer, end);
  const std::size_t e = text.find('e');
  std::string mantissa = text.substr(0, e);
  if (mantissa.find('.') != std::string::npos) {
    mantissa.erase(mantissa.find_last_not_of('0') + 1);
    if (mantissa.back() == '.') mantissa.pop_back();
  }
  return mantissa + letter + text.substr(e + 1);
}

}  // namespace

std::string FitNumberText(std::string_view text, const std::function<bool(std::string_view)>& fits) {
  const std::optional<double> number = ParseNumber(text);
  if (!number || fits(text)) return std::string(text);
  const double value = *number;
  const std::size_t exponentAt = text.find_first_of("eE");
  const char letter = exponentAt == std::string_view::npos ? 'E' : text[exponentAt];
  const std::string_view mantissa = text.substr(0, exponentAt);
  const std::size_t point = mantissa.find('.');
  if (exponentAt == std::string_view::npos && point != std::string_view::npos) {
    // Fewer decimals, while some significant digit is left.
    for (int decimals = static_cast<int>(mantissa.size() - point - 1) - 1; decimals >= 0; --decimals) {
      const std::string rounded = FixedText(value, decimals);
      if (value != 0 && ParseNumber(rounded).value_or(0) == 0) break;
      if (fits(rounded)) return rounded;
    }
  }
  for (int decimals = 14; decimals >= 0; --decimals) {
    const std::string shorter = ExponentText(value, decimals, letter);
    if (shorter.size() < text.size() && fits(shorter)) return shorter;
  }
  for (std::string marks = "###"; !marks.empty(); marks.pop_back())
    if (fits(marks)) return marks;
  return {};
}

std::string FormatForDisplay(double value, std::string_view format) {
  std::string text = conv::Format(value, format);
  if (!IsDigitPattern(format)) return text;
  // Optional decimals ("###.#") leave a bare point after a whole number ("9.", and "." for 0),
  // and optional digits alone ("###") leave nothing of 0: a cell shows 9 and 0.
  if (!text.empty() && text.back() == '.') text.pop_back();
  if (std::none_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::string(1, '0');
  return text;
}

}  // namespace tolvar::grid
