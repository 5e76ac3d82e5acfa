/*
 * Describes the dialogue as constant data and leaves the work to the shared form code: rows that
 * place the controls, the names whose values are kept, the rules that link controls, and the
 * builder that turns their values into a command. Controls are tied together only by name. An
 * indexed control is addressed either by its bare name, as "chkStats" for the whole group, or with
 * the index appended, as "cboX1" for the "cboX" row with index 1. A renamed control therefore has
 * to change in the rows, the kept names, the rules, the predicates and the command code together.
 */
#include "frontend/dialogues/statistics/anova/balanced/balanced_anova_form.h"

#include "frontend/dialogues/statistics/anova/balanced/balanced_anova_command.h"
#include "frontend/worksheet/elements/element_references.h"

namespace tolvar::dialogues::statistics {
namespace {

// A second x-axis factor is offered once the model names more than one.
bool SeveralModelTerms(const ControlValues& v) { return CountElements(v.Text("txtFactor")) > 1; }
// "Keep Columns" goes with either kind of plot.
bool AnyPlot(const ControlValues& v) { return v.Ticked("ChkPlot0") || v.Ticked("ChkPlot1"); }
// The standard errors and least significant differences: not with data points, not with
// split-plot error terms.
bool SedLsdOffered(const ControlValues& v) { return !v.Ticked("PlotData0") && !v.Ticked("chkSplit"); }

// Asks for columns with data that are not factors, because the response is a measured variate.
// Only cboData uses it, and the chosen column then sets the length by which the factor and
// other-column lists are refilled.
constexpr ui::ListFill kResponses = Columns{.withData = true, .factor = false, .select = -1};
// Serves two places: as the starting fill of cboContrastFactor, and as the fill handed to the
// RefillOfLength rule for lstFactor, whose own row has none. cboMeans starts with it too, until
// the model supplies its elements.
constexpr ui::ListFill kFactors = Columns{.withData = true, .factor = true, .select = -1};
// The one fill here without a select value, since it feeds a list box to pick from and not a combo
// box with a current entry. RefillOfLevels later narrows the list to suit the chosen contrast
// factor.
constexpr ui::ListFill kCoefficients = Columns{.withData = true, .factor = false};
// Leaves the factor setting out where the fills above state it, because an error term or the
// x-axis of a residual plot is not asked to be one kind of column or the other.
constexpr ui::ListFill kDataColumns = Columns{.withData = true, .select = -1};
// Offers columns without data as targets for saved results, so that the choices listed do not
// overwrite existing values. cboStatInto is absent from the kept names, so a tick in chkStats is
// restored but its target column is not.
constexpr ui::ListFill kEmptyColumns = Columns{.withData = false, .select = -1};
// Used only by cboStatInto1: the standard error of the means is a single number, so it goes into a
// constant such as K1 and not into a column.
constexpr ui::ListFill kEmptyConstants = Constants{.withData = false, .select = -1};

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblData", .kind = kLabel, .caption = "Response variable", .at = {120, 120, 2880, 240}},
    {.name = "cboData", .kind = kComboBox, .at = {120, 360, 2880, 315}, .fill = kResponses},
    {.name = "lblFactor", .kind = kLabel, .caption = "Factors and Interactions", .at = {120, 810, 2880, 240}},
    {.name = "txtFactor", .kind = kTextBox, .at = {120, 1050, 2565, 315}},
    {.name = "cmdFactor", .kind = kCommandButton, .caption = "<", .at = {2685, 1050, 315, 315}},
    {.name = "lstFactor", .kind = kListBox, .at = {120, 1365, 2880, 1620}, .select = ui::MultiSelect::Extended},
    {.name = "chkContrast", .kind = kCheckBox, .caption = "Contrasts", .at = {120, 3150, 2880, 285}},
    {.name = "fraContrast", .kind = kFrame, .at = {120, 3480, 2880, 2400}, .visible = false},
    InGroup("fraContrast"),
    {.name = "Label8", .kind = kLabel, .caption = "for Factor", .at = {120, 285, 1020, 240}},
    {.name = "cboContrastFactor", .kind = kComboBox, .at = {1140, 240, 1620, 315}, .fill = kFactors},
    {.name = "txtContrast", .kind = kTextBox, .at = {120, 720, 2325, 315}},
    {.name = "cmdContrast", .kind = kCommandButton, .caption = "<", .at = {2445, 720, 315, 315}},
    {.name = "lstContrast", .kind = kListBox, .at = {120, 1035, 2640, 1245}, .fill = kCoefficients},
    EndGroup(),

