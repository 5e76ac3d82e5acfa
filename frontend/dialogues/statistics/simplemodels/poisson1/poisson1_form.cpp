/*
 * Describes the one-sample Poisson dialogue as constant tables: its controls, the values kept
 * between uses and the rules that link them. The layout choice drives most of it, as the rules
 * show, hide and recaption the data boxes according to Poisson1Layout. kPoisson1Form ties the
 * tables together and names Poisson1Command as the function that turns the values into a command.
 * Control names are plain strings in these tables and in the command, so a renamed control must be
 * changed in each of them.
 */
#include "frontend/dialogues/statistics/simplemodels/poisson1/poisson1_form.h"

#include "frontend/dialogues/statistics/simplemodels/common/poisson_shared.h"
#include "frontend/dialogues/statistics/simplemodels/common/simple_options.h"

namespace tolvar::dialogues::statistics {

// The result is a position in kPoisson1LayoutItems, and the rules below compare it with bare
// numbers: 1 takes a factor level, 2 summary values and 3 frequencies. Reordering the items would
// therefore change what each number shows and which command is built.
int Poisson1Layout(const ControlValues& v) { return ChoiceAmong(v, "cboLayout", kPoisson1LayoutItems); }

namespace {

// Used for the data box. The factor box has a fill of its own that also sets .factor, and the box
// for saving turns .withData off.
constexpr ListFill kPoisson1Columns = Columns{.withData = true, .select = -1};

// One Click of a method box leaves at least one ticked: unticking the last ticks "Exact".
bool NoMethodTicked(const ControlValues& v) {
  // The indices are those of the three chkMethod boxes, so a fourth method would have to be added
  // here. With "Exact" and "Normal" ticked, unticking "Exact" leaves this false and nothing
  // happens; unticking "Normal" next makes it true, and the rule on chkMethod0 ticks "Exact"
  // again.
  return !v.Ticked("chkMethod", 0) && !v.Ticked("chkMethod", 1) && !v.Ticked("chkMethod", 2);
}
// The series and drawing style count while the plot has data to draw.
bool PlotsData(const ControlValues& v) { return v.Ticked("chkPlot") && Poisson1Layout(v) != kPoisson1Summary; }

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "fraData", .kind = kFrame, .caption = "Data", .at = {120, 120, 3600, 3600}},
    InGroup("fraData"),
    {.name = "lblLayout", .kind = kLabel, .caption = "Layout", .at = {120, 300, 3360, 255}},
    {.name = "cboLayout", .kind = kComboBox, .at = {120, 555, 3360, 315}, .value = "Single data column",
     .items = kPoisson1LayoutItems, .comboStyle = ui::ComboStyle::DropDownList},
    {.name = "lblData", .kind = kLabel, .caption = "Data Column", .at = {120, 990, 3360, 255}},
    {.name = "cboData", .kind = kComboBox, .at = {120, 1245, 3360, 315}, .fill = kPoisson1Columns},
    {.name = "lblFactor", .kind = kLabel, .caption = "Factor", .at = {120, 1680, 3360, 255}, .visible = false},
    {.name = "cboFactor", .kind = kComboBox, .at = {120, 1935, 3360, 315}, .visible = false,
     .fill = Columns{.withData = true, .factor = true, .select = -1}},
    {.name = "lblFactorValue", .kind = kLabel, .caption = "Factor Value", .at = {120, 2370, 3360, 255}, .visible = false},
    {.name = "cboFactorValue", .kind = kComboBox, .at = {120, 2625, 3360, 315}, .visible = false},
    {.name = "fraSummary", .kind = kFrame, .at = {120, 990, 3360, 1140}, .visible = false},
    EndGroup(),
    InGroup("fraSummary"),
    {.name = "lblSummary", .kind = kLabel, .index = 0, .caption = "Sample Size ", .at = {120, 270, 1740, 255},
     .toolTip = "The number of replicates, n, of the sample"},
    {.name = "txtSummary", .kind = kTextBox, .index = 0, .at = {1920, 240, 1200, 315},
     .toolTip = "The number of replicates, n, of the sample", .number = ServerNumber()},
    {.name = "lblSummary", .kind = kLabel, .index = 1, .caption = "Mean", .at = {120, 690, 1740, 255}},
    {.name = "txtSummary", .kind = kTextBox, .index = 1, .at = {1920, 660, 1200, 315}, .number = ServerNumber()},
    EndGroup(),

    {.name = "fraAnalysis", .kind = kFrame, .caption = "Analysis", .at = {3840, 120, 3720, 3600}},
    InGroup("fraAnalysis"),
    {.name = "lblConfidence", .kind = kLabel, .caption = "Confidence Level:", .at = {120, 330, 1680, 255}},
    {.name = "cboConfidence", .kind = kComboBox, .at = {1860, 300, 1020, 315}, .value = "95", .items = "99.9|99|95|90|80", .number = kConfidenceLevelBox},
    {.name = "lblPercent", .kind = kLabel, .caption = "%", .at = {2940, 330, 300, 255}},
    {.name = "chkSigTest", .kind = kCheckBox, .caption = "Significance Test", .at = {120, 750, 3480, 285}},
    {.name = "lblValue", .kind = kLabel, .caption = "Value:", .at = {360, 1110, 780, 255}, .visible = false},
    {.name = "txtValue", .kind = kTextBox, .at = {1200, 1080, 1200, 315}, .visible = false, .number = ServerNumber()},
    {.name = "chk2sided", .kind = kCheckBox, .caption = "Twosided", .at = {360, 1470, 2400, 285}, .value = "1", .visible = false},
    {.name = "fraMethod", .kind = kFrame, .caption = "Method:", .at = {120, 1830, 3480, 1260}},
    EndGroup(),
    InGroup("fraMethod"),
    {.name = "chkMethod", .kind = kCheckBox, .index = 0, .caption = "Exact", .at = {120, 300, 3240, 285}, .value = "1"},
    {.name = "chkMethod", .kind = kCheckBox, .index = 1, .caption = "Normal", .at = {120, 600, 3240, 285}},
    {.name = "chkMethod", .kind = kCheckBox, .index = 2, .caption = "Simple normal (symmetrical)", .at = {120, 900, 3240, 285}},
    InGroup("fraAnalysis"),
    {.name = "chkSave", .kind = kCheckBox, .caption = "Save ", .at = {120, 3210, 1140, 285},
     .toolTip = "To save the summary statistics"},
    {.name = "cboInto", .kind = kComboBox, .at = {1320, 3195, 2160, 315}, .visible = false,
     .fill = Columns{.withData = false, .select = -1}},
    EndGroup(),

