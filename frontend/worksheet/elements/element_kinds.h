#pragma once
// The numbers of the element kinds that element references, the worksheet accessors and the
// dialogues pass as `dataType`: the worksheet file's `ElementKind`s as numbers (`kKindCount` and
// `kKindLetters` are the file's too), beside the worksheet view that the accessors read.

#include "frontend/worksheet/file/worksheet.h"
#include "frontend/worksheet/view/worksheet_view.h"

namespace tolvar::worksheet {

inline constexpr int kStrings = static_cast<int>(ElementKind::String);
inline constexpr int kLabelColumns = static_cast<int>(ElementKind::LabelColumn);
inline constexpr int kConstants = static_cast<int>(ElementKind::Constant);
inline constexpr int kColumns = static_cast<int>(ElementKind::Column);
inline constexpr int kMatrix = static_cast<int>(ElementKind::Matrix);

}  // namespace tolvar::worksheet
