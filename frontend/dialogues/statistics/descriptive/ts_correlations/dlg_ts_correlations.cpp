/*
 * Keeps the partial correlations box in step with the second column, rereading the column's text
 * at each change or click.
 */
#include "frontend/dialogues/statistics/descriptive/ts_correlations/dlg_ts_correlations.h"

#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"

namespace tolvar::dialogues::statistics {

void dlg_TsCorrelations::WireControls() {
  const auto greyPartial = [this] {
    const bool second = !Named<ui::ComboBox>("cboData2").Text().empty();
    // An earlier tick is overwritten either way.
    Named<ui::CheckBox>("chkPartial").SetValue(second ? kTsPartialGreyed : 0);
  };
  OnChange("cboData2", greyPartial);
  OnClick("cboData2", greyPartial);
}

}  // namespace tolvar::dialogues::statistics
