#include "frontend/dialogues/tables/catalogue.h"

#include "frontend/dialogues/tables/factor_lists/dlg_factor_lists.h"
#include "frontend/dialogues/tables/level_order/dlg_level_order.h"
#include "frontend/dialogues/tables/merge/dlg_merge_levels.h"
#include "frontend/dialogues/tables/sort/dlg_sort_factor.h"
#include "frontend/dialogues/tables/summary/dlg_summary_tables.h"

namespace tolvar::dialogues::tables {

std::span<const TableDialogueEntry> TableDialogues() {
  static const TableDialogueEntry kDialogues[] = {
      MakesTables<dlg_SummaryTables>("mnuStatisticsTablesSummary"),
      ChangesTable<dlg_TablesMergeLevels>(),
      ChangesTable<dlg_TablesSetFactorLists>(),
      ChangesTable<dlg_TablesLevelOrder>(),
      ChangesTable<dlg_SortFactor>(),
  };
  return kDialogues;
}

}  // namespace tolvar::dialogues::tables
