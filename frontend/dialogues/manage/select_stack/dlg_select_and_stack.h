#pragma once
// The Select and stack dialogue (select_stack_form.h) with what its table cannot say: the
// condition pad and history (ConditionDialogue), inserting the names of the data in use.

#include "frontend/dialogues/manage/common/condition_dialogue.h"
#include "frontend/dialogues/manage/select_stack/select_stack_form.h"

namespace tolvar::dialogues::manage {

class dlg_SelectAndStack final : public ConditionDialogue {
 public:
  static constexpr const DialogueForm& kForm = kSelectAndStackForm;
  explicit dlg_SelectAndStack(DialogueServices& services);
};

}  // namespace tolvar::dialogues::manage
