/*
 * Describes the stack dialogue as constant tables: its controls, the ones whose values are kept,
 * and the rules that tie them together. Some rules call the functions here to refill the list of
 * repeatable columns or to propose free target columns. Those functions read the form's values and
 * the worksheet, change neither, and return what is to be shown. StackCommand builds the command
 * from the same controls by name, so a control renamed here must be renamed there as well.
 */
#include "frontend/dialogues/manage/stack/stack_form.h"

#include "frontend/dialogues/manage/stack/stack_command.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"

namespace tolvar::dialogues::manage {
namespace {

using ui::MultiSelect;

// The columns that may be repeated: those that hold data and are not stacked; of the stacked
// column's length when a single column is stacked.
std::optional<ListOffer> StackRepeatCandidates(const CommandInputs& in) {
  if (!in.values.Ticked("chkRepeat")) return std::nullopt;
  const std::string& data = in.values.Text("txtData");
  // With nothing to stack there is no length to match and nothing to exclude, so the general
  // column list is offered. Returning here also keeps ElementNumber from being asked about a text
  // that names no column.
  if (CountElements(data) == 0) return ListOffer{.items = ColumnListItems(in.worksheet), .select = -1};
  const std::int32_t length = WsGetElementLength(in.worksheet, kColumns, ElementNumber(data));
  // In the test's worksheet X1 has 10 values, so X2, X3 and X4 are offered but not X5 with 6.
  // Stacking X1-X3 offers both X4 and X5, as several stacked columns set no length.
  return ListOffer{CollectElementNames(in.worksheet, kColumns, {.withData = true, .length = length, .exclude = data})};
}
// Free columns for the factor, its label and the repeated columns, each leaving the others free.
std::optional<std::string> StackFactorTarget(const CommandInputs& in) {
  // An empty text, not nullopt, so that unticking Factor clears the column; StackCommand then adds
  // no factor part.
  if (!in.values.Ticked("chkSubscripts")) return "";
  // Targets already chosen still look free in the worksheet, so they are passed as taken: with X6
  // to stack into and X7 to repeat into, the proposal is X8.
  return FreeElementList(in.worksheet, kColumns, 1, in.values.Text("cboInto") + " " + in.values.Text("txtInto1"));
}
std::optional<std::string> StackLabelTarget(const CommandInputs& in) {
  return in.values.Ticked("chkLabel") ? NextFreeElement(in.worksheet, kLabelColumns) : "";
}
// Asks for as many columns as txtData1 names. X4 alone needs one, and with X6 to stack into and no
// factor yet the proposal is X7.
std::optional<std::string> StackRepeatTargets(const CommandInputs& in) {
  return FreeElementList(in.worksheet, kColumns, CountElements(in.values.Text("txtData1")),
                         in.values.Text("cboInto") + " " + in.values.Text("cboSubscripts"));
}

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblDatAvailable", .kind = kLabel, .caption = "Available data", .at = {120, 120, 2400, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 375, 2085, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {2205, 375, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 690, 2400, 1620}, .select = MultiSelect::Extended, .fill = Columns{.withData = true}},
    {.name = "Label1", .kind = kLabel, .index = 1, .caption = "Stack data into", .at = {2760, 120, 1800, 255}},
    {.name = "cboInto", .kind = kComboBox, .at = {2760, 375, 1440, 315},
     .fill = Columns{.withData = false, .locked = false, .select = 0, .addBlank = false}},
    {.name = "chkSubscripts", .kind = kCheckBox, .caption = "Factor", .at = {2760, 840, 1000, 285}},
    {.name = "lblFactor", .kind = kLabel, .caption = "into", .at = {3780, 870, 420, 255}, .visible = false},
    {.name = "cboSubscripts", .kind = kComboBox, .at = {4200, 825, 1200, 315}, .visible = false,
     .fill = Columns{.withData = false, .locked = false, .addBlank = false}},
    {.name = "chkLabel", .kind = kCheckBox, .caption = "with label", .at = {2760, 1260, 1400, 285}, .visible = false},
    {.name = "cboLabel", .kind = kComboBox, .at = {4200, 1245, 1200, 315}, .visible = false,
     .fill = LabelColumns{.withData = false, .locked = false, .addBlank = false}},
    {.name = "chkOmit", .kind = kCheckBox, .caption = "Omit value", .at = {2760, 1680, 1440, 285}},
    {.name = "TxtOmit", .kind = kTextBox, .at = {4200, 1665, 1200, 315}, .visible = false,
     .toolTip = "All observations with this value will be omitted from the stacked column", .number = OwnNumberRule()},
    {.name = "chkRepeat", .kind = kCheckBox, .caption = "Repeat columns", .at = {2760, 2100, 2400, 285}},
    {.name = "fraRepeat", .kind = kFrame, .caption = "Repeat", .at = {120, 2460, 5280, 2220}, .visible = false},
    InGroup("fraRepeat"),
    {.name = "txtData1", .kind = kTextBox, .at = {120, 300, 2085, 315}},
    {.name = "cmdData1", .kind = kCommandButton, .caption = "<", .at = {2205, 300, 315, 315}},
    {.name = "lstData1", .kind = kListBox, .at = {120, 615, 2400, 1485}, .select = MultiSelect::Extended, .fill = Columns{.withData = true}},
    {.name = "Label1", .kind = kLabel, .index = 0, .caption = "Into", .at = {2640, 330, 480, 255}},
    {.name = "txtInto1", .kind = kTextBox, .at = {3120, 300, 1725, 315}},
    {.name = "cmdInto1", .kind = kCommandButton, .caption = "<", .at = {4845, 300, 315, 315}},
    {.name = "lstInto1", .kind = kListBox, .at = {3120, 615, 2040, 1485}, .select = MultiSelect::Extended,
     .fill = Columns{.withData = false, .locked = false}},
    EndGroup(),
};

// The target columns are not kept: which columns are free depends on the worksheet at the time, so
// they are proposed again.
constexpr std::string_view kKept[] = {"txtData", "chkSubscripts", "chkRepeat", "txtData1", "chkOmit", "TxtOmit"};

// Names joined by "|" are separate controls under one rule. Unticking chkRepeat empties txtData1
// and txtInto1, so a list hidden with the frame does not come back when the box is ticked again.
constexpr FormRule kRules[] = {
    EchoesNoCaption(),
    OkWhileFilled("txtData|cboInto"),
    PickInto("txtData", "lstData", "cmdData"),
    PickInto("txtData1", "lstData1", "cmdData1"),
    PickInto("txtInto1", "lstInto1", "cmdInto1"),
    ShowWhileTicked("chkSubscripts", "lblFactor|cboSubscripts|chkLabel"),
    ShowWhileTicked("chkLabel", "cboLabel"),
    ShowWhileTicked("chkOmit", "TxtOmit"),
    ShowWhileTicked("chkRepeat", "fraRepeat"),
    RefillFromProgram<StackRepeatCandidates>("lstData1", "txtData|chkRepeat"),
    SetAsItComesToHold(Not(Ticked("chkRepeat")), "txtData1|txtInto1", ""),
    DeriveFromProgram<StackFactorTarget>("cboSubscripts", "chkSubscripts"),
    DeriveFromProgram<StackLabelTarget>("cboLabel", "chkLabel"),
    DeriveFromProgram<StackRepeatTargets>("txtInto1", "txtData1"),
};
// clang-format on

}  // namespace

// The extern declaration in stack_form.h gives this const object external linkage; without that
// include it would be private to this file. constinit makes it ready before any dynamic
// initialisation runs.
constinit const DialogueForm kStackForm = {.name = "dlg_Stack", .caption = "Stack (join) columns",
                                           .size = {0, 0, 7080, 5160}, .controls = kControls, .kept = kKept,
                                           .rules = kRules, .build = StackCommand};

}  // namespace tolvar::dialogues::manage
