#pragma once
// The Margins form (margins_form.h) on its table window: what it shows of the engine at
// opening (a row of the detailed view per factor with margins, the outer-margin checks) and the
// grid's True/False cells, chosen from the two or flipped with the space bar.

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/tables/margins/margins_form.h"
#include "frontend/tables/window/model/table_host.h"

namespace tolvar::ui {
class FlexGrid;
}

namespace tolvar::dialogues::tables {

class dlg_TablesMargins final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kMarginsForm;
  explicit dlg_TablesMargins(DialogueServices& services)
      : Dialogue(kForm, services), window_(AreaService(services.table, kForm.name)) {}

  ui::FlexGrid& Grid() const;

 protected:
  void WireControls() override;
  void FillLists() override;
  void AfterLoad() override;
  DialogueState& KeptState() override;

 private:
  void FlipCell();

  TableHost& window_;
};

}  // namespace tolvar::dialogues::tables
