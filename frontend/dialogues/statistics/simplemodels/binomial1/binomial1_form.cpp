/*
 * Describes the one-proportion dialogue as constant tables: its controls, the entries kept between
 * openings, and the rules that show, fill or tick controls as the values change. Rows and rules
 * common to the proportion dialogues are joined with the ones declared here, and kBinomial1Form
 * ties the tables to the function that builds the command. Controls are referred to by name
 * throughout, so a renamed control must be renamed in the rows, the kept list, the rules and the
 * command builder together.
 */
#include "frontend/dialogues/statistics/simplemodels/binomial1/binomial1_form.h"

#include "frontend/dialogues/statistics/simplemodels/binomial1/binomial_shared.h"
#include "frontend/dialogues/statistics/simplemodels/common/simple_options.h"

namespace tolvar::dialogues::statistics {

// The result is the position of the chosen text in kBinomial1Layouts, the same string that fills
// cboLayout, so "Summary values" gives 2. Reordering the string changes the numbers that the
// rules, MissingEntry and kBinomialSummaryLayout rely on.
int Binomial1Layout(const ControlValues& v) { return ChoiceAmong(v, "cboLayout", kBinomial1Layouts); }

namespace {

constexpr ListFill kBinomial1Columns = Columns{.withData = true, .select = -1};

// At least one method stays ticked.
bool NoMethodTicked(const ControlValues& v) {
  // Tests each member of chkMethod by index: 0 exact, 1 normal, 2 simple normal. A method added to
  // the frame must be added here too, or ticking it alone would still count as none.
  return !v.Ticked("chkMethod", 0) && !v.Ticked("chkMethod", 1) && !v.Ticked("chkMethod", 2);
}

// clang-format off
constexpr ControlRow kDataRows[] = {
    {.name = "fraData", .kind = kFrame, .caption = "Data", .at = {120, 120, 3720, 5700}},
    InGroup("fraData"),
    {.name = "lblLayout", .kind = kLabel, .caption = "Layout", .at = {120, 300, 3480, 255}},
    {.name = "cboLayout", .kind = kComboBox, .at = {120, 555, 3480, 315}, .value = "Single data column",
     .items = kBinomial1Layouts, .comboStyle = ui::ComboStyle::DropDownList},
    {.name = "lblData", .kind = kLabel, .caption = "Data Column", .at = {120, 990, 3480, 255}},
    {.name = "cboData", .kind = kComboBox, .at = {120, 1245, 3480, 315}, .fill = kBinomial1Columns},
    {.name = "lblFactor", .kind = kLabel, .caption = "Factor", .at = {120, 1680, 3480, 255}, .visible = false},
    {.name = "cboFactor", .kind = kComboBox, .at = {120, 1935, 3480, 315}, .visible = false,
     .fill = Columns{.withData = true, .factor = true, .select = -1}},
    {.name = "lblFactorValue", .kind = kLabel, .caption = "Factor Value", .at = {120, 2370, 3480, 255}, .visible = false},
    {.name = "cboFactorValue", .kind = kComboBox, .at = {120, 2625, 3480, 315}, .visible = false},
    {.name = "fraSummary", .kind = kFrame, .at = {120, 990, 3480, 1230}, .visible = false},
    InGroup("fraSummary"),
    {.name = "lblSummary", .kind = kLabel, .index = 0, .caption = "Sample Size (n)", .at = {120, 330, 1800, 255}},
    {.name = "txtSummary", .kind = kTextBox, .index = 0, .at = {1980, 300, 1380, 315},
     .toolTip = "The number of replicates, n, of the sample", .number = ServerNumber()},
    {.name = "lblSummary", .kind = kLabel, .index = 1, .caption = "Successes (r)", .at = {120, 750, 1800, 255}},
    {.name = "txtSummary", .kind = kTextBox, .index = 1, .at = {1980, 720, 1380, 315}, .number = ServerNumber()},
    InGroup("fraData"),
    {.name = "fraSuccess", .kind = kFrame, .caption = "Success is:", .at = {120, 3120, 3480, 1920}},
    InGroup("fraSuccess"),
    {.name = "optSuccess", .kind = kOptionButton, .index = 3, .caption = "Larger value", .at = {120, 300, 3240, 285}, .value = "1"},
    {.name = "optSuccess", .kind = kOptionButton, .index = 0, .caption = "Value(s)", .at = {120, 660, 1500, 285},
     .toolTip = "Usually a single value, but vmultiple values can be given"},
    {.name = "txtSuccess", .kind = kTextBox, .index = 0, .at = {1680, 645, 1680, 315}, .visible = false, .number = ServerNumber()},
    EndGroup(),
};

// InGroup sets the frame for the rows after it, so it is repeated to return to fraAnalysis once
// the methods are listed. The value, "Twosided" and cboInto rows start hidden to match chkSigTest
// and chkSave, which start unticked.
constexpr ControlRow kAnalysisRows[] = {
    {.name = "fraAnalysis", .kind = kFrame, .caption = "Analysis", .at = {3960, 120, 4440, 5700}},
    InGroup("fraAnalysis"),
    {.name = "lblConfidence", .kind = kLabel, .caption = "Confidence Level:", .at = {120, 330, 1680, 255}},
    {.name = "cboConfidence", .kind = kComboBox, .at = {1860, 300, 960, 315}, .value = "95", .items = "99.9|99|95|90|80", .number = kConfidenceLevelBox},
    {.name = "lblPercent", .kind = kLabel, .caption = "%", .at = {2880, 330, 240, 255}},
    {.name = "chkSigTest", .kind = kCheckBox, .caption = "Significance Test", .at = {120, 750, 2100, 285}},
    {.name = "lblValue", .kind = kLabel, .caption = "Value:", .at = {360, 1125, 660, 255}, .visible = false},
    {.name = "txtValue", .kind = kTextBox, .at = {1080, 1095, 900, 315}, .value = "0.5", .visible = false, .number = ServerNumber()},
    {.name = "chk2sided", .kind = kCheckBox, .caption = "Twosided", .at = {2160, 1110, 1560, 285}, .value = "1", .visible = false},
    {.name = "fraMethod", .kind = kFrame, .caption = "Method:", .at = {120, 1530, 4200, 1335}},
    InGroup("fraMethod"),
    {.name = "chkMethod", .kind = kCheckBox, .index = 0, .caption = "Exact", .at = {120, 300, 3960, 285}, .value = "1"},
    {.name = "chkMethod", .kind = kCheckBox, .index = 1, .caption = "Normal", .at = {120, 630, 3960, 285}},
    {.name = "chkMethod", .kind = kCheckBox, .index = 2, .caption = "Simple normal (symmetrical)", .at = {120, 960, 3960, 285}},
    InGroup("fraAnalysis"),
    {.name = "chkSave", .kind = kCheckBox, .caption = "Save ", .at = {120, 3015, 900, 285}, .toolTip = "To save the summary values"},
    {.name = "cboInto", .kind = kComboBox, .at = {1080, 2985, 1680, 315}, .visible = false,
     .fill = Columns{.withData = false, .select = -1}},
    {.name = "fraGraphs", .kind = kFrame, .caption = "Plot with confidence limits", .at = {120, 3420, 4200, 2160}},
    EndGroup(),
};

// Shared rows follow the table that declares their frame: the threshold rows name fraSuccess from
// kDataRows, the plot rows name fraGraphs from kAnalysisRows.
constexpr auto kControls = Joined(kDataRows, kBinomialThresholdRows, kAnalysisRows, kBinomialPlotRows);

// Restored in this order: the layout first, the factor (which lists its levels) before its
// level, the methods from the last to "Exact", so that no step of the restoring leaves every
// method unticked (which would tick "Exact" again).
constexpr std::string_view kKept[] = {
    "cboLayout", "cboData", "cboFactor", "cboFactorValue", "txtSummary", "chkMethod2", "chkMethod1", "chkMethod0",
    "optSuccess", "txtSuccess", "cboConfidence", "chkSigTest", "chkSave", "txtValue", "chk2sided", "chkPlot",
    "Optseries", "chkKeep", "OptPlot", "ChkYaxis", "txtYaxis",
};

// fraSummary occupies the same area as the data and factor boxes, so the layouts that show them
// must not overlap; layout -1 shows neither. The last rule acts when its condition becomes true:
// with "Exact" alone ticked, unticking it leaves no method and ticks it again, whereas with
// "Normal" also ticked the condition stays false and "Exact" stays off.
constexpr FormRule kOwnRules[] = {
    ShowWhile(InLayouts<Binomial1Layout, Layouts({0, 1})>(), "lblData|cboData"),
    ShowWhile(InLayouts<Binomial1Layout, Layouts({1})>(), "lblFactor|cboFactor|lblFactorValue|cboFactorValue"),
    ShowWhile(InLayouts<Binomial1Layout, Layouts({2})>(), "fraSummary"),
    ListLevelsOf("cboFactorValue", "cboFactor"),
    ui::SetAsItComesToHold(When(NoMethodTicked), "chkMethod0", "1"),
};
// The shared rules are instantiated with this dialogue's layout function and act on controls
// declared above, such as chkSigTest, chkSave and cboInto.
constexpr auto kRules = Joined(kOwnRules, kBinomialRules<Binomial1Layout>);
// clang-format on

}  // namespace

// constinit makes the compiler reject an initializer that would need code at run time, so the form
// is ready before any dynamic initialization uses it. The caption is also written to the output as
// a heading when OK sends the command.
constinit const DialogueForm kBinomial1Form = {.name = "dlg_Binomial1",
                                               .caption = "One proportion - binomial model",
                                               .helpContextId = 8667378,
                                               .size = {0, 0, 10080, 6420},
                                               .controls = kControls,
                                               .kept = kKept,
                                               .rules = kRules,
                                               .build = Binomial1Command};

}  // namespace tolvar::dialogues::statistics
