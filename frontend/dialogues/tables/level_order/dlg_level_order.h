#pragma once
// Order and visibility of factor levels (a table window's Structure > Levels...): the levels of
// the chosen factor as rows of a grid, dragged into a new order, with Exclude and Visible cells
// that a click switches between "True" and "False". Only Apply and OK change the table; choosing
// another factor drops what was not applied.

#include <cstdint>
#include <string>

#include "frontend/dialogues/tables/common/table_window_dialogue.h"
#include "frontend/dialogues/tables/level_order/level_order_command.h"

namespace tolvar::dialogues::tables {

class dlg_TablesLevelOrder final : public RowGridDialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_TablesLevelOrder(DialogueServices& services);

  void ClickCell(std::int32_t row, std::int32_t col) override;
  void DragRow(std::int32_t from, std::int32_t to) override;

 protected:
  void WireControls() override;
  void FillLists() override;
  bool CarryOut() override;

 private:
  void FillLevelGrid();
  void ShowLevels();

  std::string factor_;  // CurrentFactor: the factor whose levels the grid shows
  LevelGrid levels_;
};

}  // namespace tolvar::dialogues::tables
