#include "frontend/dialogues/graphics/windrose/dlg_windrose_chart.h"

#include <string>

#include "frontend/dialogues/graphics/windrose/windrose_command.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "platform/ui/controls_lists.h"

namespace tolvar::dialogues::graphics {

void dlg_WindroseChart::WireControls() {
  OnChange("cboDirection", [this] { cboDirection_Change(); });
  OnClick("cboDirection", [this] { cboDirection_Change(); });
}

void dlg_WindroseChart::cboDirection_Change() {
  const std::string direction = Named<ui::ComboBox>("cboDirection").Text();
  auto& classes = Named<ui::ComboBox>("cboSpeed");
  classes.Clear();
  FillListControl(classes, WindroseClassItems(Worksheet(), direction));
  auto& sectors = Named<ui::ComboBox>("cboSectors");
  const std::optional<int> levels = WindroseFactorSectors(Worksheet(), direction);
  if (levels) sectors.SetText(std::to_string(*levels));
  sectors.SetEnabled(!levels);
}

}  // namespace tolvar::dialogues::graphics
