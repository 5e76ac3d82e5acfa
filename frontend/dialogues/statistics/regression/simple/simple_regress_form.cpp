/*
 * Describes the simple regression dialogue as constant data: a table of controls, a list of those
 * whose state is restored, and a table of rules, joined in one form object that also names the
 * command builder. The tables refer to controls by name, and the builder reads its values by the
 * same names, so renaming a control means changing the tables and the command code together.
 * Controls that share a name are told apart by index, and the builder chooses its branch by those
 * indexes, so they carry meaning beyond layout. Apart from the test for Apply, the behaviour is
 * expressed as rules.
 */
#include "frontend/dialogues/statistics/regression/simple/simple_regress_form.h"

#include "frontend/dialogues/statistics/common/last_anova.h"
#include "frontend/dialogues/statistics/regression/simple/simple_regress_command.h"

namespace tolvar::dialogues::statistics {
namespace {

// Apply goes with OK, but not while a graph is asked for: a command with a graph goes with OK.
bool ApplyAllowed(const ControlValues& v) {
  // Looks at chkPlot alone, not at the plot options, because OptPlotType has "Model" chosen from
  // the start whether or not a graph is wanted. With both variables filled and "Plots" unticked
  // Apply is enabled; ticking "Plots" disables it, while OK depends on the two variables only.
  // Text that is filled but unusable passes here and is refused later, when SimpleRegressOutcome
  // builds the command.
  return !v.Text("cboXvar").empty() && !v.Text("cboYvar").empty() && v.Value("chkPlot") == 0;
}

// Shared by cboYvar and cboXvar, so both offer the same columns. It also decides what
// dlg_SimpleRegress::AfterLoad can find: that method searches the cboYvar list for the server's
// response, and a column this filter leaves out is not found, which clears the box. Narrowing the
// filter therefore also narrows the responses carried over from the server's model.
constexpr ui::ListFill kVariates = Columns{.withData = true, .variate = true, .select = -1};
// Used by CboOtherX, the column to plot residuals against. It asks for data but not for a variate,
// so the choice is wider than for the model's own variables. The box may stay blank: the command
// refuses that only when "Plots" is ticked and the plot is Diagnostic with OptDiagPlot 1.
constexpr ui::ListFill kDataColumns = Columns{.withData = true, .select = -1};
// Offered by the cboStatInto boxes as places to save statistics. Each box pairs with the chkStats
// box of the same index, and the command relies on that order: the teaching plots read columns 0
// and 1 as fitted values and raw residuals, and the residual plots read 0 and 2 as fitted values
// and standardised residuals. Reordering the pairs would plot the wrong statistic.
constexpr ui::ListFill kEmptyColumns = Columns{.withData = false, .select = -1};

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "TabOne", .kind = kTabContainer, .caption = "&Regress|&Plot|&Save", .at = {120, 120, 6600, 4440}},

