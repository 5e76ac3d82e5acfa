#pragma once
// The Missing-data form (missing_form.h) on its table window: at opening, a box for each kind
// of missing value the worksheet distinguishes, ticked as the engine holds it; OK refused when
// the table fails the engine's check.

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/tables/missing/missing_form.h"
#include "frontend/tables/window/model/table_host.h"

namespace tolvar::dialogues::tables {

class dlg_TablesMissing final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kMissingForm;
  explicit dlg_TablesMissing(DialogueServices& services)
      : Dialogue(kForm, services), window_(AreaService(services.table, kForm.name)) {}

 protected:
  void FillLists() override;
  void AfterLoad() override;

 private:
  TableHost& window_;
};

}  // namespace tolvar::dialogues::tables
