#pragma once
// The Interactions dialogue (interaction_form.h): what the table cannot say. Each change of the
// factors proposes as many free columns for the results as they need, and anything but two
// factors goes back to creating interaction columns. Nothing is echoed to the output window.

#include "frontend/dialogues/statistics/anova/interaction/interaction_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::statistics {

class dlg_Interaction final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kInteractionForm;
  explicit dlg_Interaction(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  bool EchoesCaption() const override { return false; }
};

}  // namespace tolvar::dialogues::statistics
