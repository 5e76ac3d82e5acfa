/*
 * Fills the element list from the worksheet through one function, called when a kind is clicked
 * and once at load for the kind already ticked.
 */
#include "frontend/dialogues/data/remove/dlg_remove.h"

#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_lists.h"

namespace tolvar::dialogues::data {

void dlg_Remove::WireControls() {
  OnClick("optType", [this](int kind) { ListElementsOfKind(kind); });
}

void dlg_Remove::AfterLoad() {
  // The kind is kept between openings, so the one ticked here need not be data columns.
  for (int kind = kStrings; kind <= kColumns; ++kind)
    if (Ticked("optType", kind)) ListElementsOfKind(kind);
  NamedControl("chkvc").SetEnabled(WsGetElementsInUse(Worksheet(), kMatrix) >= 1);
}

void dlg_Remove::ListElementsOfKind(int kind) {
  auto& list = Named<ui::ListBox>("lstData");
  list.Clear();
  FillElementList(list, Worksheet(), kind, {.withData = true});
}

}  // namespace tolvar::dialogues::data
