#include "frontend/dialogues/manage/calendar/dlg_calendar.h"

#include "frontend/dialogues/manage/calendar/calendar_days.h"
#include "frontend/dialogues/manage/common/new_worksheet_frame.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "platform/conventions/typed_whole_number.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::manage {
namespace {

using ui::ComboStyle;

constexpr std::string_view kMonthTip = " Select the month ";

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblMonth1", .kind = kLabel, .caption = "The first month in the worksheet is", .at = {120, 180, 3300, 255},
     .toolTip = "Use Climatic Options to change this"},
    {.name = "cboMonth1", .kind = kComboBox, .at = {3480, 150, 1560, 315}, .items = kMonthItems,
     .comboStyle = ComboStyle::DropDownList, .toolTip = kMonthTip},
    {.name = "lblMonth", .kind = kLabel, .caption = "Month", .at = {120, 720, 1500, 255}},
    {.name = "cboMonth", .kind = kComboBox, .at = {120, 990, 1560, 315}, .items = kMonthItems,
     .comboStyle = ComboStyle::DropDownList, .toolTip = kMonthTip},
    {.name = "lblDayOfMonth", .kind = kLabel, .caption = "Day of the month", .at = {1860, 720, 1620, 255}},
    {.name = "txtDayOfMonth", .kind = kTextBox, .at = {1860, 990, 660, 315}, .value = "1",
     .toolTip = " Select the day of the month "},
    {.name = "UpDownDay", .kind = kUpDown, .at = {2520, 990, 255, 315}},
    {.name = "lblDayNo", .kind = kLabel, .caption = " Day of the year", .at = {3540, 720, 1500, 255}},
    {.name = "txtDayNumber", .kind = kTextBox, .at = {3600, 990, 660, 315}, .value = "1"},
    {.name = "UpDownDoY", .kind = kUpDown, .at = {4260, 990, 255, 315}},
};

constexpr std::string_view kKept[] = {"cboMonth1", "cboMonth", "txtDayOfMonth", "txtDayNumber"};
// clang-format on

constexpr std::int32_t kHelpContents = 0;

}  // namespace

constinit const DialogueForm dlg_Calendar::kForm = {
    "dlg_Calendar", "Pick a date", kHelpContents, {0, 0, 6780, 1980}, kControls, kKept};

void dlg_Calendar::WireControls() {
  auto& day = Named<ui::UpDown>("UpDownDay");
  day.SetMin(1);
  day.SetMax(31);
  day.SetBuddy(&Named<ui::TextBox>("txtDayOfMonth"));
  auto& dayOfYear = Named<ui::UpDown>("UpDownDoY");
  dayOfYear.SetMin(1);
  dayOfYear.SetMax(366);
  dayOfYear.SetBuddy(&Named<ui::TextBox>("txtDayNumber"));

  OnClick("cboMonth1", [this] { StartMonthChanged(); });
  OnClick("cboMonth", [this] { DateChanged(); });
  OnChange("txtDayOfMonth", [this] { DateChanged(); });
  OnChange("UpDownDoY", [this] { DayNumberStepped(); });
}

void dlg_Calendar::FillLists() {
  // Until OK the answer is "": Cancel, and closing the window in any other way, give no day
  // number, also none from an earlier use.
  gstrDayNumber.clear();
  const int start = Services().program.StartMonth();
  Named<ui::ComboBox>("cboMonth1").SetListIndex(start >= 1 && start <= 12 ? start - 1 : 0);
  Named<ui::TextBox>("txtDayNumber").SetText("1");
}

void dlg_Calendar::StartMonthChanged() {
  Named<ui::ComboBox>("cboMonth").SetListIndex(Named<ui::ComboBox>("cboMonth1").ListIndex());
  Named<ui::TextBox>("txtDayOfMonth").SetText("1");
  Named<ui::TextBox>("txtDayNumber").SetText("1");
}

void dlg_Calendar::DateChanged() {
  const int month = Named<ui::ComboBox>("cboMonth").ListIndex() + 1;
  const int start = Named<ui::ComboBox>("cboMonth1").ListIndex() + 1;
  if (month < 1 || start < 1) return;
  Named<ui::UpDown>("UpDownDay").SetMax(DaysInMonth(month));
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

bool dlg_Calendar::CarryOut() {
  gstrDayNumber = Named<ui::TextBox>("txtDayNumber").Text();
  return true;
}

CommandOutcome dlg_Calendar::BuildCommand(const ControlValues& /*values*/, const WorksheetView& /*worksheet*/) const {
  return {};  // the picker sends nothing (CarryOut)
}

}  // namespace tolvar::dialogues::manage
