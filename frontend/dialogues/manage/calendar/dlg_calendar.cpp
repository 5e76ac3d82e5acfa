#include "frontend/dialogues/manage/calendar/dlg_calendar.h"

#include "frontend/dialogues/support/model/calendar_days.h"
#include "platform/conventions/typed_whole_number.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::manage {

void dlg_Calendar::WireControls() {
  OnClick("cboMonth1", [this] { StartMonthChanged(); });
  OnClick("cboMonth", [this] { DateChanged(); });
  OnChange("txtDayOfMonth", [this] { DateChanged(); });
  OnChange("UpDownDoY", [this] { DayNumberStepped(); });
}

// Until OK the answer is "": Cancel, and closing the window in any other way, give no day
// number, also none from an earlier use.
void dlg_Calendar::FillLists() { gstrDayNumber.clear(); }

void dlg_Calendar::StartMonthChanged() {
  Named<ui::ComboBox>("cboMonth").SetListIndex(Named<ui::ComboBox>("cboMonth1").ListIndex());
  Named<ui::TextBox>("txtDayOfMonth").SetText("1");
  Named<ui::TextBox>("txtDayNumber").SetText("1");
}

void dlg_Calendar::DateChanged() {
  const int month = Named<ui::ComboBox>("cboMonth").ListIndex() + 1;
  const int start = Named<ui::ComboBox>("cboMonth1").ListIndex() + 1;
  if (month < 1 || start < 1) return;
  // A day that is no number (or none) leaves the day number as it stands.
  const std::optional<int> day = conv::TypedWholeNumber(Named<ui::TextBox>("txtDayOfMonth").Text(), 1, 31);
  if (!day) return;
  Named<ui::TextBox>("txtDayNumber").SetText(std::to_string(DayNumberOfDate(start, month, *day)));
}

void dlg_Calendar::DayNumberStepped() {
  const int start = Named<ui::ComboBox>("cboMonth1").ListIndex() + 1;
  if (start < 1) return;
  const MonthDay date = DateOfDayNumber(start, Named<ui::UpDown>("UpDownDoY").Value());
  Named<ui::TextBox>("txtDayOfMonth").SetText(std::to_string(date.day));
  Named<ui::ComboBox>("cboMonth").SetListIndex(date.month - 1);
}

bool dlg_Calendar::CarryOut(Trigger /*trigger*/) {
  gstrDayNumber = Named<ui::TextBox>("txtDayNumber").Text();
  return true;
}

}  // namespace tolvar::dialogues::manage
