/*
 * Settles a condition from the worksheet's fitting rules when they give an answer, otherwise
 * leaves it to the base dialogue.
 */
#include "frontend/dialogues/climatic/markov/common/fitting_dialogue.h"

namespace tolvar::dialogues::climatic::markov {

bool FittingDialogue::HostHolds(const Condition& condition, const ControlValues& values) const {
  if (const std::optional<bool> holds = FittingConditionHolds(condition, Worksheet())) return *holds;
  return Dialogue::HostHolds(condition, values);
}

}  // namespace tolvar::dialogues::climatic::markov
