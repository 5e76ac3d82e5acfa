#include "frontend/dialogues/manage/select_stack/dlg_select_and_stack.h"

#include "frontend/dialogues/manage/select_stack/select_stack_command.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::manage {
namespace {

using ui::ComboStyle;
using ui::MultiSelect;

// clang-format off
constexpr ControlRow kMain[] = {
    {.name = "lblDatAvailable", .kind = kLabel, .caption = "Available data", .at = {120, 120, 2400, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 375, 2085, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {2205, 375, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 690, 2400, 1215}, .select = MultiSelect::Extended},
    {.name = "Label1", .kind = kLabel, .index = 0, .caption = "Into", .at = {2760, 120, 1200, 255}},
    {.name = "cboInto", .kind = kComboBox, .at = {2760, 375, 1200, 315}},
    {.name = "Label1", .kind = kLabel, .index = 2, .caption = "Carry", .at = {4080, 120, 1200, 255}},
    {.name = "cboCarry", .kind = kComboBox, .at = {4080, 375, 1200, 315}},
    {.name = "Label1", .kind = kLabel, .index = 1, .caption = "Into", .at = {4080, 780, 1200, 255}},
    {.name = "cboCarryInto", .kind = kComboBox, .at = {4080, 1035, 1200, 315}},
    {.name = "fraSelect", .kind = kFrame, .caption = "Append", .at = {120, 1980, 5160, 660}},
    {.name = "OptSel", .kind = kOptionButton, .index = 0, .caption = "First", .at = {120, 315, 780, 285}, .in = "fraSelect", .value = "1"},
    {.name = "txtFirst", .kind = kTextBox, .index = 0, .at = {900, 300, 480, 315}, .in = "fraSelect", .value = "1"},
    {.name = "OptSel", .kind = kOptionButton, .index = 1, .caption = "Last", .at = {1680, 315, 780, 285}, .in = "fraSelect"},
    {.name = "txtFirst", .kind = kTextBox, .index = 1, .at = {2460, 300, 480, 315}, .in = "fraSelect", .value = "1"},
    {.name = "OptSel", .kind = kOptionButton, .index = 2, .caption = "All", .at = {3240, 315, 780, 285}, .in = "fraSelect"},
    {.name = "fracalc", .kind = kFrame, .caption = "Condition for selection", .at = {120, 2700, 5160, 720}},
    {.name = "txtFormula", .kind = kTextBox, .at = {120, 300, 2640, 315}, .in = "fracalc"},
    {.name = "cboFormula", .kind = kComboBox, .at = {2760, 300, 330, 315}, .in = "fracalc",
     .items = "col>0|col=max(col)|(x1<92) and (col>=20)|(row<92) and (col<-4)", .comboStyle = ComboStyle::DropDownList},
    {.name = "chkShowcalc", .kind = kCheckBox, .caption = "Show calculator", .at = {3240, 315, 1860, 285}, .in = "fracalc"},
    {.name = "fraCalc2", .kind = kFrame, .at = {120, 3480, 6600, 2160}, .visible = false},
    {.name = "Label2", .kind = kLabel, .caption = "Data Available", .at = {120, 240, 1500, 255}, .in = "fraCalc2"},
    {.name = "lstDataAvailable", .kind = kListBox, .at = {120, 495, 1500, 1560}, .in = "fraCalc2"},
};
// clang-format on

constexpr auto kControls = WithConditionPad(kMain, PadTips::kSelectAndStack, "fraCalc2", 1740, 300);

constexpr std::string_view kKept[] = {"txtData", "txtFormula", "chkShowcalc", "OptSel", "txtFirst"};

constexpr std::int32_t kHelpContents = 0;

}  // namespace

constinit const DialogueForm dlg_SelectAndStack::kForm = {
    "dlg_SelectAndStack", "Select into single column", kHelpContents, {0, 0, 6840, 3820}, kControls, kKept};

dlg_SelectAndStack::dlg_SelectAndStack(DialogueServices& services)
    : ConditionDialogue(kForm, services, [](std::string_view item) { return NameFromListItem(item); }) {}

void dlg_SelectAndStack::WireControls() {
  WireCondition();
  PickInto("txtData", "lstData", "cmdData");
  auto carryChanged = [this] {
    const std::string carry = Named<ui::ComboBox>("cboCarry").Text();
    Named<ui::ComboBox>("cboCarryInto")
        .SetText(carry.empty() ? std::string()
                               : NextFreeElement(Worksheet(), kColumns, Named<ui::ComboBox>("cboInto").Text()));
  };
  OnClick("cboCarry", carryChanged);
  OnChange("cboCarry", carryChanged);
}

void dlg_SelectAndStack::FillLists() {
  FillElementList(Named<ui::ComboBox>("cboInto"), Worksheet(), kColumns, {.withData = false, .locked = false},
                  {.clearFirst = true, .addBlank = false, .selectIndex = 0});
  auto& data = Named<ui::ListBox>("lstData");
  auto& available = Named<ui::ListBox>("lstDataAvailable");
  data.Clear();
  available.Clear();
  FillColumnList(data, Worksheet());
  FillColumnList(available, Worksheet());
  FillElementList(available, Worksheet(), kConstants, {.withData = true});
  FillElementList(Named<ui::ComboBox>("cboCarry"), Worksheet(), kColumns, {.withData = true},
                  {.clearFirst = true, .addBlank = false});
  FillElementList(Named<ui::ComboBox>("cboCarryInto"), Worksheet(), kColumns, {.withData = false, .locked = false},
                  {.clearFirst = true, .addBlank = false});
  ListConditions();
}

CommandOutcome dlg_SelectAndStack::BuildCommand(const ControlValues& values, const WorksheetView& /*worksheet*/) const {
  return SelectAndStackCommand(values);
}

}  // namespace tolvar::dialogues::manage
