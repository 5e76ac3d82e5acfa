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
namespace {

using ui::ComboStyle;
using ui::MultiSelect;

constexpr std::string_view kNewWorksheetTip = "The summary can be written directly to a new worksheet";
constexpr std::string_view kWorksheetNameTip =
    "Ensure it is a NEW worksheet. The summary is written to X1 ... and will overwrite any existing contents";

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblDatAvailable", .kind = kLabel, .caption = "Data to be shifted", .at = {120, 120, 2400, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 400, 2400, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {2580, 400, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 780, 2400, 1500}, .select = MultiSelect::Extended},
    {.name = "lblInto", .kind = kLabel, .caption = "Into", .at = {3120, 120, 2400, 255}},
    {.name = "txtInto", .kind = kTextBox, .at = {3120, 400, 2400, 315}},
    {.name = "cmdInto", .kind = kCommandButton, .caption = "<", .at = {5580, 400, 315, 315}},
    {.name = "lstInto", .kind = kListBox, .at = {3120, 780, 2400, 1500}, .select = MultiSelect::Extended},

    {.name = "optMonth", .kind = kOptionButton, .caption = "Shift by month", .at = {120, 2430, 1800, 285}, .value = "1"},
    {.name = "optDays", .kind = kOptionButton, .caption = "Shift by days", .at = {2040, 2430, 1800, 285}},
    {.name = "fraMonth", .kind = kFrame, .at = {120, 2760, 4140, 1020}},
    {.name = "Label1", .kind = kLabel, .caption = "Current starting month", .at = {120, 210, 2160, 255}, .in = "fraMonth"},
    {.name = "cboOriginalMonth", .kind = kComboBox, .at = {2340, 180, 1680, 315}, .in = "fraMonth",
     .items = kMonthItems, .comboStyle = ComboStyle::DropDownList},
    {.name = "Label2", .kind = kLabel, .caption = "New starting month", .at = {120, 600, 2160, 255}, .in = "fraMonth"},
    {.name = "cboStartMonth", .kind = kComboBox, .at = {2340, 570, 1680, 315}, .in = "fraMonth",
     .items = kMonthItems, .comboStyle = ComboStyle::DropDownList},
    {.name = "fraDays", .kind = kFrame, .at = {120, 2760, 4140, 1020}, .visible = false},
    {.name = "Label3", .kind = kLabel, .caption = "Number of days", .at = {120, 210, 2160, 255}, .in = "fraDays"},
    {.name = "txtDays", .kind = kTextBox, .at = {2340, 180, 900, 315}, .in = "fraDays"},
    {.name = "chkFirst", .kind = kCheckBox, .caption = "Include first partial year", .at = {120, 3900, 3000, 285}, .value = "1"},
    {.name = "chkLast", .kind = kCheckBox, .caption = "Include last partial year", .at = {120, 4230, 3000, 285}, .value = "1"},

    {.name = "fraWs", .kind = kFrame, .caption = "Worksheet", .at = {4440, 2400, 1980, 2160}},
    {.name = "optWs", .kind = kOptionButton, .index = 0, .caption = "Same", .at = {120, 270, 1800, 285}, .in = "fraWs", .value = "1"},
    {.name = "optWs", .kind = kOptionButton, .index = 1, .caption = "Other", .at = {120, 600, 1800, 285}, .in = "fraWs",
     .toolTip = kNewWorksheetTip},
    {.name = "txtWorksheetName", .kind = kTextBox, .at = {120, 960, 1740, 315}, .in = "fraWs", .visible = false,
     .toolTip = kWorksheetNameTip},
    {.name = "cmdBrowse", .kind = kCommandButton, .caption = "Browse", .at = {120, 1380, 1095, 345}, .in = "fraWs",
     .visible = false},
};

constexpr std::string_view kKept[] = {
    "txtData", "optMonth", "optWs", "optDays", "chkFirst", "chkLast", "cboStartMonth", "cboOriginalMonth",
};
// clang-format on

