#pragma once
// Order and visibility of factor levels (a table window's Structure > Levels...): the levels of
// the chosen factor as rows of a grid, dragged into a new order, with Exclude and Visible cells
// that a click switches between "True" and "False". Only Apply and OK change the table; choosing
// another factor drops what was not applied.

#include <cstdint>
#include <string>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/tables/common/table_host.h"
#include "frontend/dialogues/tables/level_order/level_order_command.h"

namespace tolvar::ui {
class FlexGrid;
}

namespace tolvar::dialogues::tables {

class dlg_TablesLevelOrder final : public Dialogue {
 public:
  static const DialogueForm kForm;
  dlg_TablesLevelOrder(DialogueServices& services, TableHost& table) : Dialogue(kForm, services), table_(table) {}

  // What the mouse does on the grid (grid rows and columns, the header being row 0): a click on
  // a cell, and a row dragged by its name to another row.
  void ClickCell(std::int32_t row, std::int32_t col);
  void DragRow(std::int32_t from, std::int32_t to);
  ui::FlexGrid& Grid() const;

 protected:
  void WireControls() override;
  void LayOutStandardButtons() override;
  void FillLists() override;
  bool CarryOut() override;
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;
  bool HasApply() const override { return true; }
  bool JoinsLastDialogues() const override { return false; }

 private:
  void FillLevelGrid();
  void ShowLevels();

  TableHost& table_;
  std::string factor_;  // CurrentFactor: the factor whose levels the grid shows
  LevelGrid levels_;
};

}  // namespace tolvar::dialogues::tables
