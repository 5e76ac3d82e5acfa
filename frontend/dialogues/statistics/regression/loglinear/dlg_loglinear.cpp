/*
 * Clears stale factors after a reset; the check reads the list box, which must hold its items by
 * then.
 */
#include "frontend/dialogues/statistics/regression/loglinear/dlg_loglinear.h"

#include "frontend/dialogues/support/frame/list_controls.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::statistics {

void dlg_LogLinear::AfterReset() {
  RemoveUnknownElements(Named<ui::ListBox>("lstFactor"), Named<ui::TextBox>("txtFactor"));
}

}  // namespace tolvar::dialogues::statistics
