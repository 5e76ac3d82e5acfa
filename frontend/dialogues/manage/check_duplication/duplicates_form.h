#pragma once
// Check duplication (Statistics > Summary > Check Duplicates...): asks the server to check data
// columns for duplicated values, one "DUP" command a column, optionally saving the frequencies
// of each value into free columns, as cumulative frequencies, and reporting gaps.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::manage {

extern const DialogueForm kDuplicatesForm;

}  // namespace tolvar::dialogues::manage
