#pragma once
// Recode (Manage > Manipulate > Recode...): the user types ranges of values and their new values
// into a grid; OK sends one "RECode" command that maps the values of one data column into
// another, optionally as a factor with a label column. The grid gives its cells to the builder
// (fg[r,c], row 0 the headings).

#include <cstdint>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::manage {

extern const DialogueForm kRecodeForm;

// The value rows of the grid, below its heading row.
inline constexpr std::int32_t kRecodeValueRows = 20;

}  // namespace tolvar::dialogues::manage
