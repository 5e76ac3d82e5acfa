/*
 * Lets Browse fill in the other worksheet's path and, if that file already exists, empties the
 * result columns, without which OK is not available.
 */
#include "frontend/dialogues/manage/shift/dlg_shift.h"

#include "frontend/dialogues/support/frame/other_worksheet_choice.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::manage {

void dlg_Shift::WireControls() {
  OnClick("cmdBrowse", [this] { Browse(); });
}

void dlg_Shift::Browse() {
  const std::string path = BrowseForWorksheet(Services(), "Select New Worksheet");
  // An empty path leaves both boxes untouched.
  if (path.empty()) return;
  Named<ui::TextBox>("txtWorksheetName").SetText(path);
  if (OtherWorksheetExists(Services(), path)) Named<ui::TextBox>("txtInto").SetText("");
}

}  // namespace tolvar::dialogues::manage
