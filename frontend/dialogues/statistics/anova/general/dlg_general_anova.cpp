/*
 * Connects three check boxes to click handlers that change other controls at once: ticking the
 * first refills two lists, while unticking either of the others blanks the boxes that depend on
 * it.
 */
#include "frontend/dialogues/statistics/anova/general/dlg_general_anova.h"

#include <string>

#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::statistics {

void dlg_GeneralAnova::WireControls() {
  OnClick("chkDummy", [this] {
    if (Named<ui::CheckBox>("chkDummy").Value() != 1) return;
    for (auto [name, fill] : {std::pair{"cboFactor", kAnovaFactors}, std::pair{"CboOtherX", kAnovaDataColumns}}) {
      auto& box = Named<ui::ComboBox>(name);
      // A copy, taken before Clear and written back after the refill, so that the box still reads
      // what the user chose.
      const std::string reads = box.Text();
      box.Clear();
      FillList(box, fill);
      box.SetText(reads);
    }
  });
  OnClick("chkCovariate", [this] {
    if (Named<ui::CheckBox>("chkCovariate").Value() == 1) return;
    for (int i = 0; i < 2; ++i) Named<ui::ComboBox>("cboCovariate", i).SetText("");
  });
  OnClick("chkContrast", [this] {
    if (Named<ui::CheckBox>("chkContrast").Value() != 1) Named<ui::TextBox>("txtContrast").SetText("");
  });
}

}  // namespace tolvar::dialogues::statistics
