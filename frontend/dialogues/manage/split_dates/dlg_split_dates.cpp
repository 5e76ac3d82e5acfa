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
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::manage {
namespace {

using ui::ComboStyle;
using ui::MultiSelect;

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblDatavailable", .kind = kLabel, .caption = "Column to be split", .at = {120, 150, 2520, 255}},
    {.name = "cboValues", .kind = kComboBox, .at = {2700, 120, 1560, 315}},
    {.name = "lblUsing", .kind = kLabel, .caption = "Date column", .at = {120, 570, 2520, 255}},
    {.name = "cboDate", .kind = kComboBox, .at = {2700, 540, 1560, 315}},
    {.name = "lblMonth", .kind = kLabel, .caption = "Starting Month:", .at = {4080, 150, 1380, 255}, .visible = false},
    {.name = "cboMonth", .kind = kComboBox, .at = {4080, 420, 1560, 315}, .visible = false, .items = kMonthItems,
     .comboStyle = ComboStyle::DropDownList},
    {.name = "Label2", .kind = kLabel, .caption = "Number of output columns", .at = {120, 990, 2520, 255}},
    {.name = "txtColumns", .kind = kTextBox, .at = {2700, 960, 660, 315}},
    {.name = "Label1", .kind = kLabel, .index = 1, .caption = "Into", .at = {120, 1410, 1800, 255}},
    {.name = "txtInto", .kind = kTextBox, .at = {120, 1680, 2400, 315}},
    {.name = "cmdInto", .kind = kCommandButton, .caption = "<", .at = {2580, 1680, 315, 315}},
    {.name = "lstInto", .kind = kListBox, .at = {120, 2040, 2400, 1500}, .select = MultiSelect::Extended},

    {.name = "fraWs", .kind = kFrame, .caption = "Worksheet", .at = {3120, 1380, 2640, 2160}},
    {.name = "optWs", .kind = kOptionButton, .index = 0, .caption = "Current", .at = {120, 270, 1800, 285}, .in = "fraWs",
     .value = "1"},
    {.name = "optWs", .kind = kOptionButton, .index = 1, .caption = "Other", .at = {120, 600, 1800, 285}, .in = "fraWs",
     .toolTip = "The summary can be written directly to a new worksheet"},
    {.name = "txtWsName", .kind = kTextBox, .at = {120, 960, 2400, 315}, .in = "fraWs", .visible = false,
     .toolTip = "Ensure it is a NEW worksheet. The summary is written to X1 ... and will overwrite any existing contents"},
    {.name = "cmdBrowse", .kind = kCommandButton, .caption = "Browse", .at = {120, 1380, 1095, 345}, .in = "fraWs",
     .visible = false},
};

constexpr std::string_view kKept[] = {"cboValues", "cboDate", "optWs", "cboMonth"};
// clang-format on

constexpr std::int32_t kHelpContents = 0;

}  // namespace

constinit const DialogueForm dlg_SplitDates::kForm = {
    "dlg_SplitDates", "Split data into individual years", kHelpContents, {0, 0, 7320, 4140}, kControls, kKept};

void dlg_SplitDates::WireControls() {
  OkWhileFilled({"txtInto", "cboDate", "cboValues"});
  PickInto("txtInto", "lstInto", "cmdInto");
  OnClick("cboValues", [this] { ValuesChanged(); });
  OnChange("cboValues", [this] { ValuesChanged(); });
  for (const std::string_view box : {"txtColumns", "cboMonth"}) OnChange(box, [this] { SuggestIntoColumns(); });
  OnClick("cboMonth", [this] { SuggestIntoColumns(); });
  OnClick("optWs", [this](int) { WorksheetChanged(); });
  OnClick("cmdBrowse", [this] { Browse(); });
}

void dlg_SplitDates::FillLists() {
  auto& values = Named<ui::ComboBox>("cboValues");
  values.Clear();
  FillElementList(values, Worksheet(), kColumns, {.withData = true});
  auto& dates = Named<ui::ComboBox>("cboDate");
  dates.Clear();
  FillElementList(dates, Worksheet(), kColumns, {.withData = true});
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
  SetControlsVisible(other, {&NamedControl("cmdBrowse"), &NamedControl("txtWsName")});
  SetControlsVisible(!other, {&NamedControl("lstInto"), &NamedControl("cmdInto")});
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

bool dlg_SplitDates::CarryOut() {
  if (Ticked("optWs", 1) && !MayWriteInto(Services(), Named<ui::TextBox>("txtWsName").Text(), Caption())) return false;
  return Dialogue::CarryOut();
}

CommandOutcome dlg_SplitDates::BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const {
  return SplitDatesCommand(values, worksheet, FilesOf(Services()));
}

}  // namespace tolvar::dialogues::manage
