/*
 * Describes the Frequency Tables form as data: its controls with their places and starting values,
 * the order in which kept values are restored, and the rules that tie the controls together. The
 * factor box txtData drives much of it: the factor list, the choices in cboTotal, the
 * column-factor spinner and its limit, and whether OK is enabled. The functions ahead of the
 * tables compute what the rules need from the current values and hold no state. Controls are found
 * by name, as strings, in kControls, kKept, kRules and the command's code, so a renaming has to be
 * made in all of them.
 */
#include "frontend/dialogues/tables/frequency/frequency_tables_form.h"

#include <optional>
#include <string>

#include "frontend/dialogues/tables/common/factor_offers.h"
#include "frontend/dialogues/tables/frequency/frequency_tables_command.h"
#include "frontend/tables/engine/lists.h"
#include "frontend/worksheet/elements/element_references.h"

namespace tolvar::dialogues::tables {
namespace {

using ui::MultiSelect;

// The column factors go up to the number of factors; their spinner works once there is one.
std::int32_t FrequencyFactorCount(const ControlValues& v) { return CountElements(v.Text("txtData")); }
// The spinner UpDown8(1) starts disabled in kControls, and this condition enables it once txtData
// names a factor.
bool FrequencyHasFactors(const ControlValues& v) { return FrequencyFactorCount(v) >= 1; }
// Lowers the number of column factors when factors are taken away and never raises it. With 3
// typed and the box cut to two factors, the result is "2"; with 1 typed, there is no result and
// the text stays.
std::optional<std::string> FrequencyColumnFactorsWithin(const ControlValues& v) {
  const std::int32_t factors = FrequencyFactorCount(v);
  std::int32_t typed = 0;
  // Requiring at least one factor keeps an emptied box from writing "0" into txtNumColFac. Text
  // that does not parse is left alone too, and FrequencyTablesRequest later reads it as 1.
  if (factors >= 1 && tolvar::tables::ParseWholeNumber(v.Text("txtNumColFac"), typed) && typed > factors)
    return std::to_string(factors);
  return std::nullopt;
}

// The factor list and the factors offered for "Percentages of factor" follow the factor box;
// that option chooses the first factor offered, again at each choice of weights, and the other
// options empty the choice.
std::optional<ListOffer> FrequencyFactorsAgain(const CommandInputs& in) { return FactorColumnsWhenEmptied(in, "txtData"); }
// The choice is kept by its position in the list, not by name: if the second factor is chosen and
// another takes second place, that other one becomes the choice.
std::optional<ListOffer> FrequencyPercentFactors(const CommandInputs& in) {
  return FactorsNamedKeepingPosition(in, "txtData", "cboTotal");
}
// The 2 is the index of the "Percentages of factor" button in kControls. The same number stands in
// the ShowWhileChosen rule below and in FrequencyTablesRequest, so reordering the options means
// changing them together.
std::optional<std::string> FrequencyPercentFactor(const ControlValues& v) {
  return FirstOfferedWhileChosen(v, "optPercent", 2, "cboTotal");
}

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblDatAvailable", .kind = kLabel, .caption = "Factors", .at = {60, 0, 1640, 240}},
    {.name = "txtData", .kind = kTextBox, .at = {60, 240, 1325, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {1385, 240, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {60, 555, 1640, 1005}, .select = MultiSelect::Extended,
     .fill = Columns{.withData = true, .factor = true}},

    {.name = "fraSummmary", .kind = kFrame, .caption = "Display", .at = {1860, 0, 4620, 1380}},
    {.name = "optPercent", .kind = kOptionButton, .index = 0, .caption = "Counts", .at = {120, 270, 3600, 285}, .in = "fraSummmary", .value = "1"},
    {.name = "optPercent", .kind = kOptionButton, .index = 1, .caption = "Percentages of overall total", .at = {120, 600, 3600, 285}, .in = "fraSummmary"},
    {.name = "optPercent", .kind = kOptionButton, .index = 2, .caption = "Percentages of factor", .at = {120, 930, 2520, 285}, .in = "fraSummmary"},
    {.name = "cboTotal", .kind = kComboBox, .at = {2700, 900, 1800, 315}, .in = "fraSummmary", .visible = false,
     .cellValues = true},

    {.name = "ChkWeights", .kind = kCheckBox, .caption = "Weights", .at = {120, 1650, 1260, 285}},
    {.name = "cboWeights", .kind = kComboBox, .at = {1440, 1620, 1860, 315}, .visible = false,
     .fill = Columns{.withData = true, .factor = false}},
    {.name = "Chkfilter", .kind = kCheckBox, .caption = "Filter", .at = {120, 2070, 1260, 285}},
    {.name = "CboFilter", .kind = kComboBox, .at = {1440, 2040, 1860, 315}, .visible = false,
     .fill = Columns{.withData = true, .factor = false}},

    {.name = "FraDisplay", .kind = kFrame, .at = {3480, 1440, 3000, 1320}},
    {.name = "chkMargin", .kind = kCheckBox, .caption = "Display margins", .at = {120, 210, 2760, 285}, .in = "FraDisplay", .value = "1"},
    {.name = "lblNumColFac", .kind = kLabel, .caption = "Column Factors", .at = {120, 600, 1680, 240}, .in = "FraDisplay"},
    {.name = "txtNumColFac", .kind = kTextBox, .at = {1920, 570, 420, 285}, .in = "FraDisplay", .value = "1", .readOnly = true,
     .number = ReadNumber("The number of column factors")},
    {.name = "UpDown8", .kind = kUpDown, .index = 1, .at = {2340, 570, 240, 285}, .in = "FraDisplay", .enabled = false,
     .range = {0, 1}, .buddy = "txtNumColFac"},
    {.name = "lblDecimals", .kind = kLabel, .caption = "Decimals", .at = {120, 960, 1680, 240}, .in = "FraDisplay"},
    {.name = "txtDecimal", .kind = kTextBox, .at = {1920, 930, 420, 285}, .in = "FraDisplay", .value = "0",
     .number = ReadNumber("The number of decimal places")},
    {.name = "UpDown8", .kind = kUpDown, .index = 0, .at = {2340, 930, 240, 285}, .in = "FraDisplay", .range = {0, 5},
     .buddy = "txtDecimal"},
};

// Restored in this order: the weights before the options (choosing a weight runs the option's
// click again), the factors before cboTotal (whose items they are).
constexpr std::string_view kKept[] = {
    "chkMargin", "ChkWeights", "cboWeights", "Chkfilter", "CboFilter", "optPercent", "txtData", "cboTotal", "txtNumColFac",
};
// Two spinners share the name UpDown8, so a rule picks one by index: (1) is the column factors'
// spinner, while index 0 serves the decimals and needs no rule here because its range is fixed.
// The bar in "optPercent|cboWeights" names two triggers for one rule. Since a choice of weights is
// one of them, it can replace the factor in cboTotal by the first one offered, which is why
// cboTotal comes after cboWeights in kKept.
constexpr FormRule kRules[] = {
    EmptyWhenUnlisted("txtData", "lstData"),
    PickInto("txtData", "lstData", "cmdData"),
    EnableWhile(When(FrequencyHasFactors), "UpDown8(1)"),
    SpinUpTo("UpDown8(1)", FrequencyFactorCount),
    DeriveOnChange("txtNumColFac", "txtData", FrequencyColumnFactorsWithin),
    ShowWhileTicked("ChkWeights", "cboWeights"),
    ShowWhileTicked("Chkfilter", "CboFilter"),
    ShowWhileChosen("optPercent", 2, "cboTotal"),
    RefillFromProgram<FrequencyFactorsAgain>("lstData", "txtData"),
    RefillFromProgram<FrequencyPercentFactors>("cboTotal", "txtData"),
    DeriveOnChange("cboTotal", "optPercent|cboWeights", FrequencyPercentFactor),
    OkWhile(When(FrequencyTablesOkEnabled)),
};
// clang-format on

}  // namespace

// Being constinit, the form is set up before any code runs, so other static objects can refer to
// it at once. The button row starts at 2850, just under FraDisplay, which ends at 1440 + 1320 =
// 2760; a taller frame would need the row, and perhaps the form's height, moved with it. The
// dialogue class places its buttons at the same height through its own constant, kButtonTop.
constinit const DialogueForm kFrequencyTablesForm = {.name = "dlg_FreqTables",
                                                     .caption = "Frequency Tables",
                                                     .size = {0, 0, 6720, 3710},
                                                     .controls = kControls,
                                                     .kept = kKept,
                                                     .rules = kRules,
                                                     .buttons = {.rowTop = 2850},
                                                     .build = FrequencyTablesCommand};

}  // namespace tolvar::dialogues::tables
