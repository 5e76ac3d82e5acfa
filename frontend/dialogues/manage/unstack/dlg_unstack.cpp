#include "frontend/dialogues/manage/unstack/dlg_unstack.h"

#include "frontend/dialogues/manage/unstack/unstack_command.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::manage {
namespace {

using ui::MultiSelect;

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblDatavailable", .kind = kLabel, .caption = "Column to be split", .at = {120, 120, 2400, 255}},
    {.name = "cboData", .kind = kComboBox, .at = {120, 375, 2400, 315}},
    {.name = "lblUsing", .kind = kLabel, .caption = "Using levels of", .at = {120, 780, 2400, 255}},
    {.name = "cboFactor", .kind = kComboBox, .at = {120, 1035, 2400, 315}},
    {.name = "Label1", .kind = kLabel, .index = 1, .caption = "Into", .at = {2760, 120, 2400, 255}},
    {.name = "txtInto", .kind = kTextBox, .at = {2760, 375, 2085, 315}},
    {.name = "cmdInto", .kind = kCommandButton, .caption = "<", .at = {4845, 375, 315, 315}},
    {.name = "lstInto", .kind = kListBox, .at = {2760, 690, 2400, 1320}, .select = MultiSelect::Extended},
    {.name = "chkRow", .kind = kCheckBox, .caption = "Rows defined by", .at = {120, 1500, 2400, 285}},
    {.name = "cboRow", .kind = kComboBox, .at = {120, 1800, 2400, 315}, .visible = false},
    {.name = "chkCarry", .kind = kCheckBox, .caption = "Carry further columns", .at = {120, 2220, 3000, 285}},
    {.name = "fraCarry", .kind = kFrame, .at = {120, 2580, 5040, 2100}, .visible = false},
    {.name = "Label2", .kind = kLabel, .caption = "Columns to be carried", .at = {120, 180, 2400, 255}, .in = "fraCarry"},
    {.name = "txtCarry", .kind = kTextBox, .at = {120, 435, 2085, 315}, .in = "fraCarry"},
    {.name = "cmdCarry", .kind = kCommandButton, .caption = "<", .at = {2205, 435, 315, 315}, .in = "fraCarry"},
    {.name = "lstCarry", .kind = kListBox, .at = {120, 750, 2400, 1200}, .in = "fraCarry", .select = MultiSelect::Extended},
    {.name = "Label1", .kind = kLabel, .index = 0, .caption = "Into", .at = {2640, 180, 2280, 255}, .in = "fraCarry"},
    {.name = "txtCarryInto", .kind = kTextBox, .at = {2640, 435, 1965, 315}, .in = "fraCarry"},
    {.name = "cmdCarryInto", .kind = kCommandButton, .caption = "<", .at = {4605, 435, 315, 315}, .in = "fraCarry"},
    {.name = "lstCarryInto", .kind = kListBox, .at = {2640, 750, 2280, 1200}, .in = "fraCarry", .select = MultiSelect::Extended},
};

constexpr std::string_view kKept[] = {"cboData", "cboFactor", "chkCarry", "txtCarry", "chkRow", "cboRow"};
// clang-format on

constexpr std::int32_t kHelpContents = 0;

}  // namespace

constinit const DialogueForm dlg_Unstack::kForm = {
    "dlg_Unstack", "Unstack (Split) Columns", kHelpContents, {0, 0, 6840, 5040}, kControls, kKept};

void dlg_Unstack::WireControls() {
  cmdOkay->SetEnabled(false);
  OkWhileFilled({"cboData", "txtInto"});
  PickInto("txtInto", "lstInto", "cmdInto");
  PickInto("txtCarry", "lstCarry", "cmdCarry");
  PickInto("txtCarryInto", "lstCarryInto", "cmdCarryInto");
  OnClick("cboData", [this] { ColumnChosen(); });
  OnChange("cboData", [this] { ColumnChosen(); });
  OnClick("cboFactor", [this] { FactorChosen(); });
  OnChange("cboFactor", [this] { FactorChosen(); });
  // Rows and carried columns exclude each other.
  ShowWhileTicked("chkRow", {"cboRow"});
  ShowWhileTicked("chkCarry", {"fraCarry"});
  ExcludeEachOther("chkRow", "chkCarry");
  OnChange("txtCarry", [this] {
    Named<ui::TextBox>("txtCarryInto")
        .SetText(FreeElementList(Worksheet(), kColumns, CountElements(BoxText("txtCarry")), BoxText("txtInto")));
  });
}

void dlg_Unstack::FillLists() {
  FillElementList(Named<ui::ComboBox>("cboData"), Worksheet(), kColumns, {.withData = true},
                  {.clearFirst = true, .addBlank = false});
  for (const std::string_view name : {"lstInto", "lstCarryInto"}) {
    auto& list = Named<ui::ListBox>(name);
    list.Clear();
    FillElementList(list, Worksheet(), kColumns, {.withData = false, .locked = false});
  }
  auto& carry = Named<ui::ListBox>("lstCarry");
  carry.Clear();
  FillElementList(carry, Worksheet(), kColumns, {.withData = true, .factor = true});
}

std::string dlg_Unstack::ComboText(std::string_view name) const { return Named<ui::ComboBox>(name).Text(); }
std::string dlg_Unstack::BoxText(std::string_view name) const { return Named<ui::TextBox>(name).Text(); }

// The factors, rows columns and carried columns of the chosen column's length.
void dlg_Unstack::ColumnChosen() {
  const std::int32_t length = WsGetElementLength(Worksheet(), kColumns, ElementNumber(ComboText("cboData")));
  if (length <= 0) return;
  FillElementList(Named<ui::ComboBox>("cboFactor"), Worksheet(), kColumns,
                  {.withData = true, .length = length, .factor = true}, {.clearFirst = true, .addBlank = false});
  FillElementList(Named<ui::ComboBox>("cboRow"), Worksheet(), kColumns,
                  {.withData = true, .length = length, .factor = true, .exclude = ComboText("cboFactor")},
                  {.clearFirst = true, .addBlank = false});
  FillElementList(Named<ui::ListBox>("lstCarry"), Worksheet(), kColumns,
                  {.withData = true, .length = length, .exclude = ComboText("cboFactor") + " " + ComboText("cboRow")},
                  {.clearFirst = true});
}

// One free data column per level of the chosen factor.
void dlg_Unstack::FactorChosen() {
  const std::string factor = ComboText("cboFactor");
  const std::int32_t number = ElementNumber(factor);
  const std::int32_t length = WsGetElementLength(Worksheet(), kColumns, number);
  const std::int32_t levels = WsGetElementDf(Worksheet(), kColumns, number) + 1;
  if (levels <= 1) return;
  Named<ui::TextBox>("txtInto").SetText(FreeElementList(Worksheet(), kColumns, levels));
  FillElementList(Named<ui::ListBox>("lstCarry"), Worksheet(), kColumns,
                  {.withData = true, .length = length, .exclude = factor}, {.clearFirst = true});
}

CommandOutcome dlg_Unstack::BuildCommand(const ControlValues& values, const WorksheetView& /*worksheet*/) const {
  return UnstackCommand(values);
}

}  // namespace tolvar::dialogues::manage
