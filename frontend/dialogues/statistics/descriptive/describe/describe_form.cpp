/*
 * Lays out the Describe dialogue as constant tables and ties them to DescribeCommand, which turns
 * the control values into the command text. The controls, the kept values, the rules and the
 * command meet only through control names written as strings, so a renamed control has to change
 * in each of them. While the dialogue is open the rules show, hide and untick controls; the
 * command then reads whatever values are left. The index of a "chkStats" box picks its option text
 * in kDescribeStatisticTags, so the two orders must agree: index 2, "Quartiles", adds
 * ";LQU;UQU;IQU".
 */
#include "frontend/dialogues/statistics/descriptive/describe/describe_form.h"

#include "frontend/dialogues/statistics/descriptive/describe/describe_command.h"

namespace tolvar::dialogues::statistics {
namespace {

// The values for counts and proportions, and how they compare, belong to either box.
bool CountsOrProportions(const ControlValues& v) { return v.Ticked("chkCount") || v.Ticked("chkProportions"); }

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblDatAvailable", .kind = kLabel, .caption = "Available data", .at = {120, 120, 3000, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 375, 2685, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {2805, 375, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 690, 3000, 5310}, .select = ui::MultiSelect::Extended,
     .fill = Columns{.withData = true, .select = -1}},

    {.name = "fraStandard", .kind = kFrame, .caption = "Standard statistics", .at = {3360, 120, 2880, 2280}},
    InGroup("fraStandard"),
    {.name = "lblStandard", .kind = kLabel, .index = 0, .caption = "Count", .at = {240, 330, 2580, 255}},
    {.name = "lblStandard", .kind = kLabel, .index = 1, .caption = "Minimum", .at = {240, 645, 2580, 255}},
    {.name = "lblStandard", .kind = kLabel, .index = 2, .caption = "Maximum", .at = {240, 960, 2580, 255}},
    {.name = "lblStandard", .kind = kLabel, .index = 3, .caption = "Range", .at = {240, 1275, 2580, 255}},
    {.name = "lblStandard", .kind = kLabel, .index = 4, .caption = "Mean", .at = {240, 1590, 2580, 255}},
    {.name = "lblStandard", .kind = kLabel, .index = 5, .caption = "Standard deviation", .at = {240, 1905, 2580, 255}},
    EndGroup(),

    {.name = "chkAdditional", .kind = kCheckBox, .caption = "Additional statistics", .at = {3360, 2520, 2880, 285}, .value = "0"},
    {.name = "fraAdditional", .kind = kFrame, .caption = "Additional statistics", .at = {3360, 2880, 2880, 3120}, .visible = false},
    InGroup("fraAdditional"),
    {.name = "chkStats", .kind = kCheckBox, .index = 0, .caption = "Standard error", .at = {240, 300, 2580, 285}, .value = "0"},
    {.name = "chkStats", .kind = kCheckBox, .index = 1, .caption = "Median", .at = {240, 645, 2580, 285}, .value = "0"},
    {.name = "chkStats", .kind = kCheckBox, .index = 2, .caption = "Quartiles", .at = {240, 990, 2580, 285}, .value = "0"},
    {.name = "chkStats", .kind = kCheckBox, .index = 3, .caption = "Higher moments", .at = {240, 1335, 2580, 285}, .value = "0"},
    {.name = "chkStats", .kind = kCheckBox, .index = 4, .caption = "Sums of squares", .at = {240, 1680, 2580, 285}, .value = "0"},
    {.name = "chkStats", .kind = kCheckBox, .index = 5, .caption = "Coefficient of variation", .at = {240, 2025, 2580, 285}, .value = "0"},
    {.name = "chkStats", .kind = kCheckBox, .index = 6, .caption = "Mean deviation", .at = {240, 2370, 2580, 285}, .value = "0"},
    {.name = "chkStats", .kind = kCheckBox, .index = 7, .caption = "Geometric mean", .at = {240, 2715, 2580, 285}, .value = "0"},
    EndGroup(),

    {.name = "fraPercentile", .kind = kFrame, .at = {6360, 120, 3240, 2280}},
    InGroup("fraPercentile"),
    {.name = "chkPercentiles", .kind = kCheckBox, .caption = "Percentiles", .at = {120, 180, 3000, 285}, .value = "0"},
    {.name = "cboPercentiles", .kind = kComboBox, .at = {360, 495, 2760, 315}, .visible = false,
     .items = "20 50 80|10 20 50 80 90|25 50 75", .number = ServerNumber()},
    {.name = "chkCount", .kind = kCheckBox, .caption = "Counts", .at = {120, 975, 1440, 285}, .value = "0"},
    {.name = "chkProportions", .kind = kCheckBox, .caption = "Proportions", .at = {1560, 975, 1560, 285}, .value = "0"},
    {.name = "cboCriterion", .kind = kComboBox, .at = {360, 1320, 840, 315}, .value = "<=", .visible = false,
     .items = "<=|>", .comboStyle = ui::ComboStyle::DropDownList},
    {.name = "txtProportions", .kind = kTextBox, .at = {1320, 1320, 1800, 315}, .visible = false, .number = ServerNumber()},
    {.name = "chkHundred", .kind = kCheckBox, .caption = "Results as percents", .at = {360, 1800, 2760, 285}, .value = "0",
     .visible = false},
    EndGroup(),

