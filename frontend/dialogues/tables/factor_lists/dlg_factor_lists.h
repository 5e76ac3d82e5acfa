#pragma once
// Layout and inclusion of table factors and data (a table window's Structure > Factors...): the
// factors of the table as rows of a grid, the row factors above the "   Column Factors" row and
// the column factors below it; the user drags rows to rearrange them and clicks Yes/No cells to
// include a factor or show its titles. Only Apply and OK change the table.

#include <cstdint>
#include <vector>

#include "frontend/dialogues/tables/common/table_window_dialogue.h"
#include "frontend/dialogues/tables/factor_lists/factor_lists_command.h"

namespace tolvar::dialogues::tables {

class dlg_TablesSetFactorLists final : public RowGridDialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_TablesSetFactorLists(DialogueServices& services);

  void ClickCell(std::int32_t row, std::int32_t col) override;
  void DragRow(std::int32_t from, std::int32_t to) override;

 protected:
  void FillLists() override;
  bool CarryOut() override;

 private:
  void ShowRows();

  std::vector<FactorListRow> rows_;  // the grid's rows below its header
};

}  // namespace tolvar::dialogues::tables
