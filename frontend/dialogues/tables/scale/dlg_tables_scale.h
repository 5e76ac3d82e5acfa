#pragma once
// The Scale form (scale_form.h) on its table window: at opening, the grid's row per statistic
// and the boxes as the engine holds them ("For individual statistics" not offered for a single
// statistic), OK and Apply refused when the table fails the engine's check; after OK, the
// scaling reported to the output window.

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/tables/scale/scale_form.h"
#include "frontend/tables/window/model/table_host.h"

namespace tolvar::ui {
class FlexGrid;
}

namespace tolvar::dialogues::tables {

class dlg_TablesScale final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kScaleForm;
  explicit dlg_TablesScale(DialogueServices& services)
      : Dialogue(kForm, services), window_(AreaService(services.table, kForm.name)) {}

  ui::FlexGrid& Grid() const;

 protected:
  void FillLists() override;
  void AfterLoad() override;
  void AfterOk() override;

 private:
  TableHost& window_;
};

}  // namespace tolvar::dialogues::tables
