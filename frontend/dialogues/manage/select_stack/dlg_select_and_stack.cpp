#include "frontend/dialogues/manage/select_stack/dlg_select_and_stack.h"

#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "platform/ui/controls_lists.h"

namespace tolvar::dialogues::manage {

dlg_SelectAndStack::dlg_SelectAndStack(DialogueServices& services)
    : ConditionDialogue(kForm, services, [](std::string_view item) { return NameFromListItem(item); }) {}

void dlg_SelectAndStack::WireControls() {
  ConditionDialogue::WireControls();
  auto carryChanged = [this] {
    const std::string carry = Named<ui::ComboBox>("cboCarry").Text();
    Named<ui::ComboBox>("cboCarryInto")
        .SetText(carry.empty() ? std::string()
                               : NextFreeElement(Worksheet(), kColumns, Named<ui::ComboBox>("cboInto").Text()));
  };
  OnClick("cboCarry", carryChanged);
  OnChange("cboCarry", carryChanged);
}

}  // namespace tolvar::dialogues::manage
