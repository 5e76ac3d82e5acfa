#pragma once
// The probabilities of rain: its form is a table (fit_probabilities_form.h) on the fitting
// dialogues' frame, which answers the table's conditions on the worksheet.

#include "frontend/dialogues/climatic/markov/common/fitting_dialogue.h"
#include "frontend/dialogues/climatic/markov/fit_probabilities/fit_probabilities_form.h"

namespace tolvar::dialogues::climatic::markov {

class dlg_MarFit final : public FittingDialogue {
 public:
  static constexpr const DialogueForm& kForm = kFitProbabilitiesForm;
  explicit dlg_MarFit(DialogueServices& services) : FittingDialogue(kForm, services) {}
};

}  // namespace tolvar::dialogues::climatic::markov