    {.name = "fraGraphs", .kind = kFrame, .caption = "Graphs", .at = {120, 3840, 7440, 1380}},
    InGroup("fraGraphs"),
    {.name = "chkPlot", .kind = kCheckBox, .caption = "Plot with Confidence limits", .at = {120, 300, 3000, 285}},
    {.name = "chkKeep", .kind = kCheckBox, .caption = "Keep columns", .at = {3240, 300, 1800, 285}, .visible = false},
    {.name = "Optseries", .kind = kOptionButton, .index = 0, .caption = "By observation", .at = {120, 660, 1920, 285},
     .value = "1", .visible = false},
    {.name = "Optseries", .kind = kOptionButton, .index = 1, .caption = "By sample", .at = {120, 960, 1920, 285},
     .visible = false},
    {.name = "fraplot", .kind = kFrame, .caption = "Data", .at = {3240, 630, 4080, 660}, .visible = false},
    EndGroup(),
    InGroup("fraplot"),
    {.name = "OptPlot", .kind = kOptionButton, .index = 0, .caption = "Points", .at = {120, 330, 1080, 285}},
    {.name = "OptPlot", .kind = kOptionButton, .index = 1, .caption = "Line", .at = {1320, 330, 1080, 285}},
    {.name = "OptPlot", .kind = kOptionButton, .index = 2, .caption = "Vertical lines", .at = {2460, 330, 1560, 285}, .value = "1"},
    EndGroup(),
};

// Restored in this order: the layout first, the factor before its level.
constexpr std::string_view kKept[] = {
    "cboLayout", "cboData", "cboFactor", "cboFactorValue", "txtSummary", "chkMethod", "cboConfidence", "chkSigTest",
    "chkSave", "txtValue", "chk2sided", "chkPlot", "Optseries", "chkKeep", "OptPlot",
};

// Layouts 0, 1 and 3 share one data box, so layout 3 changes its caption and tip instead of
// showing another. For frequencies the last two rules belong together: disabling "By sample" alone
// would leave it chosen if it was chosen before, so "By observation" is also set as the layout
// comes to 3. Poisson1Command forces the same choice on its own copy of the values and does not
// rely on this. The boxes for the test value, "Twosided", the save column and "Keep columns" start
// hidden and no rule here shows them; that is left to the shared rules joined after these.
constexpr FormRule kOwnRules[] = {
    // The layouts as a table.
    ShowWhile(InLayouts<Poisson1Layout, ui::Layouts({0, 1, 3})>(), "lblData|cboData"),
    ShowWhile(InLayouts<Poisson1Layout, ui::Layouts({1})>(), "lblFactor|cboFactor|lblFactorValue|cboFactorValue"),
    ShowWhile(InLayouts<Poisson1Layout, ui::Layouts({2})>(), "fraSummary"),
    CaptionWhile(InLayouts<Poisson1Layout, ui::Layouts({3})>(), "lblData", "Column with Frequencies"),
    ui::TipWhile(InLayouts<Poisson1Layout, ui::Layouts({3})>(), "cboData",
             "This column should contain the frequencies from 0 upwards"),
    ListLevelsOf("cboFactorValue", "cboFactor"),
    ui::SetAsItComesToHold(When(NoMethodTicked), "chkMethod0", "1"),
    // The plot: frequencies go by observation, against their counts.
    ShowWhile(When(PlotsData), "Optseries|fraplot"),
    EnableWhile(Not(InLayouts<Poisson1Layout, ui::Layouts({3})>()), "Optseries1"),
    ui::SetAsItComesToHold(InLayouts<Poisson1Layout, ui::Layouts({3})>(), "Optseries0", "1"),
};
// clang-format on
constexpr auto kRules = ui::Joined(kOwnRules, kPoissonSharedRules);

}  // namespace

// constinit makes the compiler reject the form unless it is initialised at compile time, so code
// that runs during start-up can use it whatever the order of the source files. For the same reason
// the control, kept and rule tables have to stay constexpr. They live at namespace scope because
// the form may refer to them for the whole run of the program.
constinit const DialogueForm kPoisson1Form = {.name = "dlg_Poisson1",
                                              .caption = " Poisson model - one sample",
                                              .helpContextId = 8807973,
                                              .size = {0, 0, 9300, 5880},
                                              .controls = kControls,
                                              .kept = kKept,
                                              .rules = kRules,
                                              .build = Poisson1Command};

}  // namespace tolvar::dialogues::statistics
