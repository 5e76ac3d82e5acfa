#pragma once
// The form of General tables (Statistics > Tables > General...): factors, summary entries added
// one by one (a category, its options, summary columns and weights), filter, missing data,
// decimals, margins, column factors, title and table number. Its builder refuses what OK
// cannot make; OK makes the table in a new window (dlg_GeneralTables).

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::tables {

extern const DialogueForm kGeneralTablesForm;

}  // namespace tolvar::dialogues::tables
