/*
 * Describes the unstack dialogue as constant tables, a list of controls and a list of rules, with
 * small functions that work out list contents and target columns from the worksheet. Choosing a
 * data column refills the lists of factors, rows columns and carried columns. Choosing a factor
 * then proposes one free column per level, and the carried columns lead to targets of their own.
 * The functions keep no state: each works from the inputs it is given, and an empty optional means
 * that there is nothing to offer. UnstackCommand builds the command from the same control names,
 * so a control renamed here must be renamed there too.
 */
#include "frontend/dialogues/manage/unstack/unstack_form.h"

#include "frontend/dialogues/manage/unstack/unstack_command.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"

namespace tolvar::dialogues::manage {
namespace {

using ui::MultiSelect;

// Looks up the length of the column that the named box holds. Callers take a result of zero or
// less as no usable column.
std::int32_t UnstackLengthOf(const CommandInputs& in, std::string_view box) {
  return WsGetElementLength(in.worksheet, kColumns, ElementNumber(in.values.Text(box)));
}
// The factors, rows columns and carried columns offered are of the chosen column's length (none
// changes while it names no column); the carried columns follow the factor chosen too.
std::optional<ListOffer> UnstackFactors(const CommandInputs& in) {
  const std::int32_t length = UnstackLengthOf(in, "cboData");
  if (length <= 0) return std::nullopt;
  // The length filter matters because a factor needs one value per row of the data column: with X1
  // of 12 values, the factors X2 and X3 of 12 are offered and X5 of 8 is not. No item is
  // preselected (-1), so the user has to choose the factor.
  return ListOffer{.items = CollectElementNames(in.worksheet, kColumns, {.withData = true, .length = length, .factor = true}),
                   .select = -1,
                   .addBlank = false};
}
// Works as UnstackFactors does, but leaves out whatever cboFactor holds at the time of the call,
// so that one factor is not offered both for the split and for the rows.
std::optional<ListOffer> UnstackRowFactors(const CommandInputs& in) {
  const std::int32_t length = UnstackLengthOf(in, "cboData");
  if (length <= 0) return std::nullopt;
  return ListOffer{.items = CollectElementNames(in.worksheet, kColumns,
                                                {.withData = true, .length = length, .factor = true,
                                                 .exclude = in.values.Text("cboFactor")}),
                   .select = -1,
                   .addBlank = false};
}
std::optional<ListOffer> UnstackCarriedOfColumn(const CommandInputs& in) {
  const std::int32_t length = UnstackLengthOf(in, "cboData");
  if (length <= 0) return std::nullopt;
  // The exclusion is one text with the two boxes' entries parted by a space; either of them may be
  // empty. Carried columns need not be factors, so no factor filter is set here.
  return ListOffer{CollectElementNames(
      in.worksheet, kColumns,
      {.withData = true, .length = length, .exclude = in.values.Text("cboFactor") + " " + in.values.Text("cboRow")})};
}
// A factor's degrees of freedom are one fewer than its levels: X2 with 2 degrees of freedom has 3
// levels. Callers take a result of 1 or less as no factor to split by.
std::int32_t UnstackLevels(const CommandInputs& in) {
  return WsGetElementDf(in.worksheet, kColumns, ElementNumber(in.values.Text("cboFactor"))) + 1;
}
// Fills the same list as UnstackCarriedOfColumn, but starts from the factor: its length sets the
// filter and only the factor itself is left out. Whichever of the two boxes changed last decides
// what lstCarry shows.
std::optional<ListOffer> UnstackCarriedOfFactor(const CommandInputs& in) {
  if (UnstackLevels(in) <= 1) return std::nullopt;
  return ListOffer{CollectElementNames(
      in.worksheet, kColumns,
      {.withData = true, .length = UnstackLengthOf(in, "cboFactor"), .exclude = in.values.Text("cboFactor")})};
}
// One free data column per level of the factor.
std::optional<std::string> UnstackTargets(const CommandInputs& in) {
  const std::int32_t levels = UnstackLevels(in);
  if (levels <= 1) return std::nullopt;
  // With 3 levels and X6 as the first free column this gives X6-X8.
  return FreeElementList(in.worksheet, kColumns, levels);
}
// The carried columns' targets leave the split's own targets free.
std::optional<std::string> UnstackCarryTargets(const CommandInputs& in) {
  // The split has not run yet, so the worksheet still shows the columns in txtInto as free;
  // passing them as the exclusion keeps them from being proposed twice. With X6-X8 there and X4
  // carried, the proposal is X9.
  return FreeElementList(in.worksheet, kColumns, CountElements(in.values.Text("txtCarry")), in.values.Text("txtInto"));
}

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblDatavailable", .kind = kLabel, .caption = "Column to be split", .at = {120, 120, 2400, 255}},
    {.name = "cboData", .kind = kComboBox, .at = {120, 375, 2400, 315}, .fill = Columns{.withData = true}},
    {.name = "lblUsing", .kind = kLabel, .caption = "Using levels of", .at = {120, 780, 2400, 255}},
    {.name = "cboFactor", .kind = kComboBox, .at = {120, 1035, 2400, 315}},
    {.name = "Label1", .kind = kLabel, .index = 1, .caption = "Into", .at = {2760, 120, 2400, 255}},
    {.name = "txtInto", .kind = kTextBox, .at = {2760, 375, 2085, 315}},
    {.name = "cmdInto", .kind = kCommandButton, .caption = "<", .at = {4845, 375, 315, 315}},
    {.name = "lstInto", .kind = kListBox, .at = {2760, 690, 2400, 1320}, .select = MultiSelect::Extended,
     .fill = Columns{.withData = false, .locked = false}},
    {.name = "chkRow", .kind = kCheckBox, .caption = "Rows defined by", .at = {120, 1500, 2400, 285}},
    {.name = "cboRow", .kind = kComboBox, .at = {120, 1800, 2400, 315}, .visible = false},
    {.name = "chkCarry", .kind = kCheckBox, .caption = "Carry further columns", .at = {120, 2220, 3000, 285}},
    {.name = "fraCarry", .kind = kFrame, .at = {120, 2580, 5040, 2100}, .visible = false},
    InGroup("fraCarry"),
    {.name = "Label2", .kind = kLabel, .caption = "Columns to be carried", .at = {120, 180, 2400, 255}},
    {.name = "txtCarry", .kind = kTextBox, .at = {120, 435, 2085, 315}},
    {.name = "cmdCarry", .kind = kCommandButton, .caption = "<", .at = {2205, 435, 315, 315}},
    {.name = "lstCarry", .kind = kListBox, .at = {120, 750, 2400, 1200}, .select = MultiSelect::Extended,
     .fill = Columns{.withData = true, .factor = true}},
    {.name = "Label1", .kind = kLabel, .index = 0, .caption = "Into", .at = {2640, 180, 2280, 255}},
    {.name = "txtCarryInto", .kind = kTextBox, .at = {2640, 435, 1965, 315}},
    {.name = "cmdCarryInto", .kind = kCommandButton, .caption = "<", .at = {4605, 435, 315, 315}},
    {.name = "lstCarryInto", .kind = kListBox, .at = {2640, 750, 2280, 1200}, .select = MultiSelect::Extended,
     .fill = Columns{.withData = false, .locked = false}},
    EndGroup(),
};

// These are control names and must match the table above. The two target boxes, txtInto and
// txtCarryInto, are not listed: their texts are derived from the columns that are free in the
// worksheet at hand.
constexpr std::string_view kKept[] = {"cboData", "cboFactor", "chkCarry", "txtCarry", "chkRow", "cboRow"};

// Rows and carried columns exclude each other.
constexpr FormRule kRules[] = {
    EchoesNoCaption(),
    OkWhileFilled("cboData|txtInto"),
    PickInto("txtInto", "lstInto", "cmdInto"),
    PickInto("txtCarry", "lstCarry", "cmdCarry"),
    PickInto("txtCarryInto", "lstCarryInto", "cmdCarryInto"),
    ShowWhileTicked("chkRow", "cboRow"),
    ShowWhileTicked("chkCarry", "fraCarry"),
    ExcludeEachOther("chkRow", "chkCarry"),
    RefillFromProgram<UnstackFactors>("cboFactor", "cboData"),
    RefillFromProgram<UnstackRowFactors>("cboRow", "cboData"),
    RefillFromProgram<UnstackCarriedOfColumn>("lstCarry", "cboData"),
    RefillFromProgram<UnstackCarriedOfFactor>("lstCarry", "cboFactor"),
    DeriveFromProgram<UnstackTargets>("txtInto", "cboFactor"),
    DeriveFromProgram<UnstackCarryTargets>("txtCarryInto", "txtCarry"),
};
// clang-format on

}  // namespace

// The extern declaration in the header gives this constant external linkage, and constinit has it
// initialised at compile time, so other static objects can refer to it whatever the order of
// initialisation.
constinit const DialogueForm kUnstackForm = {.name = "dlg_Unstack", .caption = "Unstack (Split) Columns",
                                             .size = {0, 0, 6840, 5040}, .controls = kControls, .kept = kKept,
                                             .rules = kRules, .build = UnstackCommand};

}  // namespace tolvar::dialogues::manage
