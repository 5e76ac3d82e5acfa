// The host rule TypedTakenAsBlank: characters that a text box takes as blanks as they are typed.

#include <algorithm>
#include <string>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues {

void Dialogue::WireTypedTakenAsBlank(const FormRule& rule) {
  auto* box = &Named<ui::TextBox>(rule.target);
  // The text set raises the box's Change again, with nothing left to replace.
  OnChange(rule.target, [box, typed = std::string(rule.value)] {
    std::string text = box->Text();
    if (text.find_first_of(typed) == std::string::npos) return;
    const int caret = box->SelStart();
    std::ranges::replace_if(text, [&typed](char c) { return typed.find(c) != std::string::npos; }, ' ');
    box->SetText(text);
    box->SetSelStart(caret);
  });
}

}  // namespace tolvar::dialogues
