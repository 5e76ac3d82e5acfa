// The host rule TellWhen: a message shown after a choice while a condition holds.

#include <string>

#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues {

void Dialogue::WireTellWhen(const FormRule& rule) {
  ui::ForEachName(rule.source, [&](std::string_view name) { OnClick(name, [this, rule] { Tell(rule); }); });
}

void Dialogue::TellAtOpening(const FormRule& rule) {
  if (rule.hostData == &kTellsAtOpening) Tell(rule);
}

void Dialogue::Tell(const FormRule& rule) {
  if (IsLoaded() && Holds(rule.when, CurrentValues())) ShowBox(std::string(rule.caption));
}

}  // namespace tolvar::dialogues
