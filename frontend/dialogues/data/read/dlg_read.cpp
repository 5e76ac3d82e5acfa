#include "frontend/dialogues/data/read/dlg_read.h"

#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::data {

void dlg_Read::WireControls() {
  // The one field of a single column cannot be edited (its rules set it and disable it).
  OnClick("OptType", [this](int index) { Named<ui::TextBox>("txtColumns").SetLocked(index == 1); });
}

}  // namespace tolvar::dialogues::data
