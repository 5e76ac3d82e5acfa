#pragma once
// The Stack dialogue (stack_form.h) with what its table cannot say: free columns proposed for the
// factor, its label and the repeated columns, and the columns offered to repeat (those of the
// stacked column's length when one column is stacked).

#include "frontend/dialogues/manage/stack/stack_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::manage {

class dlg_Stack final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kStackForm;
  explicit dlg_Stack(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  bool EchoesCaption() const override { return false; }

 private:
  void RefreshRepeatList();
  void FactorTicked();
  void LabelTicked();
  void RepeatTicked();
  std::string ControlText(std::string_view name) const;
};

}  // namespace tolvar::dialogues::manage
