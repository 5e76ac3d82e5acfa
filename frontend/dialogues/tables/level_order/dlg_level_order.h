#pragma once
// The Level order form (level_order_form.h) on its table window: the grid refilled with the
// chosen factor's levels as the table has them, and the mouse on the grid: a click switches an
// Exclude or Visible cell, a level dragged by its name moves there (never past the margin). The
// grid shows what Apply and OK store.

#include <cstdint>
#include <string>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/tables/level_order/level_order_command.h"
#include "frontend/dialogues/tables/level_order/level_order_form.h"
#include "frontend/tables/window/model/table_host.h"

namespace tolvar::ui {
class FlexGrid;
}

namespace tolvar::dialogues::tables {

class dlg_TablesLevelOrder final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kLevelOrderForm;
  explicit dlg_TablesLevelOrder(DialogueServices& services)
      : Dialogue(kForm, services), window_(AreaService(services.table, kForm.name)) {}

  ui::FlexGrid& Grid() const;
  // What the mouse does on the grid (the header being row 0).
  void ClickCell(std::int32_t row, std::int32_t col);
  void DragRow(std::int32_t from, std::int32_t to);

 protected:
  void WireControls() override;
  void AfterLoad() override;

 private:
  void FillLevelGrid();
  void ShowLevels();

  TableHost& window_;
  std::string factor_;  // the factor whose levels the grid shows
  LevelGrid levels_;
};

}  // namespace tolvar::dialogues::tables
