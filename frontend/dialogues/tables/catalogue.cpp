#include "frontend/dialogues/tables/catalogue.h"

#include "frontend/dialogues/tables/interactive/dlg_tables_interactive.h"
// The factor and level dialogues of the table window.
#include "frontend/dialogues/tables/factor_lists/dlg_factor_lists.h"
#include "frontend/dialogues/tables/level_order/dlg_level_order.h"
#include "frontend/dialogues/tables/merge/dlg_merge_levels.h"
#include "frontend/dialogues/tables/sort/dlg_sort_factor.h"
#include "frontend/dialogues/tables/save/dlg_table_tolvar.h"
#include "frontend/dialogues/tables/summary/dlg_summary_tables.h"
// The frequency, general and multiple-response tables.
#include "frontend/dialogues/tables/frequency/dlg_frequency_tables.h"
#include "frontend/dialogues/tables/general/dlg_general_tables.h"
#include "frontend/dialogues/tables/multiple/dlg_multiple_response.h"
// The table window's margins, missing-data, scale and weights dialogues.
#include "frontend/dialogues/tables/margins/dlg_tables_margins.h"
#include "frontend/dialogues/tables/missing/dlg_tables_missing.h"
#include "frontend/dialogues/tables/scale/dlg_tables_scale.h"
#include "frontend/dialogues/tables/weights/dlg_tables_weights.h"

namespace tolvar::dialogues::tables {

std::span<const TableDialogueEntry> TableDialogues() {
  static const TableDialogueEntry kDialogues[] = {
      MakesTables<dlg_SummaryTables>("mnuStatisticsTablesSummary"),
      // The frequency, general and multiple-response tables.
      MakesTables<dlg_FreqTables>("mnuStatisticsTablesFrequency"),
      MakesTables<dlg_GeneralTables>("mnuStatisticsTablesGeneral"),
      MakesTables<dlg_MultResponse>("mnuStatisticsTablesPresentation"),
      ChangesTable<dlg_TablesInteractive>(),
      // The table window's margins, missing-data, scale and weights dialogues.
      ChangesTable<dlg_TablesMargins>(),
      ChangesTable<dlg_TablesMissing>(),
      ChangesTable<dlg_TablesScale>(),
      ChangesTable<dlg_TablesWeights>(),
      // The factor and level dialogues of the table window.
      ChangesTable<dlg_TablesMergeLevels>(),
      ChangesTable<dlg_TablesSetFactorLists>(),
      ChangesTable<dlg_TablesLevelOrder>(),
      ChangesTable<dlg_SortFactor>(),
      ChangesTable<dlg_TableTolvar>(),
  };
  return kDialogues;
}

}  // namespace tolvar::dialogues::tables
