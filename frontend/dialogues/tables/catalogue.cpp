#include "frontend/dialogues/tables/catalogue.h"

#include "frontend/dialogues/tables/interactive/dlg_tables_interactive.h"
// The factor and level dialogues of the table window.
#include "frontend/dialogues/tables/factor_lists/factor_lists_form.h"
#include "frontend/dialogues/tables/level_order/level_order_form.h"
#include "frontend/dialogues/tables/merge/merge_levels_form.h"
#include "frontend/dialogues/tables/sort/sort_factor_form.h"
#include "frontend/dialogues/tables/save/save_table_form.h"
#include "frontend/dialogues/tables/summary/dlg_summary_tables.h"
// The frequency, general and multiple-response tables.
#include "frontend/dialogues/tables/common/new_table_dialogue.h"
#include "frontend/dialogues/tables/frequency/frequency_tables_command.h"
#include "frontend/dialogues/tables/frequency/frequency_tables_form.h"
#include "frontend/dialogues/tables/general/dlg_general_tables.h"
#include "frontend/dialogues/tables/multiple/multiple_response_command.h"
#include "frontend/dialogues/tables/multiple/multiple_response_form.h"
// The table window's margins, missing-data, scale and weights dialogues.
#include "frontend/dialogues/tables/margins/margins_form.h"
#include "frontend/dialogues/tables/missing/missing_form.h"
#include "frontend/dialogues/tables/scale/scale_form.h"
#include "frontend/dialogues/tables/weights/weights_form.h"
// The table window's chart dialogues.
#include "frontend/dialogues/tables/graphs/graph_from_data_form.h"
#include "frontend/dialogues/tables/graphs/graph_from_summaries_form.h"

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
      Catalogued<kMarginsForm>(""),
      Catalogued<kMissingForm>(""),
      Catalogued<kScaleForm>(""),
      Catalogued<kWeightsForm>(""),
      // The factor and level dialogues of the table window.
      Catalogued<kMergeLevelsForm>(""),
      Catalogued<kFactorListsForm>(""),
      Catalogued<kLevelOrderForm>(""),
      Catalogued<kSortFactorForm>(""),
      Catalogued<kSaveTableForm>(""),
      // The table window's chart dialogues (its Plot menu).
      Catalogued<kGraphFromTableDataForm>(""),
      Catalogued<kGraphFromTableSummariesForm>(""),
  };
  return kDialogues;
}

}  // namespace tolvar::dialogues::tables
