#include "frontend/dialogues/climatic/water/dlg_water.h"

#include <string>

#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::climatic {

void dlg_Water::WireControls() {
  // Preview writes the defaults it read for blank boxes into them, as OK does.
  OnClick("cmdPreview", [this] {
    ControlValues values = CurrentValues();
    values.Set("txtPreview", "");
    WriteDefaults(values);
  });
}

bool dlg_Water::CarryOut(Trigger trigger) {
  const ControlValues values = CurrentValues();
  if (!Dialogue::CarryOut(trigger)) return false;
  // The next opening shows what the command read.
  if (values.Text("txtPreview").empty()) WriteDefaults(values);
  return true;
}

void dlg_Water::WriteDefaults(const ControlValues& values) {
  for (const auto& [key, text] : WaterDefaultsToWrite(values)) Named<ui::TextBox>(key).SetText(text);
}

}  // namespace tolvar::dialogues::climatic
