#pragma once
// The simulation dialogue (simulate_form.h) and what its table cannot say: the fitted model
// proposed from the worksheet's Markov columns at opening and after each change of the orders
// or of the kind of model; a fresh seed at each opening, the last one sent shown beside it; the
// years capped at the free columns and as many free columns proposed for them while the
// results go into the same worksheet; Browse for the new worksheet.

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

 private:
  // The fitted probabilities, means and shapes of the orders chosen, where the worksheet holds
  // them; the data box keeps its text when it does not.
  void ProposeFittedModel();
  void OrderForProbabilitiesChanged();
  // "Same": the years at most the free columns, the spinner up to them, the result columns
  // proposed; "New": the spinner up to the most a new worksheet takes.
  void WorksheetChosen();
  void ProposeResultColumns();
};

}  // namespace tolvar::dialogues::climatic::markov
