/*
 * Describes the indicator dialogue as constant tables: its controls, the values it keeps, and the
 * rules that tie controls together. Choosing a factor makes the rules call IndicatorXVariables to
 * refill cboData2 and IndicatorTargets to rewrite txtInto; the options for the omitted level rerun
 * the second. OK hands the resulting values to IndicatorCommand, which checks them and builds the
 * text.
 */
#include "frontend/dialogues/manage/indicator/indicator_form.h"

#include "frontend/dialogues/manage/indicator/indicator_command.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::manage {
namespace {

using ui::ComboStyle;

// The x variables: variates that hold data, of the factor's length.
std::optional<ListOffer> IndicatorXVariables(const CommandInputs& in) {
  // The length comes from the factor chosen at this moment, so the list has to be rebuilt whenever
  // cboData changes; the rule below names cboData for that reason.
  const std::int32_t length = CommonColumnLength(in.worksheet, in.values.Text("cboData"));
  return ListOffer{.items = CollectElementNames(in.worksheet, kColumns, {.withData = true, .length = length, .factor = false}),
                   .select = -1};
}
// One free column per level of the factor, but for the level omitted.
std::optional<std::string> IndicatorTargets(const CommandInputs& in) {
  const std::string& factor = in.values.Text("cboData");
  const double levels = conv::Val(WsGetNoOfFactorLevels(in.worksheet, ElementNumber(factor)));
  // A factor of 2 levels takes 2 columns with optNone ticked and 1 with any other option. The Val
  // result is a double and is cut to a whole number first.
  const auto count = static_cast<std::int32_t>(levels) - (in.values.Ticked("optNone") ? 0 : 1);
  return FreeElementList(in.worksheet, kColumns, count);
}

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblData", .kind = kLabel, .caption = "Available factors", .at = {120, 120, 2400, 255}},
    {.name = "cboData", .kind = kComboBox, .at = {120, 375, 2400, 315}, .comboStyle = ComboStyle::DropDownList,
     .fill = Columns{.withData = true, .factor = true}},
    {.name = "Frame1", .kind = kFrame, .caption = "Level to be omitted", .at = {120, 840, 2400, 1920}},
    {.name = "optNone", .kind = kOptionButton, .caption = "None", .at = {120, 300, 2100, 285}, .in = "Frame1"},
    {.name = "optFirst", .kind = kOptionButton, .caption = "First", .at = {120, 660, 2100, 285}, .in = "Frame1"},
    {.name = "optLast", .kind = kOptionButton, .caption = "Last", .at = {120, 1020, 2100, 285}, .in = "Frame1", .value = "1"},
    {.name = "optLevel", .kind = kOptionButton, .caption = "Level number", .at = {120, 1380, 1680, 285}, .in = "Frame1"},
    {.name = "txtLevel", .kind = kTextBox, .at = {1800, 1365, 480, 315}, .in = "Frame1", .visible = false, .number = ServerNumber()},
    {.name = "chkOptions", .kind = kCheckBox, .caption = "With an x variable", .at = {2760, 840, 2400, 285}},
    {.name = "cboData2", .kind = kComboBox, .at = {2760, 1200, 2400, 315}, .visible = false, .comboStyle = ComboStyle::DropDownList,
     .fill = Columns{.withData = true, .factor = false}},
    {.name = "lblInto", .kind = kLabel, .caption = "Into", .at = {120, 2940, 2400, 255}},
    {.name = "txtInto", .kind = kTextBox, .at = {120, 3195, 2400, 315}},
};

// txtInto is left out on purpose of the table's logic: it is derived from the columns free at the
// time, and those a sent command has filled are no longer free.
constexpr std::string_view kKept[] = {"cboData", "cboData2", "chkOptions", "optNone", "optFirst", "optLast", "optLevel", "txtLevel"};

// The two ShowWhileTicked rules match the controls that start with visible = false. The last rule
// watches all four options because moving to or from optNone changes the number of columns. A new
// control that affects the count must be added to that list.
constexpr FormRule kRules[] = {
    EchoesNoCaption(),
    OkWhileFilled("cboData"),
    ShowWhileTicked("optLevel", "txtLevel"),
    ShowWhileTicked("chkOptions", "cboData2"),
    RefillFromProgram<IndicatorXVariables>("cboData2", "cboData"),
    DeriveFromProgram<IndicatorTargets>("txtInto", "cboData|optNone|optFirst|optLast|optLevel"),
};
// clang-format on

}  // namespace

// The extern declaration in the header gives this const object external linkage. constinit makes
// the compiler reject any initialiser that would have to run at start-up, so other static objects
// can refer to the form whatever their order.
constinit const DialogueForm kIndicatorForm = {.name = "dlg_Indicator", .caption = "Indicator (dummy) variables",
                                               .size = {0, 0, 6840, 4080}, .controls = kControls, .kept = kKept,
                                               .rules = kRules, .build = IndicatorCommand};

}  // namespace tolvar::dialogues::manage
