#pragma once
// The table window's chart dialogues on their window (the forms fill the category and By boxes):
// the grid of the other factors refilled whenever either box changes, keeping the level picked
// for a factor while the dialogue is open, and a level cell offering the levels of its row's
// factor. Until OK runs the window counts as cancelled. OK shows the chart in a new graph window
// (DialogueServices::graphWindows).

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/tables/graphs/graph_from_data_form.h"
#include "frontend/dialogues/tables/graphs/graph_from_summaries_form.h"
#include "frontend/dialogues/tables/graphs/table_charts.h"
#include "frontend/tables/window/model/table_host.h"

namespace tolvar::ui {
class FlexGrid;
}

namespace tolvar::dialogues::tables {

class TableChartDialogue : public Dialogue {
 public:
  TableChartDialogue(const DialogueForm& form, DialogueServices& services, TableChartKind kind)
      : Dialogue(form, services), window_(AreaService(services.table, form.name)), kind_(kind) {}

  ui::FlexGrid& Grid() const;

 protected:
  void WireControls() override;
  void AfterLoad() override;

 private:
  void FillFactorGrid();

  TableHost& window_;
  const TableChartKind kind_;
  LevelChoices choices_;  // made anew at each opening, before the saved values come back
};

// Plot > Create Graph from Data...
class dlg_GraphFromTableData final : public TableChartDialogue {
 public:
  static constexpr const DialogueForm& kForm = kGraphFromTableDataForm;
  explicit dlg_GraphFromTableData(DialogueServices& services)
      : TableChartDialogue(kForm, services, TableChartKind::kData) {}
};

// Plot > Create Graph from Summaries...
class dlg_GraphFromTableSummaries final : public TableChartDialogue {
 public:
  static constexpr const DialogueForm& kForm = kGraphFromTableSummariesForm;
  explicit dlg_GraphFromTableSummaries(DialogueServices& services)
      : TableChartDialogue(kForm, services, TableChartKind::kSummaries) {}
};

}  // namespace tolvar::dialogues::tables
