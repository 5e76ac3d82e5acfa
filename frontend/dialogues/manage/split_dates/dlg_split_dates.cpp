/*
 * Adds browsing to the table-driven split dialogue: the button wired at start-up runs Browse,
 * which puts the picked path into the name box.
 */
#include "frontend/dialogues/manage/split_dates/dlg_split_dates.h"

#include "frontend/dialogues/support/frame/other_worksheet_choice.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::manage {

void dlg_SplitDates::WireControls() {
  OnClick("cmdBrowse", [this] { Browse(); });
}

void dlg_SplitDates::Browse() {
  const std::string path = BrowseForWorksheet(Services(), "Select Worksheet");
  // An empty path leaves both boxes as they were.
  if (path.empty()) return;
  Named<ui::TextBox>("txtWsName").SetText(path);
  if (OtherWorksheetExists(Services(), path)) Named<ui::TextBox>("txtInto").SetText("");
}

}  // namespace tolvar::dialogues::manage
