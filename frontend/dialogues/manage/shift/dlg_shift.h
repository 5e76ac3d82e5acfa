#pragma once
// The shift dialogue (shift_form.h) with what its table cannot say: Browse picks the other
// worksheet, whose existence empties the result columns.

#include "frontend/dialogues/manage/shift/shift_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::manage {

class dlg_Shift final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kShiftForm;
  explicit dlg_Shift(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;

 private:
  void Browse();
};

}  // namespace tolvar::dialogues::manage
