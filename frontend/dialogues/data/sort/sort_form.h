#pragma once
// Sort (Manage > Sort...): the user picks data columns to sort, in place or into other columns,
// ascending or descending; OK sends one "SORt" command and the worksheet shows the columns that
// receive the result. Every change of the columns to sort proposes as many free columns.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::data {

extern const DialogueForm kSortForm;

}  // namespace tolvar::dialogues::data