    {.name = "chkSplit", .kind = kCheckBox, .caption = "Split plot options", .at = {3240, 120, 3720, 285}},
    {.name = "fraSplit", .kind = kFrame, .at = {3240, 450, 3720, 1560}, .visible = false},
    InGroup("fraSplit"),
    {.name = "optSplit", .kind = kOptionButton, .caption = "Split plot", .at = {120, 240, 1380, 285}},
    {.name = "optStrip", .kind = kOptionButton, .caption = "Strip plot", .at = {1560, 240, 1380, 285}},
    {.name = "Label6", .kind = kLabel, .caption = "Main plot error term(s) in", .at = {120, 660, 3480, 240}},
    {.name = "txtError", .kind = kTextBox, .at = {120, 960, 2160, 315}},
    {.name = "cboError", .kind = kComboBox, .at = {2340, 960, 1260, 315}, .fill = kDataColumns},
    EndGroup(),

    {.name = "chkSave", .kind = kCheckBox, .caption = "Save results", .at = {3240, 2160, 3720, 285}},
    {.name = "fraSave", .kind = kFrame, .at = {3240, 2490, 3720, 3390}, .visible = false},
    InGroup("fraSave"),
    {.name = "Label1", .kind = kLabel, .caption = "Save in", .at = {2340, 180, 1260, 240}},
    {.name = "chkStats", .kind = kCheckBox, .index = 0, .caption = "Means of factor", .at = {120, 450, 2160, 285}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 0, .at = {2340, 435, 1260, 315}, .visible = false, .fill = kEmptyColumns},
    {.name = "cboMeans", .kind = kComboBox, .at = {360, 795, 1920, 315}, .visible = false, .fill = kFactors},
    {.name = "chkStats", .kind = kCheckBox, .index = 1, .caption = "Std. error of means", .at = {120, 1290, 2160, 285}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 1, .at = {2340, 1275, 1260, 315}, .visible = false, .fill = kEmptyConstants},
    {.name = "chkStats", .kind = kCheckBox, .index = 2, .caption = "Fitted values", .at = {120, 1710, 2160, 285}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 2, .at = {2340, 1695, 1260, 315}, .visible = false, .fill = kEmptyColumns},
    {.name = "chkStats", .kind = kCheckBox, .index = 3, .caption = "Residuals", .at = {120, 2130, 2160, 285}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 3, .at = {2340, 2115, 1260, 315}, .visible = false, .fill = kEmptyColumns},
    {.name = "chkStats", .kind = kCheckBox, .index = 4, .caption = "Sums of squares", .at = {120, 2550, 2160, 285}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 4, .at = {2340, 2535, 1260, 315}, .visible = false, .fill = kEmptyColumns},
    {.name = "lblDf", .kind = kLabel, .caption = "Degrees of freedom", .at = {360, 2940, 1920, 240}, .visible = false},
    {.name = "cboStatInto", .kind = kComboBox, .index = 5, .at = {2340, 2895, 1260, 315}, .visible = false},
    EndGroup(),

