#include "frontend/dialogues/data/column_alignment/dlg_column_alignment.h"

#include "frontend/dialogues/data/column_alignment/column_alignment_calls.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::data {
namespace {

using ui::ComboStyle;
using ui::MultiSelect;

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "Label2", .kind = kLabel, .caption = "Columns to be aligned", .at = {120, 120, 3000, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 420, 2685, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {2805, 420, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 735, 3000, 2340}, .select = MultiSelect::Extended},
    {.name = "Label3", .kind = kLabel, .caption = "Alignment", .at = {3360, 120, 1800, 255}},
    {.name = "cboAlign", .kind = kComboBox, .at = {3360, 420, 1800, 315}, .items = "Left|Centre|Right|General",
     .comboStyle = ComboStyle::DropDownList},
    {.name = "Label1", .kind = kLabel, .caption = "Column width", .at = {3360, 900, 1800, 255}},
    {.name = "txtWidth", .kind = kTextBox, .at = {3360, 1170, 1800, 315}},
};
constexpr std::string_view kKept[] = {"txtData", "cboAlign"};
// clang-format on

constexpr std::int32_t kHelpContents = 0;

}  // namespace

constinit const DialogueForm dlg_ColumnAlignment::kForm = {
    "dlg_ColumnAlignment", "Format current or selected columns", kHelpContents, {0, 0, 6960, 3600}, kControls, kKept};

void dlg_ColumnAlignment::WireControls() {
  OkWhileFilled({"txtData"});
  PickInto("txtData", "lstData", "cmdData");
  OnChange("txtData", [this] { txtData_Change(); });
}

// Every column the worksheet has room for, empty ones too.
void dlg_ColumnAlignment::FillLists() { FillElementList(Named<ui::ListBox>("lstData"), Worksheet(), kColumns); }

// The width is not kept: the restored list proposes it afresh.
void dlg_ColumnAlignment::AfterReset() { txtData_Change(); }

void dlg_ColumnAlignment::AfterLoad() {
  PlaceListUnderTextBox(Named<ui::ListBox>("lstData"), Named<ui::TextBox>("txtData"), &Named<ui::CommandButton>("cmdData"));
}

void dlg_ColumnAlignment::txtData_Change() {
  auto& width = Named<ui::TextBox>("txtWidth");
  width.SetText(ProposedColumnWidth(Named<ui::TextBox>("txtData").Text(), width.Text(), Services().worksheetWindow));
}

bool dlg_ColumnAlignment::CarryOut() {
  const AlignmentOutcome outcome = ColumnAlignmentCalls(CurrentValues());
  if (!outcome.refusal.empty()) {
    ShowBox(outcome.refusal);
    return false;
  }
  for (const AlignmentCall& call : outcome.calls)
    Services().worksheetWindow.SetColumnAlignment(call.column, call.alignment, call.width);
  return true;
}

CommandOutcome dlg_ColumnAlignment::BuildCommand(const ControlValues& /*values*/, const WorksheetView& /*worksheet*/) const {
  return {};  // the columns go to the worksheet window (CarryOut); no command goes to the server
}

}  // namespace tolvar::dialogues::data
