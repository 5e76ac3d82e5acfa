#pragma once
// Summary Tables (Statistics > Tables > Summary...; its form: summary_tables_form.h). OK makes
// a new table window (through the TableWindowMaker), builds the table there, lays it out and
// shows it. The "One-way table" options show the table one way while the choices are made:
// "Dynamic" in the grid the form widens for (PreviewWhile), "Static" once in the "OneWay Table"
// window, after which "Hidden" is chosen again.

#include <memory>

#include "frontend/dialogues/tables/common/new_table_dialogue.h"
#include "frontend/dialogues/tables/summary/summary_tables_command.h"
#include "frontend/dialogues/tables/summary/summary_tables_form.h"

namespace tolvar::dialogues::tables {

// The one-way table shown by "Static": one grid that fills the window, closed by its close box.
class dlg_OneWayTable final : public ui::TableForm {
 public:
  dlg_OneWayTable();
  ui::FlexGrid& Grid() const;
};

class dlg_SummaryTables final : public NewTableDialogue {
 public:
  static constexpr const DialogueForm& kForm = kSummaryTablesForm;
  explicit dlg_SummaryTables(DialogueServices& services);
  ~dlg_SummaryTables() override;

  // The window "Static" shows modally (made at its first showing).
  dlg_OneWayTable* OneWayWindow() const { return oneWay_.get(); }

 protected:
  void WireControls() override;
  void FillPreview(ui::FlexGrid& grid) override;

 private:
  void ShowOneWayWindow();

  std::unique_ptr<dlg_OneWayTable> oneWay_;
};

}  // namespace tolvar::dialogues::tables
