/*
 * Each colour and pattern list opens on the item whose position equals its graph setting; a
 * setting outside the list, such as 17 in the 17-item fill list, selects nothing (-1).
 */
#include "frontend/dialogues/graphics/histogram/dlg_histogram.h"

#include "frontend/dialogues/support/frame/program_context.h"
#include "platform/ui/controls_lists.h"

namespace tolvar::dialogues::graphics {

void dlg_Histogram::FillLists() {
  const config::GraphTableSettings settings = Services().program.GraphTableSettings();
  for (const SettingList& shown : kHistogramSettingLists) {
    auto& list = Named<ui::ComboBox>(shown.list);
    const int setting = settings[shown.setting];
    list.SetListIndex(setting >= 0 && setting < list.ListCount() ? setting : -1);
  }
}

}  // namespace tolvar::dialogues::graphics
