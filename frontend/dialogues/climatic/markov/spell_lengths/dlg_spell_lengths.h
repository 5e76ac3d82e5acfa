#pragma once
// The spell lengths dialogue (spell_lengths_form.h) and what its table cannot say: the fitted
// probabilities of the order typed are proposed from the worksheet's columns, at opening and
// at each change of the order.

#include "frontend/dialogues/climatic/markov/spell_lengths/spell_lengths_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::climatic::markov {

class dlg_Mspells final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kSpellLengthsForm;
  explicit dlg_Mspells(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void AfterLoad() override;

 private:
  void ProposeFittedColumns();
};

}  // namespace tolvar::dialogues::climatic::markov
