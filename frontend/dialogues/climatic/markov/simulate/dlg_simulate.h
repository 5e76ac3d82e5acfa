#pragma once
// The simulation dialogue (simulate_form.h) and what its table cannot say: a fresh seed at each
// opening, the last one sent shown beside it; Browse for the new worksheet.

#include "frontend/dialogues/climatic/markov/simulate/simulate_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::climatic::markov {

class dlg_Simulate final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kSimulateForm;
  explicit dlg_Simulate(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void AfterLoad() override;
  bool CarryOut(Trigger trigger) override;
};

}  // namespace tolvar::dialogues::climatic::markov
