/*
 * Describes the one-way dialogue as constant tables: the controls with their places and starting
 * values, the values kept between showings, and the rules that react to changes. kOnewayForm ties
 * the tables to OnewayCommand, which reads the controls by the names and indexes given here, so a
 * renamed or renumbered control has to change there too. The indexes of chkStats and cboStatInto
 * must also stay in step with kOnewaySaveTags. Controls that a rule shows later start with
 * .visible = false, to agree with the starting values: "Save results" unticked and the plot set to
 * "None".
 */
#include "frontend/dialogues/statistics/anova/oneway/oneway_form.h"

#include "frontend/dialogues/statistics/anova/oneway/oneway_command.h"

namespace tolvar::dialogues::statistics {
namespace {

// Typing is allowed in every box; none has a blank item or a first choice.
constexpr ui::ListFill kVariates = Columns{.withData = true, .factor = false, .select = -1, .addBlank = false};
// Differs from the response's list in .factor alone. The box is filled again by a rule when the
// response changes, because the factor must have the response's length.
constexpr ui::ListFill kFactors = Columns{.withData = true, .factor = true, .select = -1, .addBlank = false};
// For the column to plot residuals against. It leaves .factor unset, where the two lists above
// each ask for one kind of column.
constexpr ui::ListFill kDataColumns = Columns{.withData = true, .select = -1, .addBlank = false};
// For the seven save boxes, which ask for columns without data so that the proposals do not fall
// on columns already in use. Typing stays possible, so OnewayCommand still checks the text.
constexpr ui::ListFill kEmptyColumns = Columns{.withData = false, .select = -1, .addBlank = false};

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblDatAvailable", .kind = kLabel, .caption = "Y variate", .at = {120, 120, 2520, 255}},
    {.name = "cboYvar", .kind = kComboBox, .at = {120, 375, 2520, 315}, .fill = kVariates},
    {.name = "Label2", .kind = kLabel, .caption = "Factor", .at = {2880, 120, 2520, 255}},
    {.name = "cboFactor", .kind = kComboBox, .at = {2880, 375, 2520, 315}, .fill = kFactors},

    {.name = "chkSave", .kind = kCheckBox, .caption = "Save results", .at = {120, 900, 2520, 285}, .value = "0"},
    {.name = "fraSave", .kind = kFrame, .at = {120, 1260, 5280, 3240}, .visible = false},
    InGroup("fraSave"),
    {.name = "Label1", .kind = kLabel, .caption = "Save in", .at = {2880, 150, 2160, 255}},
    {.name = "chkStats", .kind = kCheckBox, .index = 0, .caption = "Counts", .at = {120, 480, 2640, 285}, .value = "0"},
    {.name = "cboStatInto", .kind = kComboBox, .index = 0, .at = {2880, 465, 2160, 315}, .visible = false, .fill = kEmptyColumns},
    {.name = "chkStats", .kind = kCheckBox, .index = 1, .caption = "Means", .at = {120, 855, 2640, 285}, .value = "0"},
    {.name = "cboStatInto", .kind = kComboBox, .index = 1, .at = {2880, 840, 2160, 315}, .visible = false, .fill = kEmptyColumns},
    {.name = "chkStats", .kind = kCheckBox, .index = 2, .caption = "Standard errors", .at = {120, 1230, 2640, 285}, .value = "0"},
    {.name = "cboStatInto", .kind = kComboBox, .index = 2, .at = {2880, 1215, 2160, 315}, .visible = false, .fill = kEmptyColumns},
    {.name = "chkStats", .kind = kCheckBox, .index = 3, .caption = "Fitted values", .at = {120, 1605, 2640, 285}, .value = "0"},
    {.name = "cboStatInto", .kind = kComboBox, .index = 3, .at = {2880, 1590, 2160, 315}, .visible = false, .fill = kEmptyColumns},
    {.name = "chkStats", .kind = kCheckBox, .index = 4, .caption = "Residuals", .at = {120, 1980, 2640, 285}, .value = "0"},
    {.name = "cboStatInto", .kind = kComboBox, .index = 4, .at = {2880, 1965, 2160, 315}, .visible = false, .fill = kEmptyColumns},
    {.name = "chkStats", .kind = kCheckBox, .index = 5, .caption = "Sums of squares", .at = {120, 2355, 2640, 285}, .value = "0"},
    {.name = "cboStatInto", .kind = kComboBox, .index = 5, .at = {2880, 2340, 2160, 315}, .visible = false, .fill = kEmptyColumns},
    {.name = "lblDf", .kind = kLabel, .caption = "Degrees of freedom", .at = {360, 2775, 2400, 255}, .visible = false},
    {.name = "cboStatInto", .kind = kComboBox, .index = 6, .at = {2880, 2715, 2160, 315}, .visible = false, .fill = kEmptyColumns},
    EndGroup(),

