/*
 * Describes the two-proportions dialogue as constant tables: rows of controls, the entries to
 * keep, and rules that show, hide, untick or fill controls. kBinomial2Form ties them together and
 * names Binomial2Command as the function that builds the command. Binomial2Layout supplies the
 * layout number to the rules here and to that builder, so what shows and what is sent follow the
 * same choice. Controls of different layouts occupy the same places in the data frame, which is
 * why the rules must show one layout's set at a time.
 */
#include "frontend/dialogues/statistics/simplemodels/binomial2/binomial2_form.h"

#include "frontend/dialogues/statistics/simplemodels/binomial1/binomial_shared.h"
#include "frontend/dialogues/statistics/simplemodels/common/simple_options.h"

namespace tolvar::dialogues::statistics {

// The number is the place of the chosen text in kBinomial2Layouts, the same list that fills
// cboLayout. Reordering that list therefore changes what 0, 1 and 2 mean in the rules below and in
// the command builder: "Summary values" is third, so it gives 2.
int Binomial2Layout(const ControlValues& v) { return ChoiceAmong(v, "cboLayout", kBinomial2Layouts); }

namespace {

// Both data column boxes share this fill, so they offer the same columns. The factor box adds
// .factor = true, and the box for the saved results uses .withData = false instead.
constexpr ListFill kBinomial2Columns = Columns{.withData = true, .select = -1};

// clang-format off
constexpr ControlRow kDataRows[] = {
    {.name = "fraData", .kind = kFrame, .caption = "Data", .at = {120, 120, 3720, 5400}},
    InGroup("fraData"),
    {.name = "lblLayout", .kind = kLabel, .caption = "Layout", .at = {120, 300, 3480, 255}},
    {.name = "cboLayout", .kind = kComboBox, .at = {120, 555, 3480, 315}, .value = "Two data columns",
     .items = kBinomial2Layouts, .comboStyle = ui::ComboStyle::DropDownList},
    {.name = "lblData", .kind = kLabel, .caption = "Data Column", .at = {120, 990, 3480, 255}},
    {.name = "cboData", .kind = kComboBox, .at = {120, 1245, 3480, 315}, .fill = kBinomial2Columns},
    {.name = "lblData2", .kind = kLabel, .caption = "2nd Data Column", .at = {120, 1680, 3480, 255}},
    {.name = "cboData2", .kind = kComboBox, .at = {120, 1935, 3480, 315}, .fill = kBinomial2Columns},
    {.name = "chkPaired", .kind = kCheckBox, .index = 0, .caption = "Paired", .at = {120, 2385, 1500, 285}},
    {.name = "chkPaired", .kind = kCheckBox, .index = 1, .caption = "Change-overs", .at = {1740, 2385, 1740, 285}, .visible = false},
    {.name = "lblFactor", .kind = kLabel, .caption = "Factor", .at = {120, 1680, 3480, 255}, .visible = false},
    {.name = "cboFactor", .kind = kComboBox, .at = {120, 1935, 3480, 315}, .visible = false,
     .fill = Columns{.withData = true, .factor = true, .select = -1}},
    {.name = "lblFactorValue", .kind = kLabel, .caption = "1st Factor Value", .at = {120, 2370, 1680, 255}, .visible = false},
    {.name = "cboFactorValue", .kind = kComboBox, .at = {120, 2625, 1680, 315}, .visible = false},
    {.name = "lblFactorValue2", .kind = kLabel, .caption = "2nd FactorValue", .at = {1920, 2370, 1680, 255}, .visible = false},
    {.name = "cboFactorValue2", .kind = kComboBox, .at = {1920, 2625, 1680, 315}, .visible = false},
    {.name = "fraSummary", .kind = kFrame, .at = {120, 990, 3480, 1320}, .visible = false},
    InGroup("fraSummary"),
    {.name = "Label1", .kind = kLabel, .caption = "1st", .at = {1860, 180, 720, 255}},
    {.name = "Label2", .kind = kLabel, .caption = "2nd", .at = {2640, 180, 720, 255}},
    {.name = "lblSummary", .kind = kLabel, .index = 0, .caption = "Sample Size (n)", .at = {120, 495, 1680, 255}},
    {.name = "txtSummary", .kind = kTextBox, .index = 0, .at = {1860, 465, 720, 315},
     .toolTip = "This is the number of replicates, (n1) in the first sample", .number = ServerNumber()},
    {.name = "txtSummary2", .kind = kTextBox, .index = 0, .at = {2640, 465, 720, 315}, .toolTip = "Similarly for the second sample", .number = ServerNumber()},
    {.name = "lblSummary", .kind = kLabel, .index = 1, .caption = "Successes (r)", .at = {120, 900, 1680, 255}},
    {.name = "txtSummary", .kind = kTextBox, .index = 1, .at = {1860, 870, 720, 315}, .number = ServerNumber()},
    {.name = "txtSummary2", .kind = kTextBox, .index = 1, .at = {2640, 870, 720, 315}, .number = ServerNumber()},
    InGroup("fraData"),
    {.name = "fraSuccess", .kind = kFrame, .caption = "Success is:", .at = {120, 3120, 3480, 1920}},
    InGroup("fraSuccess"),
    {.name = "optSuccess", .kind = kOptionButton, .index = 3, .caption = "Larger value", .at = {120, 300, 3240, 285}, .value = "1"},
    {.name = "optSuccess", .kind = kOptionButton, .index = 0, .caption = "Value", .at = {120, 660, 1500, 285}},
    {.name = "txtSuccess", .kind = kTextBox, .index = 0, .at = {1680, 645, 1680, 315}, .visible = false, .number = ServerNumber()},
    EndGroup(),
};

// The frame starts at 3960, just right of the data frame, which ends at 120 + 3720 = 3840. The
// test value, "Twosided", "Exact" and the results column start hidden, in step with "Significance
// Test", "Paired" and "Save", which start unticked. fraGraphs gets no controls of its own in this
// table; the shared plot rows follow directly when the tables are joined.
constexpr ControlRow kAnalysisRows[] = {
    {.name = "fraAnalysis", .kind = kFrame, .caption = "Analysis", .at = {3960, 120, 4440, 5400}},
    InGroup("fraAnalysis"),
    {.name = "lblConfidence", .kind = kLabel, .caption = "Confidence Level:", .at = {120, 330, 1680, 255}},
    {.name = "cboConfidence", .kind = kComboBox, .at = {1860, 300, 960, 315}, .value = "95", .items = "99.9|99|95|90|80", .number = kConfidenceLevelBox},
    {.name = "lblPercent", .kind = kLabel, .caption = "%", .at = {2880, 330, 240, 255}},
    {.name = "chkSigTest", .kind = kCheckBox, .caption = "Significance Test", .at = {120, 750, 2100, 285}},
    {.name = "lblValue", .kind = kLabel, .caption = "Value:", .at = {360, 1125, 660, 255}, .visible = false},
    {.name = "txtValue", .kind = kTextBox, .at = {1080, 1095, 900, 315}, .value = "0", .visible = false, .number = ServerNumber()},
    {.name = "chk2sided", .kind = kCheckBox, .caption = "Twosided", .at = {2160, 1110, 1560, 285}, .value = "1", .visible = false},
    {.name = "fraMethod", .kind = kFrame, .caption = "Method:", .at = {120, 1530, 4200, 1005}},
    InGroup("fraMethod"),
    {.name = "chkMethod", .kind = kCheckBox, .index = 0, .caption = "Exact", .at = {120, 300, 3960, 285}, .visible = false},
    // Grayed: no command option, only the plot's normal-approximation limits once ticked.
    {.name = "chkMethod", .kind = kCheckBox, .index = 1, .caption = "Normal approximation", .at = {120, 630, 3960, 285}, .value = "2"},
    InGroup("fraAnalysis"),
    {.name = "chkSave", .kind = kCheckBox, .caption = "Save ", .at = {120, 2685, 900, 285}},
    {.name = "cboInto", .kind = kComboBox, .at = {1080, 2655, 1680, 315}, .visible = false,
     .fill = Columns{.withData = false, .select = -1}},
    {.name = "fraGraphs", .kind = kFrame, .caption = "Plot with confidence limits", .at = {120, 3090, 4200, 2160}},
    EndGroup(),
};

// The shared rows complete the groups begun above: kDataRows has optSuccess only with indexes 3
// and 0, and further indexes such as 1, with its own txtSuccess, come from the shared tables. A
// new control must not reuse a name and index already taken there, because rules, kept entries and
// the command builder find controls by name.
constexpr auto kControls = Joined(kDataRows, kBinomialThresholdRows, kAnalysisRows, kBinomialPlotRows);

// Restored in this order: the layout first, the factor (which lists its levels) before its
// levels, "Paired" before what it shows.
constexpr std::string_view kKept[] = {
    "cboLayout", "cboData", "cboFactor", "cboFactorValue", "cboFactorValue2", "txtSummary", "txtSummary2",
    "chkMethod", "optSuccess", "txtSuccess", "cboConfidence", "chkSigTest", "chkPaired", "cboData2", "txtValue",
    "chk2sided", "chkPlot", "Optseries", "chkKeep", "OptPlot", "ChkYaxis", "txtYaxis",
};

// "Change-overs" and "Exact" depend on "Paired" alone, not on the layout, so unticking "Paired" is
// also what hides them when the layout changes. With "Paired" ticked, going from layout 0 to 2
// unticks it, and coming back to 0 shows it unticked with both options still hidden. Hiding
// fraSummary hides the four count boxes inside it, so they need no rule of their own. A control
// added to one layout needs a rule here, or it stays on show in the others.
constexpr FormRule kOwnRules[] = {
    ShowWhile(InLayouts<Binomial2Layout, Layouts({0, 1})>(), "lblData|cboData"),
    ShowWhile(InLayouts<Binomial2Layout, Layouts({0})>(), "lblData2|cboData2|chkPaired0"),
    // Pairing is for two data columns: another layout unticks it.
    UntickWhile(Not(InLayouts<Binomial2Layout, Layouts({0})>()), "chkPaired0"),
    ShowWhileTicked("chkPaired0", "chkPaired1|chkMethod0"),
    ShowWhile(InLayouts<Binomial2Layout, Layouts({1})>(),
              "lblFactor|cboFactor|lblFactorValue|cboFactorValue|lblFactorValue2|cboFactorValue2"),
    ShowWhile(InLayouts<Binomial2Layout, Layouts({2})>(), "fraSummary"),
    ListLevelsOf("cboFactorValue|cboFactorValue2", "cboFactor"),
};
// The shared rules take Binomial2Layout as a template argument, so they ask this dialogue for its
// layout. Hiding the success frame for typed counts comes from them, as no rule above names
// fraSuccess.
constexpr auto kRules = Joined(kOwnRules, kBinomialRules<Binomial2Layout>);
// clang-format on

}  // namespace

// constinit has the form built at compile time, so code that runs during static initialisation can
// already use it. The frames end at 3960 + 4440 = 8400 across and 120 + 5400 = 5520 down, inside
// the 10080 by 6120 given here. A name in kKept covers each index of that control, as "chkPaired"
// does for both boxes; chkSave and cboInto are not in that list, so it does not bring them back at
// the next opening.
constinit const DialogueForm kBinomial2Form = {.name = "dlg_Binomial2",
                                               .caption = "Two proportions - binomial model",
                                               .helpContextId = 8667350,
                                               .size = {0, 0, 10080, 6120},
                                               .controls = kControls,
                                               .kept = kKept,
                                               .rules = kRules,
                                               .build = Binomial2Command};

}  // namespace tolvar::dialogues::statistics
