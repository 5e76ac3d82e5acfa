#include "frontend/dialogues/manage/split_dates/dlg_split_dates.h"

#include "frontend/dialogues/manage/common/other_worksheet_choice.h"
#include "frontend/dialogues/manage/split_dates/split_dates_command.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::manage {

void dlg_SplitDates::WireControls() {
  OnClick("cboValues", [this] { ValuesChanged(); });
  OnChange("cboValues", [this] { ValuesChanged(); });
  for (const std::string_view box : {"txtColumns", "cboMonth"}) OnChange(box, [this] { SuggestIntoColumns(); });
  OnClick("cboMonth", [this] { SuggestIntoColumns(); });
  OnClick("optWs", [this](int) { WorksheetChanged(); });
  OnClick("cmdBrowse", [this] { Browse(); });
}

void dlg_SplitDates::FillLists() {
  const int start = Services().program.StartMonth();
  Named<ui::ComboBox>("cboMonth").SetListIndex(start >= 1 && start <= 12 ? start - 1 : 0);
}

void dlg_SplitDates::AfterLoad() {
  ValuesChanged();
  WorksheetChanged();
}

void dlg_SplitDates::ValuesChanged() {
  SuggestIntoColumns();
  auto& dates = Named<ui::ComboBox>("cboDate");
  const std::string chosen = dates.Text();
  dates.Clear();
  const std::string values = ElementFromListItem(Named<ui::ComboBox>("cboValues").Text());
  FillElementList(dates, Worksheet(), kColumns, {.withData = true, .exclude = values});
  if (ElementFromListItem(chosen) != values) dates.SetText(chosen);
}

void dlg_SplitDates::WorksheetChanged() {
  const bool other = Ticked("optWs", 1);
  auto& into = Named<ui::ListBox>("lstInto");
  into.Clear();
  if (!other) FillElementList(into, Worksheet(), kColumns, {.withData = false, .locked = false});
  SuggestIntoColumns();
}

void dlg_SplitDates::SuggestIntoColumns() {
  auto& into = Named<ui::TextBox>("txtInto");
  const std::int32_t column = ElementNumber(ElementFromListItem(Named<ui::ComboBox>("cboValues").Text()));
  const std::int32_t length = column > 0 ? WsGetElementLength(Worksheet(), kColumns, column) : 0;
  const std::int32_t count = SplitColumnCount(Named<ui::TextBox>("txtColumns").Text(), length);
  if (count == 0) {
    into.SetText("");
  } else if (Ticked("optWs", 1)) {
    into.SetText("X1-X" + std::to_string(count));
  } else {
    into.SetText(FreeElementList(Worksheet(), kColumns, count));
  }
}

void dlg_SplitDates::Browse() {
  const std::string path = BrowseForWorksheet(Services(), "Select Worksheet");
  if (path.empty()) return;
  Named<ui::TextBox>("txtWsName").SetText(path);
  if (OtherWorksheetExists(Services(), path)) Named<ui::TextBox>("txtInto").SetText("");
}

}  // namespace tolvar::dialogues::manage
