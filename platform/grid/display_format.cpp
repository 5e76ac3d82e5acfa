#include "platform/grid/display_format.h"

#include "platform/conventions/format.h"

namespace tolvar::grid {

std::string FormatForDisplay(double value, std::string_view format) { return conv::Format(value, format); }

}  // namespace tolvar::grid
