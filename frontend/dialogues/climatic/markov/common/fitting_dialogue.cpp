#include "frontend/dialogues/climatic/markov/common/fitting_dialogue.h"

#include <string>

#include "platform/conventions/blanks.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::climatic::markov {

bool FittingDialogue::HostHolds(const Condition& condition, const ControlValues& values) const {
  if (const std::optional<bool> holds = FittingConditionHolds(condition, Worksheet())) return *holds;
  return Dialogue::HostHolds(condition, values);
}

bool FittingDialogue::CarryOut(Trigger trigger) {
  auto& harmonics = Named<ui::TextBox>("txtharmonic");
  if (conv::TrimBlanks(harmonics.Text()).empty()) harmonics.SetText(std::string(kDefaultHarmonics));
  return Dialogue::CarryOut(trigger);
}

}  // namespace tolvar::dialogues::climatic::markov
