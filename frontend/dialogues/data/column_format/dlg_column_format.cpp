#include "frontend/dialogues/data/column_format/dlg_column_format.h"

#include "frontend/dialogues/data/column_format/column_format_calls.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::data {
namespace {

using ui::ComboStyle;
using ui::MultiSelect;

// The ninth format item is "0".000E+ with its quotation marks: a literal 0, a point and three
// digit places before the exponent.
// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "Label2", .kind = kLabel, .caption = "Columns to be formatted", .at = {120, 120, 3000, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 420, 2685, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {2805, 420, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 735, 3000, 2340}, .select = MultiSelect::Extended},
    {.name = "Label1", .kind = kLabel, .caption = "Required format", .at = {3360, 120, 2400, 255}},
    {.name = "cboFormat", .kind = kComboBox, .at = {3360, 420, 2400, 315},
     .items = "0|0.0|0.00|0.000|0.0000|1 sig fig|2 sig figs|3 sig figs|4 sig figs|Day of year|General Number|Fixed|"
              "Standard|Percent|Scientific|0.00E+|\"0\".000E+|Yes/No|True/False|On/Off|General Date|Long Date|"
              "Medium Date|Short Date"},
    {.name = "lblMonth", .kind = kLabel, .caption = "Starting Month:", .at = {3360, 900, 2400, 255}, .visible = false},
    {.name = "cboMonth", .kind = kComboBox, .at = {3360, 1170, 2400, 315}, .visible = false,
     .items = "January|February|March|April|May|June|July|August|September|October|November|December",
     .comboStyle = ComboStyle::DropDownList},
};
constexpr std::string_view kKept[] = {"txtData", "cboFormat", "cboMonth"};
// clang-format on

constexpr std::int32_t kHelpContents = 0;

}  // namespace

constinit const DialogueForm dlg_ColumnFormat::kForm = {
    "dlg_ColumnFormat", "Format data", kHelpContents, {0, 0, 7560, 3600}, kControls, kKept};

void dlg_ColumnFormat::WireControls() {
  OkWhileFilled({"txtData"});
  PickInto("txtData", "lstData", "cmdData");
  // Apply is usable exactly when OK is.
  OnChange("txtData", [this] { cmdApply->SetEnabled(!Named<ui::TextBox>("txtData").Text().empty()); });
  OnClick("cboFormat", [this] { cboFormat_Click(); });
  OnChange("cboFormat", [this] { cboFormat_Click(); });
}

// Data columns first, then constants, each that holds data.
void dlg_ColumnFormat::FillLists() {
  auto& list = Named<ui::ListBox>("lstData");
  FillElementList(list, Worksheet(), kColumns, {.withData = true});
  FillElementList(list, Worksheet(), kConstants, {.withData = true});
}

// The month always starts at the configured start of the climatic year, whatever Reset put back.
void dlg_ColumnFormat::AfterLoad() {
  PlaceListUnderTextBox(Named<ui::ListBox>("lstData"), Named<ui::TextBox>("txtData"), &Named<ui::CommandButton>("cmdData"));
  auto& month = Named<ui::ComboBox>("cboMonth");
  const int start = Services().program.StartMonth();
  month.SetListIndex(start >= 1 && start <= month.ListCount() ? start - 1 : -1);
  cboFormat_Click();
  cmdApply->SetEnabled(!Named<ui::TextBox>("txtData").Text().empty());
}

void dlg_ColumnFormat::cboFormat_Click() {
  const bool dayOfYear = Named<ui::ComboBox>("cboFormat").Text() == kDayOfYear;
  SetControlsVisible(dayOfYear, {&NamedControl("lblMonth"), &NamedControl("cboMonth")});
}

bool dlg_ColumnFormat::CarryOut() {
  const FormatOutcome outcome = ColumnFormatCalls(CurrentValues());
  if (!outcome.refusal.empty()) {
    ShowBox(outcome.refusal);
    return false;
  }
  WorksheetWindowActions& window = Services().worksheetWindow;
  for (const FormatCall& call : outcome.calls) {
    if (call.constant) window.SetConstantFormat(call.number, call.format);
    else window.SetColumnFormat(call.number, call.format);
  }
  return true;
}

CommandOutcome dlg_ColumnFormat::BuildCommand(const ControlValues& /*values*/, const WorksheetView& /*worksheet*/) const {
  return {};  // the formats go to the worksheet window (CarryOut); no command goes to the server
}

}  // namespace tolvar::dialogues::data
