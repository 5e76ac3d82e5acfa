#include "frontend/dialogues/manage/check_duplication/dlg_check_duplicates.h"

#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::manage {

void dlg_CheckDuplicates::WireControls() {
  // As many free columns as columns to check, then what the Into list has chosen.
  OnChange("txtData", [this] {
    auto& into = Named<ui::TextBox>("txtInto");
    into.SetText(FreeElementList(Worksheet(), kColumns, CountElements(Named<ui::TextBox>("txtData").Text())));
    AddSelectionToTextBox(Named<ui::ListBox>("lstInto"), into);
  });
}

}  // namespace tolvar::dialogues::manage
