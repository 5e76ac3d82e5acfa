#pragma once
// The Sort Table by Factor form (sort_factor_form.h) on its table window: the grid of the other
// factors refilled with their default levels whenever the factor changes, and a level cell
// offering the levels of its row's factor. Until OK runs the window counts as cancelled (Cancel,
// Escape and closing the window all cancel).

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/tables/sort/sort_factor_form.h"
#include "frontend/tables/window/model/table_host.h"

namespace tolvar::ui {
class FlexGrid;
}

namespace tolvar::dialogues::tables {

class dlg_SortFactor final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kSortFactorForm;
  explicit dlg_SortFactor(DialogueServices& services)
      : Dialogue(kForm, services), window_(AreaService(services.table, kForm.name)) {}

  ui::FlexGrid& Grid() const;

 protected:
  void WireControls() override;
  void AfterLoad() override;

 private:
  void FillOtherFactorsGrid();

  TableHost& window_;
};

}  // namespace tolvar::dialogues::tables
