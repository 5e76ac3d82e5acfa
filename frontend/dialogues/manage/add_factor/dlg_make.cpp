/*
 * Answers clicks on the method, the period and the label box. A click on a method or period first
 * settles which period stands, then writes that period's column and count from the tables in
 * make_command.h. For a period that can have labels it also brings the label message up to date,
 * which is all that a click on the label box does.
 */
#include "frontend/dialogues/manage/add_factor/dlg_make.h"

#include "frontend/dialogues/manage/add_factor/make_command.h"
#include "frontend/dialogues/support/model/new_worksheet_frame.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::manage {

void dlg_Make::WireControls() {
  OnClick("optMethod", [this](int) { PeriodChosen(); });
  OnClick("optPeriod", [this](int) { PeriodChosen(); });
  OnClick("chkLabel", [this] { LabelChanged(); });
}

void dlg_Make::PeriodChosen() {
  // Years are for a column of dates only.
  if (!Ticked("optMethod", 1) && Ticked("optPeriod", 6)) Named<ui::OptionButton>("optPeriod", 0).SetValue(true);
  // Read after the switch away from Years, so the boxes below get 'Month' and 12, not 'Year' and
  // 0.
  const int b = ChosenPeriod(CurrentValues());
  if (b < 4 || b == 6) LabelChanged();
  // Both boxes are overwritten whatever they held, so a column or count typed before the period is
  // chosen is lost.
  Named<ui::ComboBox>("cboInto").SetText(std::string(kPeriodColumns[static_cast<std::size_t>(b)]));
  Named<ui::TextBox>("txtPeriod").SetText(std::to_string(kPeriodCounts[static_cast<std::size_t>(b)]));
}

// The rules have proposed the label column (MakeLabelColumn); without one the message says why.
void dlg_Make::LabelChanged() {
  auto& message = Named<ui::Label>("LblLabel");
  if (!Ticked("chkLabel") || !Named<ui::ComboBox>("cboLabel").Text().empty()) {
    message.SetVisible(false);
    return;
  }
  // A capacity other than zero means the worksheet has label columns, so none being proposed means
  // they are all in use.
  message.SetCaption(std::string(WsGetElementCapacity(Worksheet(), kLabelColumns) != 0 ? kAllLabelColumnsUsedMessage
                                                                                          : kNoLabelColumnsMessage));
  message.SetVisible(true);
}

}  // namespace tolvar::dialogues::manage
