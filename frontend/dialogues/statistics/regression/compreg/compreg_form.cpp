/*
 * Describes the regression comparison dialogue as constant tables: the controls on three tabs, the
 * names whose values are kept, and the rules that link controls. The form object at the end ties
 * these tables to CompregCommand, which reads the values by control name and index. The order of
 * the check boxes and option buttons is therefore part of the contract with that function: box 1
 * of chkSummary has to stay the common intercept, and option 2 of optPlot the summary title. By
 * default the single, parallel and separate models are ticked with relative estimates, and both
 * kinds of plot are off.
 */
#include "frontend/dialogues/statistics/regression/compreg/compreg_form.h"

#include "frontend/dialogues/statistics/common/current_model.h"
#include "frontend/dialogues/statistics/regression/compreg/compreg_command.h"

namespace tolvar::dialogues::statistics {
namespace {

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "TabOne1", .kind = kTabContainer, .caption = "&Regress|&Plot|&Save", .at = {120, 120, 5520, 4440}},

    InGroup("TabOne1", 0),
    {.name = "lblYvar", .kind = kLabel, .caption = "Response variable", .at = {120, 120, 2400, 240}},
    {.name = "cboYvar", .kind = kComboBox, .at = {120, 360, 2400, 315}, .fill = Columns{.withData = true, .variate = true, .select = -1}},
    {.name = "lblXvar", .kind = kLabel, .caption = "Explanatory variable", .at = {120, 810, 2400, 240}},
    {.name = "cboXvar", .kind = kComboBox, .at = {120, 1050, 2400, 315}, .fill = Columns{.withData = true, .variate = true, .select = -1}},
    {.name = "Label1", .kind = kLabel, .caption = "Grouping factor", .at = {120, 1500, 2400, 240}},
    {.name = "cboBy", .kind = kComboBox, .at = {120, 1740, 2400, 315}, .fill = Columns{.withData = true, .factor = true, .select = -1}},
    {.name = "fraModel", .kind = kFrame, .caption = "Models to be fitted:", .at = {2760, 120, 2580, 2520}},
    InGroup("fraModel"),
    {.name = "chkSummary", .kind = kCheckBox, .index = 0, .caption = "Single line", .at = {120, 300, 2340, 285}, .value = "1"},
    {.name = "chkSummary", .kind = kCheckBox, .index = 1, .caption = "Common intercept", .at = {120, 630, 2340, 285}, .value = "0"},
    {.name = "chkSummary", .kind = kCheckBox, .index = 2, .caption = "Parallel slopes", .at = {120, 960, 2340, 285}, .value = "1"},
    {.name = "chkSummary", .kind = kCheckBox, .index = 3, .caption = "Separate lines", .at = {120, 1290, 2340, 285}, .value = "1"},
    {.name = "OptModel", .kind = kOptionButton, .index = 0, .caption = "Relative estimates", .at = {120, 1770, 2340, 285}, .value = "1"},
    {.name = "OptModel", .kind = kOptionButton, .index = 1, .caption = "Absolute estimates", .at = {120, 2100, 2340, 285}},
    InGroup("TabOne1", 0),
    {.name = "chkPlot", .kind = kCheckBox, .caption = "Plot fitted models", .at = {120, 2880, 4200, 285}, .value = "0"},
    {.name = "chkResidual", .kind = kCheckBox, .caption = "Residual plots", .at = {120, 3210, 4200, 285}, .value = "0"},
    {.name = "chkRemove", .kind = kCheckBox, .caption = "Remove generated columns after fit", .at = {120, 3540, 4200, 285}, .value = "1"},

    InGroup("TabOne1", 1),
    {.name = "fraPlot", .kind = kFrame, .caption = "Options for plot titles:", .at = {120, 120, 2280, 1380}, .visible = false},
    InGroup("fraPlot"),
    {.name = "optPlot", .kind = kOptionButton, .index = 0, .caption = "None", .at = {120, 300, 2040, 285}},
    {.name = "optPlot", .kind = kOptionButton, .index = 1, .caption = "Simple", .at = {120, 630, 2040, 285}},
    {.name = "optPlot", .kind = kOptionButton, .index = 2, .caption = "Summary", .at = {120, 960, 2040, 285}, .value = "1"},
    InGroup("TabOne1", 1),
    {.name = "FraPlotResiduals", .kind = kFrame, .caption = "Standardised Residual Plots", .at = {2520, 120, 2880, 1860}, .visible = false},
    InGroup("FraPlotResiduals"),
    {.name = "OptDiagPlot", .kind = kOptionButton, .index = 0, .caption = "Against Fitted Values", .at = {120, 300, 2640, 285}, .value = "1"},
    {.name = "OptDiagPlot", .kind = kOptionButton, .index = 1, .caption = "Against another x", .at = {120, 630, 2640, 285}},
    {.name = "OptDiagPlot", .kind = kOptionButton, .index = 2, .caption = "In Order", .at = {120, 1290, 2640, 285}, .visible = false},
    {.name = "OptDiagPlot", .kind = kOptionButton, .index = 3, .caption = "Normal Probability Plot", .at = {120, 960, 2640, 285}},
    {.name = "CboOtherX", .kind = kComboBox, .at = {120, 1350, 2640, 315}, .visible = false, .fill = Columns{.withData = true, .select = -1}},
    EndGroup(),
};
// clang-format on

constexpr std::string_view kKept[] = {"cboXvar", "cboYvar", "cboBy", "chkSummary", "chkPlot", "chkRemove",
                                      "OptModel", "optPlot", "chkResidual", "OptDiagPlot", "CboOtherX"};

// The grouping factor is left out of the OK rule because the command can fit the single line
// without one. The frames start hidden in the control table to agree with their unticked boxes.
// Hiding a frame does not clear its options: Summary is the default title even while plots are
// off, so the command tests chkPlot before it looks for a constant. CboOtherX sits inside the
// residual frame and follows option 1 there.
constexpr FormRule kRules[] = {
    // The response of the server's current model, when the worksheet records one.
    SetFromProgramAtOpening<CurrentModelResponse>(Condition{}, "cboYvar"),
    OkWhileFilled("cboXvar|cboYvar"),
    ShowWhileTicked("chkPlot", "fraPlot"),
    ShowWhileTicked("chkResidual", "FraPlotResiduals"),
    ShowWhileChosen("OptDiagPlot", 1, "CboOtherX"),
};

}  // namespace

// Constant initialisation is enforced at compile time, so the form is complete before any dynamic
// initialiser in the program could read it. The tables it refers to have static storage and last
// as long as it does. Because chkSummary is among the kept names, the boxes the command unticks
// after a run without a grouping factor carry over, and the next showing offers the single line.
constinit const DialogueForm kCompregForm = {.name = "dlg_Compreg", .caption = "Comparison of regression",
                                            .size = {0, 0, 7260, 5160}, .controls = kControls, .kept = kKept,
                                            .rules = kRules, .build = CompregCommand};

}  // namespace tolvar::dialogues::statistics
