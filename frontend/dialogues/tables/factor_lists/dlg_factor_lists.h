#pragma once
// Layout and inclusion of table factors and data (a table window's Structure > Factors...): the
// factors of the table as rows of a grid, the row factors above the "   Column Factors" row and
// the column factors below it; the user drags rows to rearrange them and clicks Yes/No cells to
// include a factor or show its titles. Only Apply and OK change the table.

#include <cstdint>
#include <vector>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/tables/common/table_host.h"
#include "frontend/dialogues/tables/factor_lists/factor_lists_command.h"

namespace tolvar::ui {
class FlexGrid;
}

namespace tolvar::dialogues::tables {

class dlg_TablesSetFactorLists final : public Dialogue {
 public:
  static const DialogueForm kForm;
  dlg_TablesSetFactorLists(DialogueServices& services, TableHost& table) : Dialogue(kForm, services), table_(table) {}

  // What the mouse does on the grid (grid rows and columns, the header being row 0): a click on
  // a cell, and a row dragged by its name to another row.
  void ClickCell(std::int32_t row, std::int32_t col);
  void DragRow(std::int32_t from, std::int32_t to);
  ui::FlexGrid& Grid() const;

 protected:
  void WireControls() override;
  void LayOutStandardButtons() override;
  void FillLists() override;
  void AfterLoad() override;
  bool CarryOut() override;
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;
  bool HasApply() const override { return true; }
  bool JoinsLastDialogues() const override { return false; }

 private:
  void ShowRows();

  TableHost& table_;
  std::vector<FactorListRow> rows_;  // the grid's rows below its header
};

}  // namespace tolvar::dialogues::tables
