#pragma once
// The climatic columns dialogue (make_form.h) with what its table cannot say: the column and
// standard count each period proposes (years only from dates), and why no label column is
// proposed.

#include "frontend/dialogues/manage/add_factor/make_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::manage {

class dlg_Make final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kMakeForm;
  explicit dlg_Make(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;

 private:
  // A period or method chosen: its column and standard count are proposed.
  void PeriodChosen();
  void LabelChanged();
};

}  // namespace tolvar::dialogues::manage
