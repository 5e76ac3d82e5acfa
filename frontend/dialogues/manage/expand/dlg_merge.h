#pragma once
// The Expand dialogue (merge_form.h) with what its table cannot say: the caption is not echoed.

#include "frontend/dialogues/manage/expand/merge_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::manage {

class dlg_Merge final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kMergeForm;
  explicit dlg_Merge(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  bool EchoesCaption() const override { return false; }
};

}  // namespace tolvar::dialogues::manage
