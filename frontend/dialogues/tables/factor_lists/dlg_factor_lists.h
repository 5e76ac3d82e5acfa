#pragma once
// The Factor lists form (factor_lists_form.h) on its table window: the grid's rows as the table
// has them at opening, and the mouse on the grid: a click switches a Yes/No cell, a row dragged
// by its name moves there. The grid shows what Apply and OK store.

#include <cstdint>
#include <vector>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/tables/factor_lists/factor_lists_command.h"
#include "frontend/dialogues/tables/factor_lists/factor_lists_form.h"
#include "frontend/tables/window/model/table_host.h"

namespace tolvar::ui {
class FlexGrid;
}

namespace tolvar::dialogues::tables {

class dlg_TablesSetFactorLists final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kFactorListsForm;
  explicit dlg_TablesSetFactorLists(DialogueServices& services)
      : Dialogue(kForm, services), window_(AreaService(services.table, kForm.name)) {}

  ui::FlexGrid& Grid() const;
  // What the mouse does on the grid (the header being row 0).
  void ClickCell(std::int32_t row, std::int32_t col);
  void DragRow(std::int32_t from, std::int32_t to);

 protected:
  void WireControls() override;
  void FillLists() override;

 private:
  void ShowRows();

  TableHost& window_;
  std::vector<FactorListRow> rows_;  // the grid's rows below its header
};

}  // namespace tolvar::dialogues::tables
