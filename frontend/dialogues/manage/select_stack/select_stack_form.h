#pragma once
// Select into single column (Manage > Reshape > Select and Stack...): for each source column in
// turn, the rows that meet a condition are appended to one target column, optionally carrying
// another column's values into a second target. A keypad helps to write the condition, in which
// "col" stands for each source column; the last four conditions are offered again. The data in
// use go into the condition by their names (NameFromListItem): the dialogue is the condition
// frame with this table, `ConditionDialogueOf<kSelectAndStackForm, NameFromListItem>`.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::manage {

extern const DialogueForm kSelectAndStackForm;

}  // namespace tolvar::dialogues::manage
