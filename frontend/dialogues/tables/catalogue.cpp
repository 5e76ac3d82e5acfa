#include "frontend/dialogues/tables/catalogue.h"

#include "frontend/dialogues/tables/summary/dlg_summary_tables.h"
#include "frontend/dialogues/tables/margins/dlg_tables_margins.h"
#include "frontend/dialogues/tables/missing/dlg_tables_missing.h"
#include "frontend/dialogues/tables/scale/dlg_tables_scale.h"
#include "frontend/dialogues/tables/weights/dlg_tables_weights.h"

namespace tolvar::dialogues::tables {

std::span<const TableDialogueEntry> TableDialogues() {
  static const TableDialogueEntry kDialogues[] = {
      MakesTables<dlg_SummaryTables>("mnuStatisticsTablesSummary"),
      ChangesTable<dlg_TablesMargins>(),
      ChangesTable<dlg_TablesMissing>(),
      ChangesTable<dlg_TablesScale>(),
      ChangesTable<dlg_TablesWeights>(),
  };
  return kDialogues;
}

}  // namespace tolvar::dialogues::tables
