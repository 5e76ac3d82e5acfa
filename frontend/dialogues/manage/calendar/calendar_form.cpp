#include "frontend/dialogues/manage/calendar/calendar_form.h"

#include "frontend/dialogues/support/model/calendar_days.h"
#include "frontend/dialogues/support/model/new_worksheet_frame.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/typed_whole_number.h"

namespace tolvar::dialogues::manage {
namespace {

using ui::ComboStyle;

constexpr std::string_view kMonthTip = " Select the month ";

int MonthOf(const ControlValues& values, std::string_view box) { return ui::ChoiceAmong(values, box, kMonthItems) + 1; }
std::string MonthItem(int month) {
  std::string_view items = kMonthItems;
  for (int k = 1; k < month; ++k) items.remove_prefix(items.find('|') + 1);
  return std::string(items.substr(0, items.find('|')));
}

// The day of the month stops at the month's last day.
std::int32_t CalendarDaysOfMonth(const ControlValues& values) {
  const int month = MonthOf(values, "cboMonth");
  return month >= 1 ? DaysInMonth(month) : 0;
}

// The day of the month the box holds, when its month has it.
std::optional<int> DayOfMonth(const ControlValues& values) {
  const int month = MonthOf(values, "cboMonth");
  if (month < 1) return std::nullopt;
  return conv::TypedWholeNumber(values.Text("txtDayOfMonth"), 1, DaysInMonth(month), {.refuseFractions = true});
}
// The day number the box holds, from 1 to 366.
std::optional<int> DayNumber(const ControlValues& values) {
  return conv::TypedWholeNumber(values.Text("txtDayNumber"), 1, 366, {.refuseFractions = true});
}

// Each side follows the other: a date its month has gives its day number, a day number its date;
// while the side typed is not valid (31 April, day 400), the other side shows nothing.
std::optional<std::string> DayNumberOfTheDate(const ControlValues& values) {
  const int start = MonthOf(values, "cboMonth1");
  if (start < 1) return std::nullopt;
  const std::optional<int> day = DayOfMonth(values);
  return day ? std::to_string(DayNumberOfDate(start, MonthOf(values, "cboMonth"), *day)) : std::string();
}
// A part of the date of the day number ("" while the number is not valid).
std::optional<std::string> PartOfTheDayNumbersDate(const ControlValues& values, std::string (*part)(const MonthDay&)) {
  const int start = MonthOf(values, "cboMonth1");
  if (start < 1) return std::nullopt;
  const std::optional<int> number = DayNumber(values);
  return number ? part(DateOfDayNumber(start, *number)) : std::string();
}
std::optional<std::string> MonthOfTheDayNumber(const ControlValues& values) {
  return PartOfTheDayNumbersDate(values, [](const MonthDay& date) { return MonthItem(date.month); });
}
std::optional<std::string> DayOfTheDayNumber(const ControlValues& values) {
  return PartOfTheDayNumbersDate(values, [](const MonthDay& date) { return std::to_string(date.day); });
}
// A new first month starts the date again at its first day.
std::optional<std::string> TheFirstMonth(const ControlValues& values) {
  const int start = MonthOf(values, "cboMonth1");
  return start < 1 ? std::nullopt : std::optional<std::string>(MonthItem(start));
}
std::optional<std::string> TheFirstDay(const ControlValues& /*values*/) { return "1"; }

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
     .toolTip = " Select the day of the month ", .number = OwnNumberRule()},
    {.name = "UpDownDay", .kind = kUpDown, .at = {2520, 990, 255, 315}, .range = {1, 31}, .buddy = "txtDayOfMonth"},
    {.name = "lblDayNo", .kind = kLabel, .caption = " Day of the year", .at = {3540, 720, 1500, 255}},
    {.name = "txtDayNumber", .kind = kTextBox, .at = {3600, 990, 660, 315}, .value = "1",
     .number = ReadWhole("The day of the year", 1, 366).AsTyped()},
    {.name = "UpDownDoY", .kind = kUpDown, .at = {4260, 990, 255, 315}, .range = {1, 366}, .buddy = "txtDayNumber"},
};

constexpr std::string_view kKept[] = {"cboMonth1", "cboMonth", "txtDayOfMonth", "txtDayNumber"};
// clang-format on

constexpr FormRule kRules[] = {
    JoinsNoLastDialogues(),
    AnswersItsCaller(),
    // Unless the last OK's values came back, the picker starts at the first month of the climatic year.
    SetFromProgramAtOpening<StartMonthItem>(Not(Filled("cboMonth1")), "cboMonth1"),
    SpinUpTo("UpDownDay", CalendarDaysOfMonth),
    DeriveOnChange("cboMonth", "cboMonth1", TheFirstMonth),
    DeriveOnChange("txtDayOfMonth", "cboMonth1", TheFirstDay),
    DeriveOnChange("txtDayNumber", "cboMonth1", TheFirstDay),
    DeriveOnChange("txtDayNumber", "cboMonth|txtDayOfMonth", DayNumberOfTheDate),
    DeriveOnChange("cboMonth", "txtDayNumber", MonthOfTheDayNumber),
    DeriveOnChange("txtDayOfMonth", "txtDayNumber", DayOfTheDayNumber),
};

}  // namespace

CommandOutcome CalendarDateCheck(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const int month = MonthOf(v, "cboMonth");
  if (month >= 1 && !DayOfMonth(v)) {
    const std::string& day = v.Text("txtDayOfMonth");
    const std::string message = conv::TypedWholeNumber(day, 1, 31, {.refuseFractions = true})
                                    ? MonthItem(month) + " has no day " + std::string(conv::TrimBlanks(day))
                                    : "The day of the month must be a whole number from 1 to " +
                                          std::to_string(DaysInMonth(month));
    return CommandOutcome::Refuse(message).FocusOn("txtDayOfMonth");
  }
  if (!DayNumber(v))
    return CommandOutcome::Refuse("The day of the year must be a whole number from 1 to 366").FocusOn("txtDayNumber");
  return CommandOutcome::InWindowsOnly().Answer(v.Text("txtDayNumber"));
}

// The picker sends no command: its OK checks the date and hands the day number, as typed, to the
// dialogue that showed it (AnswersItsCaller).
constinit const DialogueForm kCalendarForm = {.name = "dlg_Calendar", .caption = "Pick a date",
                                              .size = {0, 0, 6780, 1980}, .controls = kControls, .kept = kKept,
                                              .rules = kRules, .build = CalendarDateCheck};

}  // namespace tolvar::dialogues::manage
