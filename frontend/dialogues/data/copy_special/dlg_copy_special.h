#pragma once
// The Copy Special dialogue (copy_special_form.h) on the frame: it always opens with its
// defaults, Reset puts back the choices of the last OK, and OK fills the clipboard.

#include "frontend/dialogues/data/copy_special/copy_special_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::data {

class dlg_CopySpecial final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kCopySpecialForm;
  explicit dlg_CopySpecial(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void AfterLoad() override;
  bool CarryOut(Trigger trigger) override;
};

}  // namespace tolvar::dialogues::data
