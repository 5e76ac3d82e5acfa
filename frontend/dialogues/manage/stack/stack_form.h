#pragma once
// Stack (join) columns (Manage > Reshape > Stack...): several data columns one under another in a
// single column, with an optional factor column (and label column) of where each value came
// from, columns repeated alongside and a value left out.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::manage {

extern const DialogueForm kStackForm;

}  // namespace tolvar::dialogues::manage
