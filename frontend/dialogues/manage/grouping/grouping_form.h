#pragma once
// Grouped Frequency Distribution (Statistics > Summary > Group...): one "GROup" command a data
// column, with optional boundaries or group values (from a column or typed), percentages,
// omission of small groups, grouping of differences, and columns that receive the group numbers
// and the group levels.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::manage {

extern const DialogueForm kGroupingForm;

}  // namespace tolvar::dialogues::manage
