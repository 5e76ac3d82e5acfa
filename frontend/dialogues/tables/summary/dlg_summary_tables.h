#pragma once
// Summary Tables (Statistics > Tables > Summary...; its form: summary_tables_form.h). OK makes
// a new table window (through the TableWindowMaker), builds the table there, lays it out and
// shows it. The "One-way table" options show the table one way while the choices are made:
// "Dynamic" in the grid the form widens for (PreviewWhile), "Static" once in the "OneWay Table"
// window, after which "Hidden" is chosen again. A class because both previews are tables laid
// out from a hidden window's engine as the choices change, and "Static" shows another form
// modally: no rule of the table says either.

#include <memory>

#include "frontend/dialogues/tables/common/new_table_dialogue.h"
#include "frontend/dialogues/tables/summary/summary_tables_command.h"
#include "frontend/dialogues/tables/summary/summary_tables_form.h"

namespace tolvar::dialogues::tables {

class dlg_SummaryTables final : public NewTableDialogue {
 public:
  static constexpr const DialogueForm& kForm = kSummaryTablesForm;
  explicit dlg_SummaryTables(DialogueServices& services);
  ~dlg_SummaryTables() override;

  // The window "Static" shows modally (made at its first showing): a form that is all table
  // ("dlg_OneWayTable", its one grid "fg" filling it, closed by its close box).
  ui::TableForm* OneWayWindow() const { return oneWay_.get(); }

 protected:
  void WireControls() override;
  void FillPreview(ui::FlexGrid& grid) override;

 private:
  void ShowOneWayWindow();

  std::unique_ptr<ui::TableForm> oneWay_;
};

}  // namespace tolvar::dialogues::tables
