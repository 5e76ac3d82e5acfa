#pragma once
// Unstack daily data (Climatic > Manage > Unstack Daily Data...): a column of daily values with
// its dates split into one column per climatic year, into free columns or another worksheet file
// that the server creates; one "SPLit" command.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::manage {

extern const DialogueForm kSplitDatesForm;

}  // namespace tolvar::dialogues::manage
