/*
 * Describes the dialogue as constant tables: the controls with their places and first fills, the
 * controls whose values are kept between openings, and the rules that tie controls together. The
 * last definition joins them with the function that builds the command. Everything is linked by
 * control name, so renaming a control means changing the tables, the rules and the command's
 * lookups together. Controls that share a name differ by index: a rule reaches one of them with
 * the index appended, as in "cboCovariate0", or names the group without it, as in "cboCovariate".
 */
#include "frontend/dialogues/statistics/anova/general/general_anova_form.h"

#include <optional>

#include "frontend/dialogues/statistics/anova/general/general_anova_command.h"
#include "frontend/dialogues/support/model/element_lists.h"

namespace tolvar::dialogues::statistics {
namespace {

// True when either the means box (0) or the residuals box (1) is ticked; the rule for "Keep
// Columns" uses it, as there are no work columns to keep without a plot. A third plot box would
// have to be added here and in the loop of GeneralAnovaCommand that runs over the plots.
bool PlotTicked(const ControlValues& v) { return v.Value("ChkPlot", 0) == 1 || v.Value("ChkPlot", 1) == 1; }

// The lists the dialogue fills from the worksheet: the factor columns, and all data columns.
constexpr ListFill kAnovaFactors = Columns{.withData = true, .factor = true, .select = -1, .addBlank = false};
// The factor filter is left unset, so factors and variates are both offered: residuals can be
// plotted against either kind, for example against the factor "X2(block)".
constexpr ListFill kAnovaDataColumns = Columns{.withData = true, .select = -1, .addBlank = false};
// Setting the filter to false is different from leaving it out: it excludes factors. The response
// and both covariates use this fill, since they are measured values and not group codes.
constexpr ListFill kVariates = Columns{.withData = true, .factor = false, .select = -1, .addBlank = false};
// Contrast columns are variates too. This is only the first fill: a rule below narrows the list by
// the levels of the treatment, so a treatment with 4 levels calls for columns of 4 values.
constexpr ListFill kContrasts = Columns{.withData = true, .factor = false};

// Ticking "Perform dummy analysis" offers every factor and every column again, as the response no
// longer narrows them (what the boxes read stays).
std::optional<ListOffer> AnovaDummyOffer(const CommandInputs& in, bool factors) {
  // No offer is not the same as an offer without items: while the box is unticked this function
  // has nothing to say about the list, whereas an empty offer would be a list with no columns in
  // it.
  if (!in.values.Ticked("chkDummy")) return std::nullopt;
  ElementFilters filters;
  filters.withData = true;
  // Set only for the treatment factor's list. For the other list the filter stays unset and lets
  // every kind of column with data through, which matches kAnovaDataColumns.
  if (factors) filters.factor = true;
  // The names are collected from the worksheet at each call, with no length condition. The blank
  // item is left out as in the first fills, so the lists keep the same form whether or not the
  // analysis is a dummy one.
  return ListOffer{.items = CollectElementNames(in.worksheet, kColumns, filters), .addBlank = false};
}
// RefillFromProgram takes its function as a template argument and has no place for the extra flag,
// so each list needs a function of its own that fixes it.
std::optional<ListOffer> AnovaDummyFactors(const CommandInputs& in) { return AnovaDummyOffer(in, true); }
std::optional<ListOffer> AnovaDummyColumns(const CommandInputs& in) { return AnovaDummyOffer(in, false); }

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblData", .kind = kLabel, .caption = "Response variable", .at = {120, 120, 3360, 255}},
    {.name = "cboData", .kind = kComboBox, .at = {120, 375, 3360, 315}, .fill = kVariates},
    {.name = "lblFactor", .kind = kLabel, .caption = "Treatment factor", .at = {120, 810, 3360, 255}},
    {.name = "cboFactor", .kind = kComboBox, .at = {120, 1065, 3360, 315}, .fill = kAnovaFactors},
    {.name = "lblFactor2", .kind = kLabel, .caption = "Blocking factor", .at = {120, 1500, 3360, 255}},
    {.name = "cboFactor2", .kind = kComboBox, .at = {120, 1755, 3360, 315}, .fill = kAnovaFactors},
    {.name = "chkDummy", .kind = kCheckBox, .caption = "Perform dummy analysis", .at = {120, 2235, 3360, 285}},
    {.name = "lblDummyStdev", .kind = kLabel, .caption = "with assumed st. dev. =", .at = {360, 2625, 2220, 255}, .visible = false},
    {.name = "txtDummyStdev", .kind = kTextBox, .at = {2640, 2580, 840, 315}, .value = "1", .visible = false,
     .number = ReadNumber("The assumed standard deviation").When(Ticked("chkDummy")).AsTyped()},
    {.name = "chkCovariate", .kind = kCheckBox, .caption = "Covariates", .at = {120, 3060, 3360, 285}},
    {.name = "fraCovariate", .kind = kFrame, .at = {120, 3405, 3360, 1335}, .visible = false},
    InGroup("fraCovariate"),
    {.name = "Label1", .kind = kLabel, .caption = "Covariates", .at = {480, 150, 1560, 255}},
    {.name = "Label5", .kind = kLabel, .caption = "Adjustment", .at = {2160, 150, 1080, 255}},
    {.name = "Label6", .kind = kLabel, .caption = "1.", .at = {120, 495, 300, 255}},
    {.name = "cboCovariate", .kind = kComboBox, .index = 0, .at = {480, 450, 1560, 315}, .fill = kVariates},
    {.name = "txtAdjustment", .kind = kTextBox, .index = 0, .at = {2160, 450, 1080, 315}, .number = ServerNumber()},
    {.name = "Label7", .kind = kLabel, .caption = "2.", .at = {120, 900, 300, 255}},
    {.name = "cboCovariate", .kind = kComboBox, .index = 1, .at = {480, 855, 1560, 315}, .fill = kVariates},
    {.name = "txtAdjustment", .kind = kTextBox, .index = 1, .at = {2160, 855, 1080, 315}, .number = ServerNumber()},
    EndGroup(),

