#pragma once
// The shift dialogue (shift_form.h) with what its table cannot say: the months start from the
// program's climatic year, the result columns are proposed for the data and the partial years
// (free columns here, X1 on in another worksheet), and Browse picks the other worksheet.

#include "frontend/dialogues/manage/shift/shift_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::manage {

class dlg_Shift final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kShiftForm;
  explicit dlg_Shift(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void FillLists() override;
  void AfterLoad() override { SuggestIntoColumns(); }

 private:
  void SuggestIntoColumns();
  void Browse();
};

}  // namespace tolvar::dialogues::manage