    {.name = "fraPlot", .kind = kFrame, .caption = "Plots", .at = {5640, 120, 3240, 1980}},
    InGroup("fraPlot"),
    {.name = "OptPlot", .kind = kOptionButton, .index = 0, .caption = "Means", .at = {120, 270, 3000, 285}},
    {.name = "OptPlot", .kind = kOptionButton, .index = 1, .caption = "Residuals", .at = {120, 585, 3000, 285}},
    {.name = "OptPlot", .kind = kOptionButton, .index = 2, .caption = "ANOVA", .at = {120, 900, 3000, 285}},
    {.name = "OptPlot", .kind = kOptionButton, .index = 3, .caption = "None", .at = {120, 1215, 3000, 285}, .value = "1"},
    {.name = "ChkKeep", .kind = kCheckBox, .caption = "Keep Columns", .at = {120, 1590, 3000, 285}, .value = "0", .visible = false},
    EndGroup(),

    {.name = "FraPlotModel", .kind = kFrame, .caption = "Fitted Model", .at = {5640, 2220, 3240, 1380}, .visible = false},
    InGroup("FraPlotModel"),
    {.name = "PlotData", .kind = kCheckBox, .index = 0, .caption = "With Data Points", .at = {120, 300, 3000, 285}, .value = "1"},
    {.name = "PlotData", .kind = kCheckBox, .index = 1, .caption = "Connect means", .at = {120, 645, 3000, 285}, .value = "0"},
    {.name = "PlotData", .kind = kCheckBox, .index = 2, .caption = "With 95% limits for means", .at = {120, 990, 3000, 285}, .value = "0"},
    EndGroup(),

    {.name = "FraPlotResiduals", .kind = kFrame, .caption = "Residual Plots", .at = {5640, 2220, 3240, 1800}, .visible = false},
    InGroup("FraPlotResiduals"),
    {.name = "OptDiagPlot", .kind = kOptionButton, .index = 0, .caption = "Against Means", .at = {120, 300, 3000, 285}, .value = "1"},
    {.name = "OptDiagPlot", .kind = kOptionButton, .index = 1, .caption = "Against another column", .at = {120, 630, 3000, 285}},
    {.name = "CboOtherX", .kind = kComboBox, .at = {360, 960, 2760, 315}, .visible = false, .fill = kDataColumns},
    {.name = "OptDiagPlot", .kind = kOptionButton, .index = 3, .caption = "Normal Probability Plot", .at = {120, 1380, 3000, 285}},
    EndGroup(),
};

// Restored in this order, each raising its rules as the user's change would: the response
// refills the factor box before the factor comes back. The save columns are proposed afresh.
constexpr std::string_view kKept[] = {
    "cboYvar", "cboFactor", "chkSave", "chkStats", "OptPlot", "PlotData", "ChkKeep", "OptDiagPlot", "CboOtherX",
};

// The rules cover three things. The first keeps OK in step with the response and factor, and the
// next two refill the dependent lists when the response changes. The save rules show the frame
// while "Save results" is ticked and clear the statistics when it is not, so ticking it again
// starts with none chosen; this is also why chkSave stands before chkStats in kKept. The degrees
// of freedom label follows chkStats5, the sums of squares. The plot rules show one frame at a
// time: FraPlotModel and FraPlotResiduals occupy the same place, and must hang on different
// OptPlot choices or they would overlap.
constexpr FormRule kRules[] = {
    OkWhileFilled("cboYvar|cboFactor"),
    RefillAfreshOfLength("cboFactor", "cboYvar", "cboYvar"),
    RefillAfreshOfLength("CboOtherX", "cboYvar"),
    ShowWhileTicked("chkSave", "fraSave"),
    UntickWhile(Not(Ticked("chkSave")), "chkStats"),
    SaveStatistics("chkStats", "cboStatInto"),
    ShowWhileTicked("chkStats5", "lblDf"),
    ShowWhile(Not(Chosen("OptPlot", 3)), "ChkKeep"),
    ShowWhileChosen("OptPlot", 0, "FraPlotModel"),
    ShowWhileChosen("OptPlot", 1, "FraPlotResiduals"),
    ShowWhileChosen("OptDiagPlot", 1, "CboOtherX"),
};
// clang-format on

}  // namespace

// constinit makes the compiler reject a value that needs code to run at startup, so other files
// can use the form during their own static initialisation. The tables it refers to live in this
// file for the whole run of the program. The header declares the form extern, which gives this
// const object the external linkage that other files need. Whatever the rules have hidden or
// shown, .build decides what is sent, so a new choice needs both a control here and its handling
// in OnewayCommand.
constinit const DialogueForm kOnewayForm = {.name = "dlg_Oneway",
                                            .caption = "OneWay Analysis of Variance",
                                            .size = {0, 0, 10500, 4860},
                                            .controls = kControls,
                                            .kept = kKept,
                                            .rules = kRules,
                                            .build = OnewayCommand};

}  // namespace tolvar::dialogues::statistics
