#pragma once
// Summary Tables (Statistics > Tables > Summary...; its form: summary_tables_form.h). OK makes
// a new table window (through the TableWindowMaker), builds the table there, lays it out and
// shows it.

#include "frontend/dialogues/tables/common/new_table_dialogue.h"
#include "frontend/dialogues/tables/summary/summary_tables_command.h"
#include "frontend/dialogues/tables/summary/summary_tables_form.h"

namespace tolvar::dialogues::tables {

class dlg_SummaryTables final : public NewTableDialogue {
 public:
  static constexpr const DialogueForm& kForm = kSummaryTablesForm;
  explicit dlg_SummaryTables(DialogueServices& services)
      : NewTableDialogue(kForm, services,
                         [](const ControlValues& v, const WorksheetView&) { return SummaryTablesOk(v); }) {}
};

}  // namespace tolvar::dialogues::tables
