#include "frontend/dialogues/graphics/scatter/dlg_scatter.h"

#include <string>

#include "frontend/dialogues/graphics/scatter/scatter_command.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "platform/ui/controls_lists.h"

namespace tolvar::dialogues::graphics {

void dlg_Scatter::WireControls() {
  OnChange("cboYvar", [this] { cboYvar_Change(); });
  OnClick("cboYvar", [this] { cboYvar_Change(); });
}

void dlg_Scatter::cboYvar_Change() {
  auto& x = Named<ui::ComboBox>("cboXvar");
  const std::string typed = x.Text();
  x.Clear();
  FillListControl(x, ScatterXItems(Worksheet(), Named<ui::ComboBox>("cboYvar").Text()), -1);
  x.SetText(typed);
}

}  // namespace tolvar::dialogues::graphics