    {.name = "fraUnits", .kind = kFrame, .at = {6360, 2520, 3240, 1560}},
    InGroup("fraUnits"),
    {.name = "Label7", .kind = kLabel, .caption = "Units", .at = {120, 270, 1080, 255}},
    {.name = "cboUnits", .kind = kComboBox, .at = {1320, 240, 1800, 315}, .items = "| mm| degC| days/date"},
    {.name = "Label8", .kind = kLabel, .caption = "Precision", .at = {120, 735, 1080, 255}},
    {.name = "txtPrecision", .kind = kTextBox, .at = {1320, 705, 600, 315}, .number = ServerNumber()},
    {.name = "updPrecision", .kind = kUpDown, .at = {1920, 705, 255, 315}, .range = {0, 10, 1}, .buddy = "txtPrecision"},
    {.name = "optSigFigs", .kind = kOptionButton, .caption = "sig. figs.", .at = {120, 1170, 1440, 285}, .value = "0"},
    {.name = "optDecimals", .kind = kOptionButton, .caption = "decimals", .at = {1680, 1170, 1440, 285}, .value = "1"},
    EndGroup(),

    {.name = "chkGraph", .kind = kCheckBox, .caption = "Graphics", .at = {6360, 4200, 3240, 285}, .value = "0"},
    {.name = "fraGraph", .kind = kFrame, .at = {6360, 4560, 3240, 1440}, .visible = false},
    InGroup("fraGraph"),
    {.name = "chkStem", .kind = kCheckBox, .caption = "Stem and Leaf", .at = {120, 180, 3000, 285}, .value = "0"},
    {.name = "chkBoxplot", .kind = kCheckBox, .caption = "Boxplot", .at = {120, 585, 3000, 285}, .value = "0"},
    {.name = "chkCumulative", .kind = kCheckBox, .caption = "Cumulative frequency", .at = {120, 990, 3000, 285}, .value = "0"},
    EndGroup(),
};

// Restored in this order, each raising its rules as the user's change would.
constexpr std::string_view kKept[] = {
    "txtData", "chkAdditional", "chkStats", "chkPercentiles", "cboPercentiles", "chkGraph",
    "chkStem", "chkBoxplot", "chkProportions", "cboCriterion", "txtProportions", "chkHundred",
    "chkCount", "cboUnits", "txtPrecision", "optDecimals", "optSigFigs", "chkCumulative",
};

// Hiding a box does not stop its value from being read, so the unticking rules matter.
// DescribeOptions reads "chkStats" without looking at "chkAdditional"; were the ticks kept, a
// hidden "Standard error" would still add ";STE". Percentiles and proportions need no clearing,
// because the command tests the owning tick first: "10 90" left in "cboPercentiles" with
// "chkPercentiles" unticked gives plain "DES X3". The graph boxes are likewise read only under
// "chkGraph", so a kept "chkCumulative" draws nothing while Graphics is off. In kKept,
// "chkAdditional" and "chkGraph" stand before the boxes they clear, so that the clearing condition
// is already gone when those ticks come back.
constexpr FormRule kRules[] = {
    OkWhileFilled("txtData"),
    PickInto("txtData", "lstData", "cmdData"),
    EmptyWhenUnlisted("txtData", "lstData"),
    ShowWhileTicked("chkAdditional", "fraAdditional"),
    UntickWhile(Not(Ticked("chkAdditional")), "chkStats"),
    ShowWhileTicked("chkPercentiles", "cboPercentiles"),
    ShowWhile(When(CountsOrProportions), "txtProportions|cboCriterion|chkHundred"),
    ShowWhileTicked("chkGraph", "fraGraph"),
    // Cumulative frequency keeps its value, to show again with the graphs.
    UntickWhile(Not(Ticked("chkGraph")), "chkStem|chkBoxplot"),
};
// clang-format on

}  // namespace

// constinit makes the compiler reject the form unless it is initialised without run-time code, so
// code running during static initialisation elsewhere can already use it; every table entry must
// therefore stay a constant expression. A const object at namespace scope is private to its source
// file by default, and the extern declaration in describe_form.h is what lets other files link to
// this one. DescribeCommand supplies the text that OK sends. When it refuses, it names the control
// to focus, such as "cboUnits", and that name must exist in kControls. With the starting values
// "optDecimals" is ticked, so a precision of 2 wraps the command in "FIX 2" and "FIX"; with
// "optSigFigs" chosen instead, the word is "ACC".
constinit const DialogueForm kDescribeForm = {.name = "dlg_Describe",
                                              .caption = "Descriptive Statistics",
                                              .size = {0, 0, 11340, 6480},
                                              .controls = kControls,
                                              .kept = kKept,
                                              .rules = kRules,
                                              .build = DescribeCommand};

}  // namespace tolvar::dialogues::statistics
