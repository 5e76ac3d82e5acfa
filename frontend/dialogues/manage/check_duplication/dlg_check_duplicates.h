#pragma once
// Check duplication (duplicates_form.h): what the form's table cannot say. The frequencies go
// into as many free columns as columns are checked, followed by what the Into list has chosen.

#include "frontend/dialogues/manage/check_duplication/duplicates_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::manage {

class dlg_CheckDuplicates final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kDuplicatesForm;
  explicit dlg_CheckDuplicates(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
};

}  // namespace tolvar::dialogues::manage
