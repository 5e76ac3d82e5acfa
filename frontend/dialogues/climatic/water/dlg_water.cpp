#include "frontend/dialogues/climatic/water/dlg_water.h"

#include <cmath>
#include <string>

#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "platform/conventions/numbers.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::climatic {

void dlg_Water::WireControls() {
  for (const char* box : {"txtData", "txtEarly"}) OnChange(box, [this] { SuggestIntoColumns(); });
  OnClick("optType", [this](int) { SuggestIntoColumns(); });
  OnChange("txtCapacity", [this] { CapacityChanged(); });
  OnChange("txtYaxis", [this](int) {
    Named<ui::ComboBox>("cboHref").SetText(std::string(WaterReferenceLinesFor(Named<ui::TextBox>("txtYaxis1").Text())));
  });
  // Preview writes the defaults it read for blank boxes into them, as OK does.
  OnClick("cmdPreview", [this] {
    ControlValues values = CurrentValues();
    values.Set("txtPreview", "");
    WriteDefaults(values);
  });
}

void dlg_Water::FillLists() {
  auto& months = Named<ui::ComboBox>("cboMonths");
  months.AddItem("");
  const int start = Services().program.StartMonth();
  months.SetListIndex(start >= 1 && start <= 12 ? start - 1 : 0);
}

void dlg_Water::AfterLoad() { SuggestIntoColumns(); }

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

void dlg_Water::SuggestIntoColumns() {
  Named<ui::TextBox>("txtInto").SetText(
      FreeElementList(Worksheet(), kColumns, WaterResultCount(CurrentValues(), Worksheet())));
}

void dlg_Water::CapacityChanged() {
  const double capacity = conv::TypedValue(Named<ui::TextBox>("txtCapacity").Text()).value_or(0);
  if (capacity > 0 && capacity < 1e9) Named<ui::UpDown>("UpDownC").SetMax(static_cast<int>(std::lround(capacity)));
}

}  // namespace tolvar::dialogues::climatic
