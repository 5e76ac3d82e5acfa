#pragma once
// The frame of the two fitting dialogues (the chance of rain, the mean rain per rain day): it
// answers their tables' conditions on the orders the worksheet allows (model_fitting.h).
// Each dialogue is the frame with its table: `FittingDialogueOf<kFitAmountsForm>`.

#include "frontend/dialogues/climatic/markov/common/model_fitting.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::climatic::markov {

class FittingDialogue : public Dialogue {
 public:
  using Dialogue::Dialogue;

 protected:
  bool HostHolds(const Condition& condition, const ControlValues& values) const override;
};

template <const DialogueForm& kTable>
class FittingDialogueOf final : public FittingDialogue {
 public:
  static constexpr const DialogueForm& kForm = kTable;
  explicit FittingDialogueOf(DialogueServices& services) : FittingDialogue(kTable, services) {}
};

}  // namespace tolvar::dialogues::climatic::markov
