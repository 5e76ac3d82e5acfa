#pragma once
// A number through a user's display format pattern ("###.##", "0.00", ...), as cells show it.

#include <string>
#include <string_view>

namespace tolvar::grid {

std::string FormatForDisplay(double value, std::string_view format);

}  // namespace tolvar::grid
