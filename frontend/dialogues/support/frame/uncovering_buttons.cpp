// The host rule Uncovers: a button that lies over the controls it stands for shows them.

#include <vector>

#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues {

void Dialogue::WireUncovers(const FormRule& rule) {
  ui::Control* button = &NamedControl(rule.button);
  std::vector<ui::Control*> covered;
  ui::ForEachName(rule.target, [&](std::string_view name) {
    for (ui::Control* control : NamedControls(name)) covered.push_back(control);
  });
  OnClick(rule.button, [button, covered] {
    button->SetVisible(false);
    for (ui::Control* control : covered) control->SetVisible(true);
  });
}

}  // namespace tolvar::dialogues
