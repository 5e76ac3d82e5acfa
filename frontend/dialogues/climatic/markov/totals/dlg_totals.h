#pragma once
// The totals dialogue (totals_form.h) and what its table cannot say: the fitted probabilities
// of the order typed and, with the amounts model, the fitted means and the shape are proposed
// from the worksheet's columns, at opening and at each change of the order or the fitted model.

#include "frontend/dialogues/climatic/markov/totals/totals_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::climatic::markov {

class dlg_mstats final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kTotalsForm;
  explicit dlg_mstats(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void WireControls() override;
  void AfterLoad() override;

 private:
  void ProposeFittedModel();
};

}  // namespace tolvar::dialogues::climatic::markov