    InGroup("TabOne", 0),
    {.name = "lblYvar", .kind = kLabel, .caption = "Response variable", .at = {120, 120, 2880, 240}},
    {.name = "cboYvar", .kind = kComboBox, .at = {120, 360, 2880, 315}, .fill = kVariates},
    {.name = "lblXvar", .kind = kLabel, .caption = "Explanatory variable", .at = {3240, 120, 2880, 240}},
    {.name = "cboXvar", .kind = kComboBox, .at = {3240, 360, 2880, 315}, .fill = kVariates},
    {.name = "LblConfidence", .kind = kLabel, .caption = "Confidence Limits", .at = {120, 900, 1800, 240}},
    {.name = "cboConfidence", .kind = kComboBox, .at = {1980, 855, 1080, 315}, .value = "95", .items = "99.9|99|95|90|80",
     .number = ReadNumber("The confidence level").WithSuffix("%").AsTyped()},
    {.name = "lblPercent", .kind = kLabel, .caption = "%", .at = {3120, 900, 240, 240}},
    {.name = "chkSigTest", .kind = kCheckBox, .caption = "Significance Test", .at = {120, 1380, 1920, 285}, .value = "0"},
    {.name = "lblValue", .kind = kLabel, .caption = "Value:", .at = {2160, 1410, 720, 240}, .visible = false},
    {.name = "txtValue", .kind = kTextBox, .at = {2880, 1365, 960, 315}, .value = "0", .visible = false,
     .number = ReadNumber("The value to test against").When(Ticked("chkSigTest")).AsTyped()},
    {.name = "chk2sided", .kind = kCheckBox, .caption = "Twosided", .at = {3960, 1380, 1320, 285}, .value = "1", .visible = false},
    {.name = "chkDisplayAnova", .kind = kCheckBox, .caption = "Display ANOVA Table", .at = {120, 1860, 2400, 285}, .value = "0"},
    {.name = "ChkPure", .kind = kCheckBox, .caption = "Lack of fit", .at = {120, 2400, 1440, 285}, .value = "0"},
    {.name = "FraPure", .kind = kFrame, .at = {1680, 2220, 3240, 1020}, .visible = false},
    InGroup("FraPure"),
    {.name = "LblMsc", .kind = kLabel, .index = 0, .caption = "Residual msq", .at = {120, 240, 1320, 240}},
    {.name = "TxtPure", .kind = kTextBox, .index = 0, .at = {1560, 195, 1440, 315},
     .number = ReadNumber("The pure error mean square").When(Ticked("ChkPure")).AsTyped()},
    {.name = "LblMsc", .kind = kLabel, .index = 1, .caption = "d.f.", .at = {120, 645, 1320, 240}},
    {.name = "TxtPure", .kind = kTextBox, .index = 1, .at = {1560, 600, 1440, 315},
     .number = ReadNumber("The pure error degrees of freedom").When(Ticked("ChkPure")).AsTyped()},
    InGroup("TabOne", 0),
    {.name = "chkPlot", .kind = kCheckBox, .caption = "Plots", .at = {120, 3480, 1440, 285}, .value = "0"},

    InGroup("TabOne", 1),
    {.name = "fraRegPlots", .kind = kFrame, .caption = "Type of plot", .at = {120, 120, 1920, 1440}},
    InGroup("fraRegPlots"),
    {.name = "OptPlotType", .kind = kOptionButton, .index = 1, .caption = "Model", .at = {120, 300, 1680, 285}, .value = "1"},
    {.name = "OptPlotType", .kind = kOptionButton, .index = 2, .caption = "Diagnostic", .at = {120, 660, 1680, 285}},
    {.name = "OptPlotType", .kind = kOptionButton, .index = 3, .caption = "Teaching", .at = {120, 1020, 1680, 285}},
    InGroup("TabOne", 1),
    {.name = "ChkKeep", .kind = kCheckBox, .caption = "Keep Columns", .at = {120, 1800, 1920, 285}, .value = "0", .visible = false},

    {.name = "FraPlotModel", .kind = kFrame, .caption = "Fitted Model", .at = {2280, 120, 4080, 2640}},
    InGroup("FraPlotModel"),
    {.name = "OptPlot", .kind = kOptionButton, .index = 0, .caption = "Data points and fitted line", .at = {120, 300, 3720, 285}, .value = "1"},
    {.name = "OptPlot", .kind = kOptionButton, .index = 1, .caption = "Plot with confidence bands", .at = {120, 660, 3720, 285}},
    {.name = "FraConf", .kind = kFrame, .at = {360, 1020, 2160, 1440}, .visible = false},
    InGroup("FraConf"),
    {.name = "OptConf", .kind = kOptionButton, .index = 0, .caption = "Line", .at = {120, 240, 1800, 285}, .value = "1"},
    {.name = "OptConf", .kind = kOptionButton, .index = 1, .caption = "Data", .at = {120, 600, 1800, 285}},
    {.name = "OptConf", .kind = kOptionButton, .index = 2, .caption = "Both", .at = {120, 960, 1800, 285}},

