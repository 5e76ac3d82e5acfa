#include "platform/grid/display_format.h"

#include <algorithm>

#include "platform/conventions/format.h"

namespace tolvar::grid {
namespace {

bool IsDigitPattern(std::string_view format) {
  return !format.empty() && format.find_first_not_of("#0.,") == std::string_view::npos;
}

}  // namespace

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