    {.name = "chkContrast", .kind = kCheckBox, .caption = "Contrasts", .at = {3720, 120, 3360, 285}},
    {.name = "lstContrast", .kind = kListBox, .at = {3720, 735, 3360, 1335}, .visible = false, .fill = kContrasts},
    {.name = "txtContrast", .kind = kTextBox, .at = {3720, 420, 3045, 315}, .visible = false},
    {.name = "cmdContrast", .kind = kCommandButton, .caption = "<", .at = {6765, 420, 315, 315}, .visible = false},
    {.name = "chkSave", .kind = kCheckBox, .caption = "Save results", .at = {3720, 2235, 3360, 285}},
    {.name = "fraSave", .kind = kFrame, .caption = "Save", .at = {3720, 2580, 3360, 1680}, .visible = false},
    InGroup("fraSave"),
    {.name = "chkStats", .kind = kCheckBox, .index = 0, .caption = "Means", .at = {120, 300, 1560, 285}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 0, .at = {1740, 285, 1500, 315}, .visible = false},
    {.name = "chkStats", .kind = kCheckBox, .index = 1, .caption = "Residuals", .at = {120, 720, 1560, 285}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 1, .at = {1740, 705, 1500, 315}, .visible = false},
    {.name = "chkStats", .kind = kCheckBox, .index = 2, .caption = "Fitted values", .at = {120, 1140, 1560, 285}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 2, .at = {1740, 1125, 1500, 315}, .visible = false},
    EndGroup(),

