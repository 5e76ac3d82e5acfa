/*
 * Fills the save list and, on a change of data kind, swaps a ticked calculation that kind lacks
 * for its counterpart, since CallFor has no command for such a pair and SampleSizeCommand would
 * refuse.
 */
#include "frontend/dialogues/statistics/distributions/sample_size/dlg_sample_size.h"

#include "frontend/dialogues/support/frame/list_controls.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"

namespace tolvar::dialogues::statistics {

void dlg_SampleSize::FillLists() {
  auto& into = Named<ui::ComboBox>("cboInto");
  FillElementList(into, Worksheet(), kColumns, {.withData = false}, {.addBlank = false});
  FillElementList(into, Worksheet(), kConstants, {.withData = false}, {.addBlank = false});
  // With neither empty columns nor empty constants the list has no first entry to choose.
  if (into.ListCount() > 0) into.SetListIndex(0);
}

void dlg_SampleSize::WireControls() {
  OnClick("optData", [this](int kind) {
    const bool proportions = kind == 1;
    const int lacking = proportions ? kCalcDifference : kCalcRelativeRisk;
    const int instead = proportions ? kCalcRelativeRisk : kCalcDifference;
    // Sample size and power exist for both kinds, so a tick there stays.
    if (Ticked("optFunction", lacking)) Named<ui::OptionButton>("optFunction", instead).SetValue(true);
  });
}

}  // namespace tolvar::dialogues::statistics
