#pragma once
// The form of Frequency Tables (Statistics > Tables > Frequency...): factor columns, and counts,
// percentages of the overall total or percentages within the levels of one factor, with
// weights, filter, decimals, margins and column factors. Its builder refuses what OK cannot
// make; OK makes the table of FrequencyTablesOk in a new window (the frame of
// common/new_table_dialogue.h, with which the catalogue registers it). Its rules say the rest:
// the factors offered follow the factor box, "Percentages of factor" chooses the first factor
// offered and the other options empty that choice, the standard buttons lie in a row.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::tables {

extern const DialogueForm kFrequencyTablesForm;

}  // namespace tolvar::dialogues::tables
