/*
 * Keeps the proposed group and level columns in step while the user edits. A change of txtData
 * writes txtInto afresh; that, or a pick from lstInto, then leads to GroupColumnsChanged, which
 * refills the level list and rewrites txtLevelsInto, replacing what was typed there.
 */
#include "frontend/dialogues/manage/grouping/dlg_group.h"

#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::manage {

void dlg_Group::WireControls() {
  OnChange("txtData", [this] {
    Named<ui::TextBox>("txtInto").SetText(
        FreeElementList(Worksheet(), kColumns, CountElements(Named<ui::TextBox>("txtData").Text())));
    GroupColumnsChanged();
  });
  auto pickGroups = [this] {
    AddSelectionToTextBox(Named<ui::ListBox>("lstInto"), Named<ui::TextBox>("txtInto"));
    GroupColumnsChanged();
  };
  OnClick("cmdInto", pickGroups);
  OnDblClick("lstInto", pickGroups);
}

// The level columns are free columns other than the group columns.
void dlg_Group::GroupColumnsChanged() {
  const std::string groups = Named<ui::TextBox>("txtInto").Text();
  FillElementList(Named<ui::ListBox>("lstLevelsInto"), Worksheet(), kColumns,
                  {.withData = false, .locked = false, .exclude = groups}, {.clearFirst = true});
  // With X10 and X11 as groups, two other free columns are proposed; both are still free
  // themselves, hence the exclusion.
  Named<ui::TextBox>("txtLevelsInto").SetText(FreeElementList(Worksheet(), kColumns, CountElements(groups), groups));
}

}  // namespace tolvar::dialogues::manage
