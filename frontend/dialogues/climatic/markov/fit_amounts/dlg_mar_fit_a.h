#pragma once
// The rainfall amounts: its form is a table (fit_amounts_form.h) on the fitting dialogues'
// frame, which answers the table's conditions on the worksheet.

#include "frontend/dialogues/climatic/markov/common/fitting_dialogue.h"
#include "frontend/dialogues/climatic/markov/fit_amounts/fit_amounts_form.h"

namespace tolvar::dialogues::climatic::markov {

class dlg_MarFitA final : public FittingDialogue {
 public:
  static constexpr const DialogueForm& kForm = kFitAmountsForm;
  explicit dlg_MarFitA(DialogueServices& services) : FittingDialogue(kForm, services) {}
};

}  // namespace tolvar::dialogues::climatic::markov
