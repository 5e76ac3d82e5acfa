/*
 * Fills the name box from whichever column input the user touches. The combo box overwrites the
 * name each time, while the column list fills it only when it is empty, so the two handlers share
 * txtName as their one state. Loading runs both, combo box first, so a named column chosen there
 * wins over the list.
 */
#include "frontend/dialogues/data/names/dlg_names.h"

#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::data {

void dlg_Names::WireControls() {
  OnClick("cboData", [this] { cboData_Click(); });
  OnChange("cboData", [this] { cboData_Click(); });
  OnChange("txtData", [this] { txtData_Change(); });
}

void dlg_Names::AfterLoad() {
  cboData_Click();
  txtData_Change();
}

// X3(Height) gives Height.
void dlg_Names::cboData_Click() {
  const std::string item = NameFromListItem(Named<ui::ComboBox>("cboData").Text());
  Named<ui::TextBox>("txtName").SetText(item.starts_with('\'') ? RemoveQuotes(item) : "");
}

void dlg_Names::txtData_Change() {
  auto& name = Named<ui::TextBox>("txtName");
  // A name already in the box stays, typed or proposed, so editing X1-X3 into X2-X3 does not
  // replace it.
  if (!name.Text().empty()) return;
  std::int32_t position = 1;
  ElementCursor cursor;
  const std::string first = NextElementName(Named<ui::TextBox>("txtData").Text(), position, cursor);
  const std::int32_t number = ElementNumber(first);
  if (number > 0) name.SetText(WsGetColumnName(Worksheet(), number));
}

}  // namespace tolvar::dialogues::data