    InGroup("TabOne", 1),
    {.name = "FraPlotResiduals", .kind = kFrame, .caption = "Standardised Residual Plots", .at = {2280, 120, 4080, 2640}, .visible = false},
    InGroup("FraPlotResiduals"),
    {.name = "OptDiagPlot", .kind = kOptionButton, .index = 0, .caption = "Against Fitted Values", .at = {120, 300, 3720, 285}, .value = "1"},
    {.name = "OptDiagPlot", .kind = kOptionButton, .index = 1, .caption = "Against another x", .at = {120, 660, 3720, 285}},
    {.name = "CboOtherX", .kind = kComboBox, .at = {360, 1005, 3000, 315}, .visible = false, .fill = kDataColumns},
    {.name = "OptDiagPlot", .kind = kOptionButton, .index = 3, .caption = "Normal Probability Plot", .at = {120, 1440, 3720, 285}},

    InGroup("TabOne", 1),
    {.name = "fraPlotTeach", .kind = kFrame, .caption = "Teaching Plots", .at = {2280, 120, 4080, 2640}, .visible = false},
    InGroup("fraPlotTeach"),
    {.name = "OptPlotTeach", .kind = kOptionButton, .index = 0, .caption = "ANOVA plots", .at = {120, 300, 3720, 285}, .value = "1"},
    {.name = "OptPlotTeach", .kind = kOptionButton, .index = 1, .caption = "Select the fitted line", .at = {120, 660, 3720, 285}},
    {.name = "FraSelect", .kind = kFrame, .caption = "Minimise", .at = {360, 1020, 2400, 1440}, .visible = false},
    InGroup("FraSelect"),
    {.name = "OptSel", .kind = kOptionButton, .index = 0, .caption = "ssq", .at = {120, 300, 2040, 285}, .value = "1"},
    {.name = "OptSel", .kind = kOptionButton, .index = 1, .caption = "Sum of deviations", .at = {120, 660, 2040, 285}},
    {.name = "OptSel", .kind = kOptionButton, .index = 2, .caption = "Power", .at = {120, 1020, 2040, 285}},

    InGroup("TabOne", 2),
    {.name = "FraSave", .kind = kFrame, .at = {120, 120, 5400, 2640}},
    InGroup("FraSave"),
    {.name = "chkStats", .kind = kCheckBox, .index = 0, .caption = "Fitted values", .at = {120, 240, 2520, 285}, .value = "0"},
    {.name = "cboStatInto", .kind = kComboBox, .index = 0, .at = {2760, 225, 2400, 315}, .visible = false, .fill = kEmptyColumns},
    {.name = "chkStats", .kind = kCheckBox, .index = 1, .caption = "Raw Residuals", .at = {120, 720, 2520, 285}, .value = "0"},
    {.name = "cboStatInto", .kind = kComboBox, .index = 1, .at = {2760, 705, 2400, 315}, .visible = false, .fill = kEmptyColumns},
    {.name = "chkStats", .kind = kCheckBox, .index = 2, .caption = "Standardised resids.", .at = {120, 1200, 2520, 285}, .value = "0"},
    {.name = "cboStatInto", .kind = kComboBox, .index = 2, .at = {2760, 1185, 2400, 315}, .visible = false, .fill = kEmptyColumns},
    {.name = "chkStats", .kind = kCheckBox, .index = 3, .caption = "Leverages", .at = {120, 1680, 2520, 285}, .value = "0"},
    {.name = "cboStatInto", .kind = kComboBox, .index = 3, .at = {2760, 1665, 2400, 315}, .visible = false, .fill = kEmptyColumns},
    {.name = "chkStats", .kind = kCheckBox, .index = 4, .caption = "Cook's Distances", .at = {120, 2160, 2520, 285}, .value = "0"},
    {.name = "cboStatInto", .kind = kComboBox, .index = 4, .at = {2760, 2145, 2400, 315}, .visible = false, .fill = kEmptyColumns},
    EndGroup(),

