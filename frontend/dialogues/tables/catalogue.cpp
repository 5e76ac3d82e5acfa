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
#include "frontend/dialogues/tables/common/new_table_dialogue.h"
#include "frontend/dialogues/tables/frequency/frequency_tables_command.h"
#include "frontend/dialogues/tables/frequency/frequency_tables_form.h"
#include "frontend/dialogues/tables/general/dlg_general_tables.h"
#include "frontend/dialogues/tables/multiple/multiple_response_command.h"
#include "frontend/dialogues/tables/multiple/multiple_response_form.h"
// The table window's margins, missing-data, scale and weights dialogues.
#include "frontend/dialogues/tables/margins/dlg_tables_margins.h"
#include "frontend/dialogues/tables/missing/dlg_tables_missing.h"
#include "frontend/dialogues/tables/scale/dlg_tables_scale.h"
#include "frontend/dialogues/tables/weights/dlg_tables_weights.h"
// The table window's chart dialogues.
#include "frontend/dialogues/tables/graphs/dlg_table_charts.h"

namespace tolvar::dialogues::tables {

std::span<const CatalogueEntry> TableDialogues() {
  static const CatalogueEntry kDialogues[] = {
      Catalogued<dlg_SummaryTables>("mnuStatisticsTablesSummary"),
      CataloguedNewTable<kFrequencyTablesForm, FrequencyTablesOk>("mnuStatisticsTablesFrequency"),
      Catalogued<dlg_GeneralTables>("mnuStatisticsTablesGeneral"),
      CataloguedNewTable<kMultipleResponseForm, MakeMultipleResponseTable>("mnuStatisticsTablesPresentation"),
  };
  return kDialogues;
}

std::span<const CatalogueEntry> TableWindowDialogues() {
  static const CatalogueEntry kDialogues[] = {
      Catalogued<dlg_TablesInteractive>(""),
      // The table window's margins, missing-data, scale and weights dialogues.
      Catalogued<dlg_TablesMargins>(""),
      Catalogued<dlg_TablesMissing>(""),
      Catalogued<dlg_TablesScale>(""),
      Catalogued<dlg_TablesWeights>(""),
      // The factor and level dialogues of the table window.
      Catalogued<dlg_TablesMergeLevels>(""),
      Catalogued<dlg_TablesSetFactorLists>(""),
      Catalogued<dlg_TablesLevelOrder>(""),
      Catalogued<dlg_SortFactor>(""),
      Catalogued<dlg_TableTolvar>(""),
      // The table window's chart dialogues (its Plot menu).
      Catalogued<dlg_GraphFromTableData>(""),
      Catalogued<dlg_GraphFromTableSummaries>(""),
  };
  return kDialogues;
}

}  // namespace tolvar::dialogues::tables
