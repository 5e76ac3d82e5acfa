#include "frontend/dialogues/manage/join_dates/dlg_join_dates.h"

#include "frontend/dialogues/support/frame/other_worksheet_choice.h"
#include "frontend/dialogues/manage/join_dates/join_dates_command.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::manage {

void dlg_JoinDates::WireControls() {
  // The rules have proposed the columns by then.
  OnClick("optWs", [this] {
    if (!Ticked("optWs", 1) && Named<ui::ComboBox>("cboInto").Text().empty())
      ShowBox(std::string(kNotEnoughFreeColumnsMessage));
    TellWhenNoDateColumn();
  });
  OnClick("chkDate", [this] { TellWhenNoDateColumn(); });
  OnClick("cmdBrowse", [this] { Browse(); });
}

// Opening tells only of a lack of a column for the dates; one for the values is told when the
// user chooses the worksheet.
void dlg_JoinDates::AfterLoad() { TellWhenNoDateColumn(); }

void dlg_JoinDates::TellWhenNoDateColumn() {
  if (Ticked("chkDate") && !Ticked("optWs", 1) && Named<ui::ComboBox>("cboDate").Text().empty())
    ShowBox(std::string(kNotEnoughFreeColumnsMessage));
}

void dlg_JoinDates::Browse() {
  const std::string path = BrowseForWorksheet(Services(), "Select Worksheet");
  if (path.empty()) return;
  Named<ui::TextBox>("txtWsName").SetText(path);
  if (OtherWorksheetExists(Services(), path)) Named<ui::ComboBox>("cboInto").SetText("");
}

}  // namespace tolvar::dialogues::manage
