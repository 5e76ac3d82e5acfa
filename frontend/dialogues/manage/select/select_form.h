#pragma once
// Select (Manage > Reshape > Select...): the rows of data columns that meet a condition, or
// whose factor has one of the chosen levels, go into other columns, optionally transposed or
// appended. A keypad helps to write the condition; the last four conditions are offered again.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::manage {

extern const DialogueForm kSelectForm;

}  // namespace tolvar::dialogues::manage
