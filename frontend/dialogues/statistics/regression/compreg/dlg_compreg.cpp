/*
 * Both overrides only set controls: AfterLoad picks the response in its list, and CarryOut clears
 * boxes before BuildOutcome makes the command that Send takes.
 */
#include "frontend/dialogues/statistics/regression/compreg/dlg_compreg.h"

#include <string>
#include <vector>

#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"

namespace tolvar::dialogues::statistics {

void dlg_Compreg::AfterLoad() {
  const std::int32_t response = WsGetCValue(Worksheet());
  if (response == 0) return;
  auto& box = Named<ui::ComboBox>("cboYvar");
  const std::vector<std::string> items = GetListItems(box);
  const std::int32_t index = FindListIndexOfElement(items, response);
  // A response missing from the list gives a negative index, and the box is then left as it was.
  if (index >= 0) box.SetListIndex(index);
}

bool dlg_Compreg::CarryOut(Trigger /*trigger*/) {
  // Must precede BuildOutcome, so that the outcome comes from the cleared boxes; box 0 keeps its
  // tick.
  if (ElementNumber(Named<ui::ComboBox>("cboBy").Text()) <= 0)
    for (int model = 1; model < 4; ++model) Named<ui::CheckBox>("chkSummary", model).SetValue(0);
  return Send(BuildOutcome());
}

}  // namespace tolvar::dialogues::statistics
