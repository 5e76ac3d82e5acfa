#pragma once
// The Select and stack dialogue (select_stack_form.h) with what its table cannot say: a carried
// column gets the next free column after the target as its own target, and the condition pad
// and history (ConditionDialogue).

#include "frontend/dialogues/manage/common/condition_dialogue.h"
#include "frontend/dialogues/manage/select_stack/select_stack_form.h"

namespace tolvar::dialogues::manage {

class dlg_SelectAndStack final : public ConditionDialogue {
 public:
  static constexpr const DialogueForm& kForm = kSelectAndStackForm;
  explicit dlg_SelectAndStack(DialogueServices& services);

 protected:
  void WireControls() override;
};

}  // namespace tolvar::dialogues::manage
