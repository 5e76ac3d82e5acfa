#pragma once
// The form of Frequency Tables (Statistics > Tables > Frequency...): factor columns, and counts,
// percentages of the overall total or percentages within the levels of one factor, with
// weights, filter, decimals, margins and column factors. Its builder refuses what OK cannot
// make; OK makes the table in a new window (dlg_FreqTables).

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::tables {

extern const DialogueForm kFrequencyTablesForm;

}  // namespace tolvar::dialogues::tables
