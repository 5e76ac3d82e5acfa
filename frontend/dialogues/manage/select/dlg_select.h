#pragma once
// The Select dialogue (select_form.h) with what its table cannot say: transposing too long a
// column is refused at once, the chosen factor's levels are listed, and the condition pad and
// history (ConditionDialogue).

#include "frontend/dialogues/manage/common/condition_dialogue.h"
#include "frontend/dialogues/manage/select/select_form.h"

namespace tolvar::dialogues::manage {

class dlg_Select final : public ConditionDialogue {
 public:
  static constexpr const DialogueForm& kForm = kSelectForm;
  explicit dlg_Select(DialogueServices& services);

 protected:
  void WireControls() override;

 private:
  void DataChanged();
  void FactorChosen();
};

}  // namespace tolvar::dialogues::manage
