#pragma once
// The Markov counts and totals dialogue (counts_form.h) and what its table cannot say: the
// columns carried over from an earlier command are dropped when it opens.

#include "frontend/dialogues/climatic/markov/counts/counts_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::climatic::markov {

class dlg_Markov final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kCountsForm;
  explicit dlg_Markov(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  // The columns an earlier run left for the preparation are forgotten as the counts open.
  void AfterLoad() override;
};

}  // namespace tolvar::dialogues::climatic::markov
