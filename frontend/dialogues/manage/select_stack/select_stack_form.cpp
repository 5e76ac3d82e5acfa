/*
 * Describes the Select and stack dialogue as data: control rows, the values kept between openings,
 * and rules that link the controls. The main rows are joined with the keypad, and the shared
 * calculator rules with this dialogue's own. The finished form points at these tables and at
 * SelectAndStackCommand, which reads the controls by name. A control renamed in the rows must
 * therefore be renamed in the rules, the kept list and the command too.
 */
#include "frontend/dialogues/manage/select_stack/select_stack_form.h"

#include "frontend/dialogues/manage/common/condition_pad.h"
#include "frontend/dialogues/manage/select_stack/select_stack_command.h"
#include "frontend/dialogues/support/model/free_elements.h"

namespace tolvar::dialogues::manage {
namespace {

using ui::ComboStyle;
using ui::MultiSelect;

// A carried column gets the next free column after the target as its own target.
std::optional<std::string> SelectStackCarryTarget(const CommandInputs& in) {
  // Clearing the carried column proposes an empty text, so no second target lingers in the
  // command.
  if (in.values.Text("cboCarry").empty()) return "";
  // The search starts from the main target, so that the two differ: with cboInto at X6 and X7
  // free, the proposal is X7.
  return NextFreeElement(in.worksheet, kColumns, in.values.Text("cboInto"));
}

// clang-format off
constexpr ControlRow kMain[] = {
    {.name = "lblDatAvailable", .kind = kLabel, .caption = "Available data", .at = {120, 120, 2400, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 375, 2085, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {2205, 375, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 690, 2400, 1215}, .select = MultiSelect::Extended, .fill = Columns{.withData = true}},
    {.name = "Label1", .kind = kLabel, .index = 0, .caption = "Into", .at = {2760, 120, 1200, 255}},
    {.name = "cboInto", .kind = kComboBox, .at = {2760, 375, 1200, 315},
     .fill = Columns{.withData = false, .locked = false, .select = 0, .addBlank = false}},
    {.name = "Label1", .kind = kLabel, .index = 2, .caption = "Carry", .at = {4080, 120, 1200, 255}},
    {.name = "cboCarry", .kind = kComboBox, .at = {4080, 375, 1200, 315}, .fill = Columns{.withData = true, .addBlank = false}},
    {.name = "Label1", .kind = kLabel, .index = 1, .caption = "Into", .at = {4080, 780, 1200, 255}},
    {.name = "cboCarryInto", .kind = kComboBox, .at = {4080, 1035, 1200, 315},
     .fill = Columns{.withData = false, .locked = false, .addBlank = false}},
    {.name = "fraSelect", .kind = kFrame, .caption = "Append", .at = {120, 1980, 5160, 660}},
    {.name = "OptSel", .kind = kOptionButton, .index = 0, .caption = "First", .at = {120, 315, 780, 285}, .in = "fraSelect", .value = "1"},
    {.name = "txtFirst", .kind = kTextBox, .index = 0, .at = {900, 300, 480, 315}, .in = "fraSelect", .value = "1", .number = ServerNumber()},
    {.name = "OptSel", .kind = kOptionButton, .index = 1, .caption = "Last", .at = {1680, 315, 780, 285}, .in = "fraSelect"},
    {.name = "txtFirst", .kind = kTextBox, .index = 1, .at = {2460, 300, 480, 315}, .in = "fraSelect", .value = "1", .number = ServerNumber()},
    {.name = "OptSel", .kind = kOptionButton, .index = 2, .caption = "All", .at = {3240, 315, 780, 285}, .in = "fraSelect"},
    {.name = "fracalc", .kind = kFrame, .caption = "Condition for selection", .at = {120, 2700, 5160, 720}},
    {.name = "txtFormula", .kind = kTextBox, .at = {120, 300, 2640, 315}, .in = "fracalc"},
    {.name = "cboFormula", .kind = kComboBox, .at = {2760, 300, 330, 315}, .in = "fracalc",
     .items = "col>0|col=max(col)|(x1<92) and (col>=20)|(row<92) and (col<-4)", .comboStyle = ComboStyle::DropDownList},
    {.name = "chkShowcalc", .kind = kCheckBox, .caption = "Show calculator", .at = {3240, 315, 1860, 285}, .in = "fracalc"},
    {.name = "fraCalc2", .kind = kFrame, .at = {120, 3480, 6600, 2160}, .visible = false},
    {.name = "Label2", .kind = kLabel, .caption = "Data Available", .at = {120, 240, 1500, 255}, .in = "fraCalc2"},
    {.name = "lstDataAvailable", .kind = kListBox, .at = {120, 495, 1500, 1560}, .in = "fraCalc2", .fill = Columns{.withData = true}},
};

// The keypad goes into fraCalc2, the frame declared hidden in kMain, so the name given here has to
// match that row.
constexpr auto kControls = WithConditionPad(kMain, PadTips::kSelectAndStack, "fraCalc2", 1740, 300);

// The target and carry boxes are left out: a column filled by the last run is no longer free, and
// cboInto starts on the first entry of its list of free columns.
constexpr std::string_view kKept[] = {"txtData", "txtFormula", "chkShowcalc", "OptSel", "txtFirst"};

// The carry target is worked out when cboCarry changes and reads cboInto at that moment.
constexpr FormRule kOwnRules[] = {
    EchoesNoCaption(),
    PickInto("txtData", "lstData", "cmdData"),
    DeriveFromProgram<SelectStackCarryTarget>("cboCarryInto", "cboCarry"),
};
constexpr auto kRules = ui::Joined(kCalculatorRules, kOwnRules);
// clang-format on

}  // namespace

// The header's extern declaration gives this const object external linkage, so that include must
// stay. constinit has the form ready before any code runs, and the tables it refers to are
// constants that live as long as the program.
constinit const DialogueForm kSelectAndStackForm = {
    .name = "dlg_SelectAndStack", .caption = "Select into single column", .size = {0, 0, 6840, 3820},
    .controls = kControls, .kept = kKept, .rules = kRules, .build = SelectAndStackCommand};

}  // namespace tolvar::dialogues::manage
