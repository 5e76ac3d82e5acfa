/*
 * Describes the Select dialogue as compile-time tables that kSelectForm ties together: controls,
 * kept values, rules and the function that builds the command. Two rule functions compute lists
 * from the current values and the worksheet: SelectFactors fills the factor box and SelectTargets
 * proposes the target columns. Both run again when the data or Transpose change. Controls are
 * referred to by name, here as well as in SelectCommand and dlg_Select, so a renamed control must
 * be changed in all of them.
 */
#include "frontend/dialogues/manage/select/select_form.h"

#include "frontend/dialogues/manage/common/condition_pad.h"
#include "frontend/dialogues/manage/select/select_command.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"

namespace tolvar::dialogues::manage {
namespace {

using ui::ComboStyle;
using ui::MultiSelect;

// The factors offered are of the data's length; the targets proposed, one per data column or,
// transposing, one per row (none while the column is too long, which the dialogue refuses).
std::optional<ListOffer> SelectFactors(const CommandInputs& in) {
  // No factor is preselected and no blank item added, so the user has to choose one; that click is
  // what makes dlg_Select list the levels.
  const std::string& data = in.values.Text("txtData");
  const std::int32_t length = WsGetElementLength(in.worksheet, kColumns, ElementNumber(data));
  return ListOffer{
      .items = CollectElementNames(in.worksheet, kColumns, {.withData = true, .length = length, .factor = true}),
      .select = -1,
      .addBlank = false};
}
std::optional<std::string> SelectTargets(const CommandInputs& in) {
  // The length test comes before the count is used, so a column of 128 rows or more never leads to
  // a search for that many free columns. With X1-X2 and no transposing, two free columns are asked
  // for; transposing a column of 20 rows asks for 20.
  if (TransposesTooLong(in.values, in.worksheet)) return std::nullopt;
  return FreeElementList(in.worksheet, kColumns, SelectTargetCount(in.values, in.worksheet));
}

// clang-format off
constexpr ControlRow kMain[] = {
    {.name = "fraMethod", .kind = kFrame, .at = {120, 0, 5520, 465}},
    {.name = "optMethod", .kind = kOptionButton, .index = 0, .caption = "Select by condition", .at = {120, 150, 2400, 255}, .in = "fraMethod", .value = "1"},
    {.name = "optMethod", .kind = kOptionButton, .index = 1, .caption = "Select by factor values", .at = {2640, 150, 2700, 255}, .in = "fraMethod"},
    {.name = "lblDatAvailable", .kind = kLabel, .caption = "Available data", .at = {120, 540, 2040, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 795, 1725, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {1845, 795, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 1110, 2040, 1035}, .select = MultiSelect::Extended, .fill = Columns{.withData = true}},
    {.name = "lblInto", .kind = kLabel, .caption = "Into", .at = {2280, 540, 2040, 255}},
    {.name = "txtInto", .kind = kTextBox, .at = {2280, 795, 1725, 315}},
    {.name = "cmdInto", .kind = kCommandButton, .caption = "<", .at = {4005, 795, 315, 315}},
    {.name = "lstInto", .kind = kListBox, .at = {2280, 1110, 2040, 1035}, .select = MultiSelect::Extended,
     .fill = Columns{.withData = false, .locked = false}},
    {.name = "chkAppend", .kind = kCheckBox, .caption = "Append", .at = {4440, 795, 1320, 285}},
    {.name = "chkTranspose", .kind = kCheckBox, .caption = "Transpose", .at = {4440, 1155, 1320, 285}},
    {.name = "fraCondition", .kind = kFrame, .caption = "Condition for selection", .at = {120, 2220, 5520, 1080}},
    {.name = "txtFormula", .kind = kTextBox, .at = {120, 300, 4950, 315}, .in = "fraCondition"},
    {.name = "cboFormula", .kind = kComboBox, .at = {5070, 300, 330, 315}, .in = "fraCondition",
     .items = "x1>=4|x6>mean(x6)|x3<(x1+x2)/2|(row<10) and (x3>0)", .comboStyle = ComboStyle::DropDownList},
    {.name = "chkShowcalc", .kind = kCheckBox, .caption = "Show calculator", .at = {120, 690, 2400, 285}, .in = "fraCondition"},
    {.name = "fraFactor", .kind = kFrame, .caption = "Factor values for selection", .at = {120, 2220, 5520, 1080}, .visible = false},
    {.name = "Label1", .kind = kLabel, .index = 2, .caption = "Factor", .at = {120, 300, 700, 255}, .in = "fraFactor"},
    {.name = "cboFactor", .kind = kComboBox, .at = {840, 270, 1800, 315}, .in = "fraFactor"},
    {.name = "txtFactorValue", .kind = kTextBox, .at = {840, 660, 1485, 315}, .in = "fraFactor"},
    {.name = "cmdFactorvalue", .kind = kCommandButton, .caption = "<", .at = {2325, 660, 315, 315}, .in = "fraFactor"},
    {.name = "Label1", .kind = kLabel, .index = 0, .caption = "Factor Levels", .at = {2760, 300, 1200, 255}, .in = "fraFactor"},
    {.name = "lstFactorValue", .kind = kListBox, .at = {3960, 210, 1440, 780}, .in = "fraFactor", .select = MultiSelect::Extended},
    {.name = "fraCalc2", .kind = kFrame, .at = {120, 3420, 6840, 2160}, .visible = false},
    {.name = "Label2", .kind = kLabel, .caption = "Data Available", .at = {120, 240, 1500, 255}, .in = "fraCalc2"},
    {.name = "lstDataAvailable", .kind = kListBox, .at = {120, 495, 1500, 1560}, .in = "fraCalc2", .fill = Columns{.withData = true}},
};

// The shared keypad is joined to the controls above and sits in fraCalc2, beside the list of
// available data. That frame starts hidden and ends at 3420 + 2160 = 5580, below the form's own
// height of 3835, so the form as sized has room only without the calculator.
constexpr auto kControls = WithConditionPad(kMain, PadTips::kSelection, "fraCalc2", 1740, 300);

// txtInto is left out because SelectTargets proposes it anew from the data and the columns then
// free. lstFactorValue has to be listed along with cboFactor: its items come from the dialogue's
// click handler, and no fill or rule in these tables would supply them.
constexpr std::string_view kKept[] = {"optMethod", "txtData", "txtFormula", "chkTranspose", "cboFactor",
                                      "txtFactorValue", "lstFactorValue"};

// OK asks only for data and targets; a missing condition or missing levels are left to
// SelectCommand, which answers with a message. fraCondition and fraFactor occupy the same place,
// so their two rules test the same option button in opposite ways and just one frame shows. A
// control that SelectFactors or SelectTargets comes to depend on must also be added to the names
// its rule watches, or the list goes stale.
constexpr FormRule kOwnRules[] = {
    EchoesNoCaption(),
    OkWhileFilled("txtData|txtInto"),
    PickInto("txtData", "lstData", "cmdData"),
    PickInto("txtInto", "lstInto", "cmdInto"),
    ShowWhile(Not(Chosen("optMethod", 1)), "fraCondition"),
    ShowWhileChosen("optMethod", 1, "fraFactor"),
    RefillFromProgram<SelectFactors>("cboFactor", "txtData|chkTranspose"),
    DeriveFromProgram<SelectTargets>("txtInto", "txtData|chkTranspose"),
};
constexpr auto kRules = ui::Joined(kCalculatorRules, kOwnRules);
// clang-format on

}  // namespace

// constinit makes the compiler reject a form that would need initialising at run time, so static
// initialisers in other files can already read it.
constinit const DialogueForm kSelectForm = {.name = "dlg_Select", .caption = "Select", .size = {0, 0, 7200, 3835},
                                            .controls = kControls, .kept = kKept, .rules = kRules,
                                            .build = SelectCommand};

}  // namespace tolvar::dialogues::manage