    {.name = "ChkPlot", .kind = kCheckBox, .index = 0, .caption = "Means plots", .at = {7200, 120, 3000, 285}},
    {.name = "ChkPlot", .kind = kCheckBox, .index = 1, .caption = "Residuals plots", .at = {7200, 450, 3000, 285}},
    {.name = "ChkKeep", .kind = kCheckBox, .caption = "Keep Columns", .at = {7200, 780, 3000, 285}},
    {.name = "FraPlotModel", .kind = kFrame, .caption = "Fitted model", .at = {7200, 1200, 3000, 2280}, .visible = false},
    InGroup("FraPlotModel"),
    {.name = "lblXaxis", .kind = kLabel, .index = 0, .caption = "X-axis", .at = {120, 345, 720, 240}},
    {.name = "cboX", .kind = kComboBox, .index = 0, .at = {900, 300, 1920, 315}},
    {.name = "lblXaxis", .kind = kLabel, .index = 1, .caption = "with", .at = {120, 750, 720, 240}, .visible = false},
    {.name = "cboX", .kind = kComboBox, .index = 1, .at = {900, 705, 1920, 315}, .visible = false},
    {.name = "PlotData", .kind = kCheckBox, .index = 0, .caption = "With Data Points", .at = {120, 1170, 2700, 285}},
    {.name = "PlotData", .kind = kCheckBox, .index = 1, .caption = "Connect means", .at = {120, 1530, 2700, 285}},
    {.name = "PlotData", .kind = kCheckBox, .index = 2, .caption = "Add sed and lsd (95%)", .at = {120, 1890, 2700, 285}},
    EndGroup(),
    {.name = "FraPlotResiduals", .kind = kFrame, .caption = "Residual Plots", .at = {7200, 1200, 3000, 2280}, .visible = false},
    InGroup("FraPlotResiduals"),
    {.name = "OptDiagPlot", .kind = kOptionButton, .index = 0, .caption = "Against fitted values", .at = {120, 300, 2700, 285}, .value = "1"},
    {.name = "OptDiagPlot", .kind = kOptionButton, .index = 1, .caption = "Against another column", .at = {120, 660, 2700, 285}},
    {.name = "CboOtherX", .kind = kComboBox, .at = {360, 1005, 2460, 315}, .visible = false, .fill = kDataColumns},
    {.name = "OptDiagPlot", .kind = kOptionButton, .index = 3, .caption = "Normal Probability Plot", .at = {120, 1440, 2700, 285}},
    EndGroup(),
};

// Restored in this order, each raising its handlers as the user's change would: the model fills
// the factor boxes before they come back; the contrast columns come back before their factor,
// whose list keeps them while it offers them.
constexpr std::string_view kKept[] = {
    "cboData", "txtFactor", "PlotData", "cboX", "ChkPlot", "ChkKeep", "OptDiagPlot", "CboOtherX",
    "chkContrast", "txtContrast", "cboContrastFactor", "chkSplit", "optSplit", "optStrip", "txtError",
    "chkSave", "chkStats", "cboMeans",
};

// Keeps the controls consistent while the user works, but hiding or disabling a box is not relied
// on to clear it, so the plot code tests the same conditions again. With the model "X2, X3" the
// count is 2 and cboX1 is shown; with "X2" alone it is hidden. Filling cboX1 both disables and
// unticks PlotData0, whereas PlotData2 is only disabled, by data points or split-plot terms.
// Clearing chkSave unticks every chkStats box, so statistics do not linger behind the hidden
// frame. OptDiagPlot has indexes 0, 1 and 3 only, and index 1 reveals CboOtherX.
constexpr FormRule kRules[] = {
    OkWhileFilled("txtFactor|cboData"),
    RefillOfLength("lstFactor", "cboData", kFactors),
    RefillOfLength("CboOtherX", "cboData"),
    PickInto("txtFactor", "lstFactor", "cmdFactor"),
    EmptyWhenUnlisted("txtFactor", "lstFactor"),
    ListElementsOf("cboContrastFactor|cboMeans", "txtFactor"),
    ListElementsOfThenBlank("cboX", "txtFactor"),
    ShowWhile(When(SeveralModelTerms), "lblXaxis1|cboX1"),

    ShowWhileTicked("chkContrast", "fraContrast"),
    // The contrast columns stay while the list of the factor's length offers them, also as
    // they come back before their factor.
    RefillOfLevels("lstContrast", "cboContrastFactor", "cboData"),
    PickInto("txtContrast", "lstContrast", "cmdContrast"),

    ShowWhileTicked("chkSplit", "fraSplit"),
    PickInto("txtError", "cboError", ""),

    ShowWhileTicked("chkSave", "fraSave"),
    UntickWhile(Not(Ticked("chkSave")), "chkStats"),
    SaveStatistics("chkStats", "cboStatInto"),
    ShowWhileTicked("chkStats0", "cboMeans"),
    ShowWhileTicked("chkStats4", "lblDf"),

    ExcludeEachOther("ChkPlot0", "ChkPlot1"),
    EnableWhile(When(AnyPlot), "ChkKeep"),
    ShowWhileTicked("ChkPlot0", "FraPlotModel"),
    ShowWhileTicked("ChkPlot1", "FraPlotResiduals"),
    ShowWhileChosen("OptDiagPlot", 1, "CboOtherX"),
    EnableWhile(Not(Filled("cboX1")), "PlotData0"),
    UntickWhile(Filled("cboX1"), "PlotData0"),
    EnableWhile(When(SedLsdOffered), "PlotData2"),
};
// clang-format on

}  // namespace

// Needs the extern declaration from the header to be seen first: a namespace-scope const would
// otherwise have internal linkage and other sources could not link to it. With constinit the build
// fails if any part stops being a constant expression, so the form is ready before dynamic
// initialisation runs anywhere. The tables it refers to are namespace-scope constants and live as
// long as the program.
constinit const DialogueForm kBalancedAnovaForm = {.name = "dlg_BalancedAnova",
                                                   .caption = "Analysis of Variance for Orthogonal Designs",
                                                   .size = {0, 0, 11760, 6240},
                                                   .controls = kControls,
                                                   .kept = kKept,
                                                   .rules = kRules,
                                                   .build = BalancedAnovaCommand};

}  // namespace tolvar::dialogues::statistics
