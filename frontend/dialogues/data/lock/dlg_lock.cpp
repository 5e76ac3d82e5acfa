/*
 * Keeps the candidate list in step with the lock choice and the reserve box: the load and all
 * three controls run one routine, which empties the typed columns before it refills the list.
 */
#include "frontend/dialogues/data/lock/dlg_lock.h"

#include "frontend/dialogues/support/frame/list_controls.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::data {

void dlg_Lock::WireControls() {
  for (const std::string_view name : {"optLock", "optUnlock", "chkReserve"})
    OnClick(name, [this] { ListCandidateColumns(); });
}

void dlg_Lock::ListCandidateColumns() {
  Named<ui::TextBox>("txtData").SetText("");
  auto& list = Named<ui::ListBox>("lstData");
  list.Clear();
  FillElementList(list, Worksheet(), kColumns, {.withData = !Ticked("chkReserve"), .locked = Ticked("optUnlock")});
}

}  // namespace tolvar::dialogues::data
