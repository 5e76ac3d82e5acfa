#pragma once
// Indicator (dummy) variables (indicator_form.h): what the form's table cannot say. The dialogue
// proposes as many free columns as it makes, and x variables of the factor's length.

#include "frontend/dialogues/manage/indicator/indicator_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::manage {

class dlg_Indicator final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kIndicatorForm;
  explicit dlg_Indicator(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  bool EchoesCaption() const override { return false; }

 private:
  void FactorChanged();
  void ProposeColumns();
};

}  // namespace tolvar::dialogues::manage
