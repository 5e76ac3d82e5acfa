#include "frontend/dialogues/manage/join_dates/dlg_join_dates.h"

#include "frontend/dialogues/manage/common/other_worksheet_choice.h"
#include "frontend/dialogues/manage/join_dates/join_dates_command.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::manage {

void dlg_JoinDates::WireControls() {
  OnClick("optWs", [this](int) { WorksheetChanged(); });
  OnClick("chkDate", [this] { DateChanged(); });
  OnClick("cmdBrowse", [this] { Browse(); });
}

// Opening tells nothing yet: the value column is proposed, and a lack of free columns is told
// when the user chooses the worksheet or asks for dates.
void dlg_JoinDates::AfterLoad() { WorksheetChanged(false); }

void dlg_JoinDates::WorksheetChanged(bool tell) {
  const bool other = Ticked("optWs", 1);
  auto& into = Named<ui::ComboBox>("cboInto");
  into.Clear();
  if (other) {
    into.SetText("X1");
  } else {
    FillElementList(into, Worksheet(), kColumns, {.withData = false, .locked = false}, {.selectIndex = 0});
    const std::string column = NextFreeElement(Worksheet(), kColumns);
    into.SetText(column);
    if (column.empty() && tell) ShowBox(std::string(kNotEnoughFreeColumnsMessage));
  }
  DateChanged();
}

void dlg_JoinDates::DateChanged() {
  auto& date = Named<ui::ComboBox>("cboDate");
  if (!Ticked("chkDate")) return;
  date.Clear();
  if (Ticked("optWs", 1)) {
    date.SetText("X2");
    return;
  }
  const std::string into = Named<ui::ComboBox>("cboInto").Text();
  FillElementList(date, Worksheet(), kColumns, {.withData = false, .locked = false, .exclude = into});
  const std::string column = NextFreeElement(Worksheet(), kColumns, into);
  date.SetText(column);
  if (column.empty()) ShowBox(std::string(kNotEnoughFreeColumnsMessage));
}

void dlg_JoinDates::Browse() {
  const std::string path = BrowseForWorksheet(Services(), "Select Worksheet");
  if (path.empty()) return;
  Named<ui::TextBox>("txtWsName").SetText(path);
  if (OtherWorksheetExists(Services(), path)) Named<ui::ComboBox>("cboInto").SetText("");
}

}  // namespace tolvar::dialogues::manage
