#include "frontend/dialogues/manage/add_factor/dlg_make.h"

#include "frontend/dialogues/manage/add_factor/make_command.h"
#include "frontend/dialogues/manage/common/new_worksheet_frame.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::manage {

void dlg_Make::WireControls() {
  OnClick("optMethod", [this](int) { PeriodChosen(); });
  OnClick("optPeriod", [this](int) { PeriodChosen(); });
  OnClick("chkLabel", [this] { LabelChanged(); });
}

void dlg_Make::FillLists() {
  auto& into = Named<ui::ComboBox>("cboInto");
  const std::string proposed = into.Text();
  into.Clear();
  into.AddItem("'Month'");
  FillElementList(into, Worksheet(), kColumns, {.withData = false, .locked = false});
  into.SetText(proposed);
  Named<ui::ComboBox>("cboMonths").SetListIndex(0);
}

void dlg_Make::PeriodChosen() {
  // Years are for a column of dates only.
  if (!Ticked("optMethod", 1) && Ticked("optPeriod", 6)) Named<ui::OptionButton>("optPeriod", 0).SetValue(true);
  const int b = ChosenPeriod(CurrentValues());
  if (b < 4 || b == 6) LabelChanged();
  Named<ui::ComboBox>("cboInto").SetText(std::string(kPeriodColumns[static_cast<std::size_t>(b)]));
  Named<ui::UpDown>("UpDown8").SetMax(kPeriodCounts[static_cast<std::size_t>(b)]);
  Named<ui::TextBox>("txtPeriod").SetText(std::to_string(kPeriodCounts[static_cast<std::size_t>(b)]));
}

void dlg_Make::LabelChanged() {
  auto& label = Named<ui::ComboBox>("cboLabel");
  auto& message = Named<ui::Label>("LblLabel");
  if (!Ticked("chkLabel")) {
    message.SetVisible(false);
    label.SetText("");
    return;
  }
  label.SetText(FreeElementList(Worksheet(), kLabelColumns, 1));
  if (!label.Text().empty()) {
    message.SetVisible(false);
    return;
  }
  message.SetCaption(std::string(WsGetElementCapacity(Worksheet(), kLabelColumns) != 0 ? kAllLabelColumnsUsedMessage
                                                                                          : kNoLabelColumnsMessage));
  message.SetVisible(true);
}

}  // namespace tolvar::dialogues::manage
