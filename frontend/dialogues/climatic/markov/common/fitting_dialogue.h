#pragma once
// The frame of the two fitting dialogues (the chance of rain, the mean rain per rain day): it
// answers their tables' conditions on the orders the worksheet allows (model_fitting.h), and
// at OK writes "2" into a harmonics box left blank, the number the command then carries, so
// that is also what the next opening restores.

#include "frontend/dialogues/climatic/markov/common/model_fitting.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::climatic::markov {

class FittingDialogue : public Dialogue {
 public:
  using Dialogue::Dialogue;

 protected:
  bool HostHolds(const Condition& condition, const ControlValues& values) const override;
  bool CarryOut(Trigger trigger) override;
};

}  // namespace tolvar::dialogues::climatic::markov
