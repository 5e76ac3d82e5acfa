#pragma once
// A number through a user's display format pattern ("###.##", "0.00", ...), as cells show it.
// A pattern of digits alone never leaves a bare decimal point or nothing at all: "###.#" shows
// 9 as "9" and 0 as "0", "###" shows 0 as "0".

#include <string>
#include <string_view>

namespace tolvar::grid {

std::string FormatForDisplay(double value, std::string_view format);

}  // namespace tolvar::grid
