/*
 * After loading, holds the columns kept in txtData against the entries of lstData, dropping those
 * no longer listed.
 */
#include "frontend/dialogues/data/sort/dlg_sort.h"

#include "frontend/dialogues/support/frame/list_controls.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::data {

void dlg_Sort::AfterLoad() { RemoveUnknownElements(Named<ui::ListBox>("lstData"), Named<ui::TextBox>("txtData")); }

}  // namespace tolvar::dialogues::data
