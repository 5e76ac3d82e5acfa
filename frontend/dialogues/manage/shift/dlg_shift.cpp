#include "frontend/dialogues/manage/shift/dlg_shift.h"

#include "frontend/dialogues/manage/common/other_worksheet_choice.h"
#include "frontend/dialogues/manage/shift/shift_command.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::manage {

void dlg_Shift::WireControls() {
  OnChange("txtData", [this] { SuggestIntoColumns(); });
  for (const std::string_view box : {"chkFirst", "chkLast"}) OnClick(box, [this] { SuggestIntoColumns(); });
  OnClick("optWs", [this](int) { SuggestIntoColumns(); });
  OnClick("cmdBrowse", [this] { Browse(); });
}

void dlg_Shift::FillLists() {
  const int start = Services().program.StartMonth();
  const int index = start >= 1 && start <= 12 ? start - 1 : 0;
  Named<ui::ComboBox>("cboOriginalMonth").SetListIndex(index);
  Named<ui::ComboBox>("cboStartMonth").SetListIndex((index + 6) % 12);
}

void dlg_Shift::SuggestIntoColumns() {
  auto& into = Named<ui::TextBox>("txtInto");
  const std::int32_t n =
      ShiftResultColumns(CountElements(Named<ui::TextBox>("txtData").Text()), Ticked("chkFirst"), Ticked("chkLast"));
  if (n < 0) {
    into.SetText("");
  } else if (Ticked("optWs", 1)) {
    into.SetText(n > 0 ? "X1-X" + std::to_string(n) : std::string());
  } else {
    into.SetText(FreeElementList(Worksheet(), kColumns, n));
  }
}

void dlg_Shift::Browse() {
  const std::string path = BrowseForWorksheet(Services(), "Select New Worksheet");
  if (path.empty()) return;
  Named<ui::TextBox>("txtWorksheetName").SetText(path);
  if (OtherWorksheetExists(Services(), path)) Named<ui::TextBox>("txtInto").SetText("");
}

}  // namespace tolvar::dialogues::manage
