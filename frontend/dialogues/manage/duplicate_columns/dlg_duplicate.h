#pragma once
// The copy columns dialogue (copy_columns_form.h) with what its table cannot say: before a whole
// worksheet is read into one that holds data the user is asked (OK or Cancel; Cancel sends
// nothing).

#include "frontend/dialogues/manage/duplicate_columns/copy_columns_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::manage {

class dlg_Duplicate final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kCopyColumnsForm;
  explicit dlg_Duplicate(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  bool CarryOut(Trigger trigger) override;
};

}  // namespace tolvar::dialogues::manage
