#include "frontend/dialogues/climatic/extremes/dlg_extremes.h"

#include "platform/conventions/blanks.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::climatic {

void dlg_Extremes::ShowFirstDay() {
  auto& early = Named<ui::TextBox>("txtEarly");
  if (conv::TrimBlanks(early.Text()).empty()) early.SetText("1");
}

void dlg_Extremes::WireControls() {
  // After the preview rule's own handler: a preview that was built started at day 1.
  OnClick("cmdPreview", [this] {
    if (!Named<ui::TextBox>("txtPreview").Text().empty()) ShowFirstDay();
  });
}

bool dlg_Extremes::CarryOut(Trigger trigger) {
  // A command built (not an edited preview) starts at day 1 when no start day is given.
  if (Named<ui::TextBox>("txtPreview").Text().empty()) ShowFirstDay();
  return Dialogue::CarryOut(trigger);
}

}  // namespace tolvar::dialogues::climatic
