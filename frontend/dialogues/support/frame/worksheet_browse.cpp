// The host rule BrowseWorksheetInto: a Browse button that chooses another worksheet file for a
// text box, an existing one emptying the boxes of the columns it would otherwise receive.

#include <string>
#include <vector>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/frame/other_worksheet_choice.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues {

void Dialogue::WireBrowseWorksheetInto(const FormRule& rule) {
  auto* box = &Named<ui::TextBox>(rule.target);
  const std::vector<ui::Control*> emptied = rule.source.empty() ? std::vector<ui::Control*>() : NamedBoxes(rule.source);
  OnClick(rule.button, [this, box, emptied, title = std::string(rule.value)] {
    const std::string path = BrowseForWorksheet(services_, title);
    if (path.empty()) return;
    box->SetText(path);
    if (!OtherWorksheetExists(services_, path)) return;
    for (ui::Control* each : emptied) EmptyBoxText(*each);
  });
}

}  // namespace tolvar::dialogues
