// The host rule DeriveFromProgram: controls that follow what the worksheet and the program give
// for the form's values (the fitted columns of the order typed, a column's length).

#include <optional>
#include <string>

#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues {

void Dialogue::WireDeriveFromProgram(const FormRule& rule) {
  (void)NamedBoxes(rule.target);  // every control named is there
  OnEachClickOrChange(rule.source, [this, rule] { DeriveFromProgram(rule); });
}

void Dialogue::DeriveFromProgram(const FormRule& rule) {
  const std::optional<std::string> text = WithInputs(
      CurrentValues(), HostFunction<ProgramDerivationFunction>(rule.hostData));
  if (text) SetControlsTo(rule.target, *text);
}

void Dialogue::DeriveAtOpening(const FormRule& rule) {
  if (Holds(rule.when, CurrentValues())) DeriveFromProgram(rule);
}

}  // namespace tolvar::dialogues
