// The host rule KeptForItsWorksheetOnly: values that come back only for the worksheet current
// at the last OK, in a form whose other values come back for every worksheet.

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "platform/ui/controls_buttons.h"

namespace tolvar::dialogues {

// At opening (the row's opening step) and after Reset.
void Dialogue::WireKeptForItsWorksheetOnly(const FormRule& rule) {
  if (cmdReset) OnClick(cmdReset->Name(), [this, rule] { EmptyKeptForAnotherWorksheet(rule); });
}

void Dialogue::EmptyKeptForAnotherWorksheet(const FormRule& rule) {
  const std::string current = CurrentWorksheetName(Worksheet());
  if (!current.empty() && current == keptWorksheet_) return;
  for (ui::Control* box : NamedBoxes(rule.target)) EmptyBoxText(*box);
}

void Dialogue::RememberKeptWorksheet() {
  if (HasFlag(kKeptForItsWorksheetOnly)) keptWorksheet_ = CurrentWorksheetName(Worksheet());
}

}  // namespace tolvar::dialogues
