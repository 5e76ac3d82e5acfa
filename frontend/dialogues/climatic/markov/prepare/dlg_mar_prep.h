#pragma once
// The Markov preparation dialogue (prepare_form.h) and what its table cannot say, at opening: a
// worksheet without a column named Date cannot give "Plots only", and one whose Date column was
// already summarised (fewer than 366 rows) can give nothing else.

#include "frontend/dialogues/climatic/markov/prepare/prepare_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::climatic::markov {

class dlg_MarPrep final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kMarPrepForm;
  explicit dlg_MarPrep(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  void AfterLoad() override;
};

}  // namespace tolvar::dialogues::climatic::markov
