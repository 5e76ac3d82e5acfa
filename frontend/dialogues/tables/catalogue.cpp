#include "frontend/dialogues/tables/catalogue.h"

#include "frontend/dialogues/tables/save/dlg_table_tolvar.h"
#include "frontend/dialogues/tables/summary/dlg_summary_tables.h"

namespace tolvar::dialogues::tables {

std::span<const TableDialogueEntry> TableDialogues() {
  static const TableDialogueEntry kDialogues[] = {
      MakesTables<dlg_SummaryTables>("mnuStatisticsTablesSummary"),
      ChangesTable<dlg_TableTolvar>(),
  };
  return kDialogues;
}

}  // namespace tolvar::dialogues::tables