    {.name = "FraPlot", .kind = kFrame, .caption = "Plot", .at = {120, 4860, 6960, 2040}},
    InGroup("FraPlot"),
    {.name = "ChkPlot", .kind = kCheckBox, .index = 0, .caption = "Means", .at = {120, 300, 1560, 285}},
    {.name = "ChkPlot", .kind = kCheckBox, .index = 1, .caption = "Residuals", .at = {120, 660, 1560, 285}},
    {.name = "ChkKeep", .kind = kCheckBox, .caption = "Keep Columns", .at = {120, 1260, 1740, 285}, .enabled = false},
    {.name = "FraPlotModel", .kind = kFrame, .caption = "Adjusted means", .at = {1980, 300, 4860, 1620}, .visible = false},
    InGroup("FraPlotModel"),
    {.name = "PlotData", .kind = kCheckBox, .index = 0, .caption = "With Data Points", .at = {120, 300, 3000, 285}},
    {.name = "PlotData", .kind = kCheckBox, .index = 1, .caption = "Connect means", .at = {120, 660, 3000, 285}},
    InGroup("FraPlot"),
    {.name = "FraPlotResiduals", .kind = kFrame, .at = {1980, 300, 4860, 1620}, .visible = false},
    InGroup("FraPlotResiduals"),
    {.name = "OptDiagPlot", .kind = kOptionButton, .index = 0, .caption = "Against fitted values", .at = {120, 240, 3600, 285}, .value = "1"},
    {.name = "OptDiagPlot", .kind = kOptionButton, .index = 1, .caption = "Against another column", .at = {120, 600, 3600, 285}},
    {.name = "CboOtherX", .kind = kComboBox, .at = {360, 930, 3000, 315}, .visible = false, .fill = kAnovaDataColumns},
    {.name = "OptDiagPlot", .kind = kOptionButton, .index = 3, .caption = "Normal Probability Plot", .at = {120, 1320, 3600, 285}},
    EndGroup(),
};

// Restored in this order, each raising its handlers as the user's change would. The save
// columns are not kept: a restored ticked statistic proposes a free column afresh.
constexpr std::string_view kKept[] = {
    "cboData", "cboFactor", "cboFactor2", "chkCovariate", "cboCovariate", "txtAdjustment", "txtContrast",
    "chkContrast", "chkSave", "chkDummy", "txtDummyStdev", "ChkPlot", "ChkKeep", "PlotData", "OptDiagPlot", "CboOtherX",
};

// The refills form a chain: the response decides the treatment factors offered, and the treatment
// decides the blocking factors and contrasts. With a response of 24 values, cboFactor offers
// factors of 24 values, and so does cboFactor2 once one is chosen. The dummy analysis needs both
// of its ChkPlot rules: disabling a box does not clear its tick, and GeneralAnovaCommand reads the
// tick without asking whether the analysis is a dummy one. Likewise the command's plot loop relies
// on the rule that lets only one of the two plot boxes be ticked.
constexpr FormRule kRules[] = {
    OkWhile(When(GeneralAnovaOkAllowed)),
    // The factors and the other columns are those of the response's length; the blocking
    // factors those of the treatment's; the contrasts hold one value per treatment level.
    RefillOfLength("cboFactor", "cboData"),
    RefillOfLength("CboOtherX", "cboData"),
    RefillOfLength("cboCovariate0", "cboData"),
    RefillOfLength("cboCovariate1", "cboData"),
    RefillOfLength("cboFactor2", "cboFactor"),
    RefillFromProgram<AnovaDummyFactors>("cboFactor", "chkDummy"),
    RefillFromProgram<AnovaDummyColumns>("CboOtherX", "chkDummy"),
    RefillOfLevels("lstContrast", "cboFactor", "cboData|cboCovariate0|cboCovariate1"),
    EmptyWhenUnlisted("txtContrast", "lstContrast"),
    // Each opening starts with no contrast; Reset brings the kept one back.
    ui::SetAtOpening(Condition{}, "txtContrast", ""),
    PickInto("txtContrast", "lstContrast", "cmdContrast"),
    ShowWhileTicked("chkContrast", "lstContrast|txtContrast|cmdContrast"),
    // Unticked covariates and contrasts let their columns go, so that they do not come back unasked.
    ui::SetAsItComesToHold(Not(Ticked("chkContrast")), "txtContrast", ""),
    ui::SetAsItComesToHold(Not(Ticked("chkCovariate")), "cboCovariate", ""),
    // A dummy analysis has no response and nothing to plot.
    ShowWhileTicked("chkDummy", "lblDummyStdev|txtDummyStdev"),
    EnableWhile(Not(Ticked("chkDummy")), "cboData|ChkPlot"),
    UntickWhile(Ticked("chkDummy"), "ChkPlot"),
    ShowWhileTicked("chkCovariate", "fraCovariate"),
    ShowWhileTicked("chkSave", "fraSave"),
    UntickWhile(Not(Ticked("chkSave")), "chkStats"),
    SaveStatistics("chkStats", "cboStatInto"),
    ExcludeEachOther("ChkPlot0", "ChkPlot1"),
    ShowWhileTicked("ChkPlot0", "FraPlotModel"),
    ShowWhileTicked("ChkPlot1", "FraPlotResiduals"),
    EnableWhile(When(PlotTicked), "ChkKeep"),
    ShowWhileChosen("OptDiagPlot", 1, "CboOtherX"),
};
// clang-format on

}  // namespace

// constinit makes the compiler reject any initialiser that would have to run at start-up, so the
// form is complete before other static objects can use it. A const object at namespace scope is
// local to its source file unless an earlier declaration makes it extern, and dlg_GeneralAnova
// refers to this one from outside. GeneralAnovaCommand enters here as the builder, while
// GeneralAnovaOkAllowed enters through the first rule.
constinit const DialogueForm kGeneralAnovaForm = {.name = "dlg_GeneralAnova",
                                                  .caption = "General Analysis of Variance",
                                                  .size = {0, 0, 8760, 7380},
                                                  .controls = kControls,
                                                  .kept = kKept,
                                                  .rules = kRules,
                                                  .build = GeneralAnovaCommand};

}  // namespace tolvar::dialogues::statistics