constexpr std::int32_t kHelpContents = 0;

}  // namespace

constinit const DialogueForm dlg_Shift::kForm = {
    "dlg_Shift", "Shift daily data", kHelpContents, {0, 0, 7860, 5160}, kControls, kKept};

void dlg_Shift::WireControls() {
  PickInto("txtData", "lstData", "cmdData");
  PickInto("txtInto", "lstInto", "cmdInto");
  OnChange("txtData", [this] {
    SuggestIntoColumns();
    UpdateOkEnabled();
  });
  OnChange("txtInto", [this] { UpdateOkEnabled(); });
  for (const std::string_view box : {"cboOriginalMonth", "cboStartMonth"}) OnClick(box, [this] { UpdateOkEnabled(); });
  for (const std::string_view box : {"chkFirst", "chkLast"}) OnClick(box, [this] { SuggestIntoColumns(); });
  for (const std::string_view option : {"optMonth", "optDays"}) OnClick(option, [this] { MethodChanged(); });
  OnClick("optWs", [this](int) { WorksheetChanged(); });
  OnClick("cmdBrowse", [this] { Browse(); });
}

void dlg_Shift::FillLists() {
  auto& data = Named<ui::ListBox>("lstData");
  data.Clear();
  FillElementList(data, Worksheet(), kColumns, {.withData = true});
  auto& into = Named<ui::ListBox>("lstInto");
  into.Clear();
  FillElementList(into, Worksheet(), kColumns, {.withData = false, .locked = false});
  const int start = Services().program.StartMonth();
  const int index = start >= 1 && start <= 12 ? start - 1 : 0;
  Named<ui::ComboBox>("cboOriginalMonth").SetListIndex(index);
  Named<ui::ComboBox>("cboStartMonth").SetListIndex((index + 6) % 12);
}

void dlg_Shift::AfterLoad() {
  MethodChanged();
  WorksheetChanged();
}

void dlg_Shift::MethodChanged() {
  const bool byMonth = Ticked("optMonth");
  NamedControl("fraMonth").SetVisible(byMonth);
  NamedControl("fraDays").SetVisible(!byMonth);
  UpdateOkEnabled();
}

void dlg_Shift::WorksheetChanged() {
  const bool other = Ticked("optWs", 1);
  SetControlsVisible(other, {&NamedControl("cmdBrowse"), &NamedControl("txtWorksheetName")});
  SetControlsVisible(!other, {&NamedControl("lstInto"), &NamedControl("cmdInto")});
  SuggestIntoColumns();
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
  UpdateOkEnabled();
}

void dlg_Shift::UpdateOkEnabled() {
  if (!cmdOkay) return;
  // Only a shift by month needs two different months.
  const bool monthsFit = !Ticked("optMonth") || Named<ui::ComboBox>("cboOriginalMonth").ListIndex() !=
                                                    Named<ui::ComboBox>("cboStartMonth").ListIndex();
  cmdOkay->SetEnabled(!Named<ui::TextBox>("txtInto").Text().empty() && !Named<ui::TextBox>("txtData").Text().empty() &&
                      monthsFit);
}

void dlg_Shift::Browse() {
  const std::string path = BrowseForWorksheet(Services(), "Select New Worksheet");
  if (path.empty()) return;
  Named<ui::TextBox>("txtWorksheetName").SetText(path);
  if (OtherWorksheetExists(Services(), path)) Named<ui::TextBox>("txtInto").SetText("");
}

bool dlg_Shift::CarryOut() {
  if (Ticked("optWs", 1) && !MayWriteInto(Services(), Named<ui::TextBox>("txtWorksheetName").Text(), Caption()))
    return false;
  return Dialogue::CarryOut();
}

CommandOutcome dlg_Shift::BuildCommand(const ControlValues& values, const WorksheetView& /*worksheet*/) const {
  return ShiftCommand(values, FilesOf(Services()));
}

}  // namespace tolvar::dialogues::manage
