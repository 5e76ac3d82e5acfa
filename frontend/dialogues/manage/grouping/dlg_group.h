#pragma once
// Grouped Frequency Distribution (grouping_form.h): what the form's table cannot say. The group
// columns proposed are as many free columns as columns are grouped; the level columns proposed
// and offered are free columns other than the group columns.

#include "frontend/dialogues/manage/grouping/grouping_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::manage {

class dlg_Group final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kGroupingForm;
  explicit dlg_Group(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;

 private:
  void GroupColumnsChanged();
};

}  // namespace tolvar::dialogues::manage
