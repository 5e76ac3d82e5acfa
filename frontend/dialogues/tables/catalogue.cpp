#include "frontend/dialogues/tables/catalogue.h"

#include "frontend/dialogues/tables/summary/dlg_summary_tables.h"

namespace tolvar::dialogues::tables {

std::span<const TableDialogueEntry> TableDialogues() {
  static const TableDialogueEntry kDialogues[] = {
      MakesTables<dlg_SummaryTables>("mnuStatisticsTablesSummary"),
  };
  return kDialogues;
}

}  // namespace tolvar::dialogues::tables
