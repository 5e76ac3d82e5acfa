#include "frontend/dialogues/manage/join_dates/dlg_join_dates.h"

#include "frontend/dialogues/manage/common/other_worksheet_choice.h"
#include "frontend/dialogues/manage/join_dates/join_dates_command.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::manage {
namespace {

using ui::MultiSelect;

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblDatAvailable", .kind = kLabel, .caption = "Year columns to join", .at = {120, 120, 2400, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 400, 2400, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {2580, 400, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 780, 2400, 2100}, .select = MultiSelect::Extended},
    {.name = "Label1", .kind = kLabel, .index = 1, .caption = "Save joined values into", .at = {3120, 120, 2400, 255}},
    {.name = "cboInto", .kind = kComboBox, .at = {3120, 400, 1560, 315}},
    {.name = "chkDate", .kind = kCheckBox, .caption = "Save dates into", .at = {3120, 840, 2040, 285}},
    {.name = "cboDate", .kind = kComboBox, .at = {3120, 1170, 1560, 315}, .visible = false},
    {.name = "Label2", .kind = kLabel, .caption = "Starting date", .at = {3120, 1620, 1740, 255}},
    {.name = "dtFrom", .kind = ui::ControlKind::DatePicker, .at = {3120, 1900, 1740, 315}, .value = "2000-01-01",
     .toolTip = "Enter a date by modifying the displayed date or using the drop-down calendar"},

    {.name = "fraWs", .kind = kFrame, .caption = "Worksheet", .at = {120, 3060, 5700, 1500}},
    {.name = "optWs", .kind = kOptionButton, .index = 0, .caption = "Current", .at = {120, 270, 1500, 285}, .in = "fraWs",
     .value = "1"},
    {.name = "optWs", .kind = kOptionButton, .index = 1, .caption = "Other", .at = {120, 600, 1500, 285}, .in = "fraWs",
     .toolTip = "The summary can be written directly to a new worksheet"},
    {.name = "txtWsName", .kind = kTextBox, .at = {1680, 570, 2640, 315}, .in = "fraWs", .visible = false,
     .toolTip = "Ensure it is a NEW worksheet. The summary is written to X1 ... and will overwrite any existing contents"},
    {.name = "cmdBrowse", .kind = kCommandButton, .caption = "Browse", .at = {4440, 555, 1095, 345}, .in = "fraWs",
     .visible = false},
    {.name = "lblColumns", .kind = kLabel, .caption = "Number of columns in new worksheet", .at = {120, 1020, 3000, 255},
     .in = "fraWs", .visible = false},
    {.name = "txtColumns", .kind = kTextBox, .at = {3180, 990, 660, 315}, .in = "fraWs", .value = "5", .visible = false},
    {.name = "updColumns", .kind = kUpDown, .at = {3840, 990, 255, 315}, .in = "fraWs", .visible = false},
};

constexpr std::string_view kKept[] = {"txtData", "dtFrom", "optWs", "chkDate"};
// clang-format on

constexpr std::int32_t kHelpContents = 0;

}  // namespace

constinit const DialogueForm dlg_JoinDates::kForm = {
    "dlg_JoinDates", "Join data from individual years", kHelpContents, {0, 0, 7440, 5040}, kControls, kKept};

void dlg_JoinDates::WireControls() {
  auto& columns = Named<ui::UpDown>("updColumns");
  columns.SetMin(1);
  columns.SetMax(127);
  columns.SetBuddy(&Named<ui::TextBox>("txtColumns"));
  OkWhileFilled({"txtData", "cboInto"});
  PickInto("txtData", "lstData", "cmdData");
  OnClick("optWs", [this](int) { WorksheetChanged(); });
  OnClick("chkDate", [this] { DateChanged(); });
  OnClick("cmdBrowse", [this] { Browse(); });
}

void dlg_JoinDates::FillLists() {
  auto& data = Named<ui::ListBox>("lstData");
  data.Clear();
  FillElementList(data, Worksheet(), kColumns, {.withData = true});
  auto& into = Named<ui::ComboBox>("cboInto");
  into.Clear();
  FillElementList(into, Worksheet(), kColumns, {.withData = false, .locked = false}, {.selectIndex = 0});
}

// Opening tells nothing yet: the value column is proposed, and a lack of free columns is told
// when the user chooses the worksheet or asks for dates.
void dlg_JoinDates::AfterLoad() { WorksheetChanged(false); }

void dlg_JoinDates::WorksheetChanged(bool tell) {
  const bool other = Ticked("optWs", 1);
  SetControlsVisible(other, {&NamedControl("cmdBrowse"), &NamedControl("txtWsName"), &NamedControl("lblColumns"),
                             &NamedControl("txtColumns"), &NamedControl("updColumns")});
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
  date.SetVisible(Ticked("chkDate"));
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

bool dlg_JoinDates::CarryOut() {
  if (Ticked("optWs", 1) && !MayWriteInto(Services(), Named<ui::TextBox>("txtWsName").Text(), Caption())) return false;
  return Dialogue::CarryOut();
}

CommandOutcome dlg_JoinDates::BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const {
  return JoinDatesCommand(values, worksheet, FilesOf(Services()));
}

}  // namespace tolvar::dialogues::manage