    {.name = "cmdOkay", .kind = kCommandButton, .caption = "&OK", .at = {120, 4680, 1200, 375}},
    {.name = "cmdCancel", .kind = kCommandButton, .caption = "&Cancel", .at = {1440, 4680, 1200, 375}},
    {.name = "cmdApply", .kind = kCommandButton, .caption = "Apply", .at = {2760, 4680, 1200, 375}},
    {.name = "cmdReset", .kind = kCommandButton, .caption = "Reset", .at = {4080, 4680, 1200, 375}},
    {.name = "cmdHelp", .kind = kCommandButton, .caption = "&Help", .at = {5400, 4680, 1200, 375}},
};

// Restored in this order, each raising its handlers as the user's change would.
constexpr std::string_view kKept[] = {
    "cboXvar", "cboYvar", "chkDisplayAnova", "OptPlot", "OptConf", "chkPlot", "OptPlotType", "chkStats",
    "cboStatInto", "chkSigTest", "txtValue", "chk2sided", "cboConfidence", "OptPlotTeach", "OptDiagPlot", "CboOtherX",
};

// The three plot frames occupy the same rectangle, so their rules must test different OptPlotType
// indexes or one frame would cover another. The starting .visible values of these frames match the
// default choice: index 1 is chosen, so only FraPlotModel starts visible. Where a rule hides
// number boxes, their ReadNumber condition uses the same check box (chkSigTest for txtValue,
// ChkPure for TxtPure); keep the two in step, or text in a hidden box could be checked without the
// user seeing it. TxtPure is left out of kKept, so its opening values come from the last analysis
// and not from a restored state.
constexpr FormRule kRules[] = {
    OkWhileFilled("cboXvar|cboYvar"),
    // The pure error boxes offer the last analysis of variance's error.
    SetFromProgramAtOpening<LastAnovaMeanSquare>(Condition{}, "TxtPure(0)"),
    SetFromProgramAtOpening<LastAnovaDf>(Condition{}, "TxtPure(1)"),
    EnableWhile(When(ApplyAllowed), "cmdApply"),
    SaveStatistics("chkStats", "cboStatInto"),
    ShowWhileTicked("chkSigTest", "lblValue|txtValue|chk2sided"),
    ShowWhileTicked("ChkPure", "FraPure"),
    ShowWhileChosen("OptPlotType", 1, "FraPlotModel"),
    ShowWhileChosen("OptPlotType", 2, "FraPlotResiduals"),
    ShowWhileChosen("OptPlotType", 3, "fraPlotTeach"),
    ShowWhile(Chosen("OptPlotType", {1, 2, 3}), "ChkKeep"),
    ShowWhileChosen("OptPlot", 1, "FraConf"),
    ShowWhileChosen("OptDiagPlot", 1, "CboOtherX"),
    ShowWhileChosen("OptPlotTeach", 1, "FraSelect"),
};
// clang-format on

}  // namespace

// constinit makes the compiler reject any entry that needs work at run time, so the form is
// complete before dynamic initialisation starts and dlg_SimpleRegress::kForm can refer to it at
// any point. The builder named here takes the save request from the ticked boxes, whereas
// dlg_SimpleRegress::CarryOut passes its own flag. After a sent command that named saved columns,
// with the boxes still ticked, this builder would ask for the save again and the dialogue would
// not. Both go through SimpleRegressOutcome, so a change to the command text made there reaches
// both.
constinit const DialogueForm kSimpleRegressForm = {.name = "dlg_SimpleRegress",
                                                   .caption = "Simple Linear Regression",
                                                   .size = {0, 0, 6960, 5580},
                                                   .controls = kControls,
                                                   .kept = kKept,
                                                   .rules = kRules,
                                                   .buttons = kWithApply,
                                                   .build = SimpleRegressCommand};

}  // namespace tolvar::dialogues::statistics
