#pragma once
// The numbers of the element kinds that element references, the worksheet accessors and the
// dialogues pass as `dataType`, and the worksheet view (frontend/worksheet/view/worksheet_view.h)
// under the names they use.

#include <string_view>

#include "frontend/worksheet/view/worksheet_view.h"

namespace tolvar::dialogues {

inline constexpr int kStrings = 0;
inline constexpr int kLabelColumns = 1;
inline constexpr int kConstants = 2;
inline constexpr int kColumns = 3;
inline constexpr int kMatrix = 4;
inline constexpr int kKindCount = 5;
inline constexpr std::string_view kKindLetters = "SLKXV";

using worksheet::NullValue;
using worksheet::WorksheetValue;
using worksheet::WorksheetView;
using worksheet::WorksheetWindowActions;

}  // namespace tolvar::dialogues
