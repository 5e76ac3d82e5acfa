#pragma once
// Unstack (Split) Columns (Manage > Reshape > Unstack...): one data column split into one column
// per level of a factor, with the rows optionally set by another factor, or further columns
// carried along into their own sets of columns (one or the other).

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::manage {

extern const DialogueForm kUnstackForm;

}  // namespace tolvar::dialogues::manage
