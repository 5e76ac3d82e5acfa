#include "frontend/dialogues/manage/calendar/calendar_form.h"

#include "frontend/dialogues/support/model/calendar_days.h"
#include "frontend/dialogues/support/model/new_worksheet_frame.h"

namespace tolvar::dialogues::manage {
namespace {

using ui::ComboStyle;

constexpr std::string_view kMonthTip = " Select the month ";

// The day of the month stops at the month's last day.
std::int32_t CalendarDaysOfMonth(const ControlValues& values) {
  const int month = ui::ChoiceAmong(values, "cboMonth", kMonthItems) + 1;
  return month >= 1 ? DaysInMonth(month) : 0;
}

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
    {.name = "UpDownDay", .kind = kUpDown, .at = {2520, 990, 255, 315}, .range = {1, 31}, .buddy = "txtDayOfMonth"},
    {.name = "lblDayNo", .kind = kLabel, .caption = " Day of the year", .at = {3540, 720, 1500, 255}},
    {.name = "txtDayNumber", .kind = kTextBox, .at = {3600, 990, 660, 315}, .value = "1"},
    {.name = "UpDownDoY", .kind = kUpDown, .at = {4260, 990, 255, 315}, .range = {1, 366}, .buddy = "txtDayNumber"},
};

constexpr std::string_view kKept[] = {"cboMonth1", "cboMonth", "txtDayOfMonth", "txtDayNumber"};
// clang-format on

constexpr FormRule kRules[] = {
    JoinsNoLastDialogues(),
    // Unless the last OK's values came back, the picker starts at the first month of the climatic year.
    SetFromProgramAtOpening<StartMonthItem>(Not(Filled("cboMonth1")), "cboMonth1"),
    SpinUpTo("UpDownDay", CalendarDaysOfMonth),
};

}  // namespace

// The picker builds no command: its OK hands the day number to the dialogue that showed it.
constinit const DialogueForm kCalendarForm = {.name = "dlg_Calendar", .caption = "Pick a date",
                                              .size = {0, 0, 6780, 1980}, .controls = kControls, .kept = kKept, .rules = kRules};

}  // namespace tolvar::dialogues::manage
