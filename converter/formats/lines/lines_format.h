#pragma once
// A throwaway format: "#LINES" and one number a line.
#include "converter/core/format_registry.h"
#include "converter/core/state.h"

namespace tolvar::converter {

inline constexpr auto kLinesType = static_cast<FileType>(90);  // a type the core does not know

struct LinesState {
  bool twoDecimals = false;  // output option /z
};

FormatFamily LinesFamily();

}  // namespace tolvar::converter
