#pragma once
// Expand (Manage > Reshape > Expand...): data columns copied into new columns whose rows are set
// by matching the values of a "with" column against a matching column, or against row numbers.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::manage {

extern const DialogueForm kMergeForm;

}  // namespace tolvar::dialogues::manage
