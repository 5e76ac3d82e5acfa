#pragma once
// The form of Summary Tables (Statistics > Tables > Summary...): factor columns, summary
// columns, the statistics of each, weights, filter, decimals, margins and column factors. Its
// builder refuses what OK cannot make; OK makes the table in a new window (dlg_SummaryTables).

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::tables {

extern const DialogueForm kSummaryTablesForm;

}  // namespace tolvar::dialogues::tables
