#pragma once
// The temporary column of the distribution dialogues: where a command needs a column the user
// did not name (several typed values, equal selection probabilities, results only to be plotted),
// the dialogue enters the values into the highest-numbered empty data column, names it in the
// command and removes it at the end of the same submission.

#include <string>
#include <string_view>

#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_kinds.h"

namespace tolvar::dialogues::statistics {

// The refusal when no data column is free for it.
inline constexpr std::string_view kNoTemporaryColumnMessage =
    "No free columns in the worksheet.\r\nEither remove some columns or resize the worksheet.  Then try the dialogue again";

// The highest-numbered free data column that `exclude` does not name, as a reference (X9, not
// X9(Temp)), one that bears a user's name only when no other is free (WorkingColumn); "" when
// there is none.
inline std::string TemporaryColumn(const WorksheetView& ws, std::string_view exclude) {
  return WorkingColumn(ws, exclude, Turn::kHighestFirst);
}

}  // namespace tolvar::dialogues::statistics
