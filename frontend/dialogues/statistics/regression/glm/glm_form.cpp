/*
 * Describes the general linear models dialogue as constant tables: its controls, the values kept
 * between showings, and the rules that enable, show or untick controls. Two small predicates
 * decide when OK and Apply can be pressed, and kGlmForm ties everything together with GlmCommand
 * as the builder. The order of the control rows carries meaning, since InGroup names the container
 * for the rows that follow it and their positions are counted within that container. Tables, rules
 * and code refer to controls by name, with an index for arrays, so a renamed control must be
 * changed in all of them.
 */
#include "frontend/dialogues/statistics/regression/glm/glm_form.h"

#include "frontend/dialogues/statistics/regression/glm/glm_command.h"
#include "frontend/dialogues/statistics/regression/common/model_record.h"

namespace tolvar::dialogues::statistics {

// Asks only that both a response and at least one model term are present, which is cheap enough to
// test whenever a control changes. It does not look at the worksheet: a response naming no real
// column still enables OK. Column lengths, weights and the model without constant are left to
// GlmModelProblem, which refuses with a message when the command is built. The explanatory list
// may be empty here, because a model of the constant alone can be fitted. OK uses this test as it
// stands, and Apply adds a condition to it.
bool GlmCanApply(const ControlValues& values) {
  return !values.Text("cboResponse").empty() && !values.Items("lstTerms").empty();
}

namespace {

using ui::ComboStyle;
using ui::MultiSelect;

// Apply asks for more than OK: plotting must be off as well. With a response of X1, a model term
// X2 and chkPlot ticked, OK can be pressed and Apply cannot; unticking chkPlot makes both usable.
// Choosing the action Estimate also unticks chkPlot by a rule below, so Apply then depends on the
// response and the terms alone. Because this builds on GlmCanApply, a condition added there
// reaches both buttons, while one added here touches Apply only.
bool ApplyAllowed(const ControlValues& values) { return GlmCanApply(values) && !values.Ticked("chkPlot"); }

// Line n of the page has its tick box at 240 + n * 390 and its column box at 225 + n * 390, so the
// last one, n = 7, stands at 2970 and 2955. The column boxes are 315 high, which leaves 75 between
// them; a step below 315 would make them overlap. The last box ends at 2955 + 315 = 3270, inside
// the frame's 3600, and a step above 437 would push it out. The box for the estimates uses one
// step too, at 615.
constexpr int kRow = 390;  // one line of the save page
// The rules compare this with the index of the chosen optFit button, so the enumerator's value
// must stay equal to the index of the button captioned "Estimate" in the table, which is 3. The
// dialogue relies on the same match when it casts between StepAction and button index. If the
// buttons were put in another order without the enumeration, the rules would lock the plot and
// statistics boxes under the wrong action and offer the saving of estimates under another one.
constexpr int kEstimate = static_cast<int>(StepAction::kEstimate);
// The index of the option "Against x", which is the one residual plot that needs a column of its
// own. CboOtherX is shown while this option is chosen and hidden for the others. The table starts
// CboOtherX hidden to agree with that, since the option ticked at first is index 0, "Against
// Fitted Values". An option put in before this one would shift the index, and this number would
// have to follow.
constexpr int kAgainstX = 1;  // OptDiagPlot

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "TabOne1", .kind = kTabContainer, .caption = "Regress|&Plot|&Save|&Options|&Interact",
     .at = {120, 120, 9000, 7200}},

    InGroup("TabOne1", 0),
    {.name = "lblData", .kind = kLabel, .caption = "Response variable (y)", .at = {120, 165, 2400, 240}},
    {.name = "cboResponse", .kind = kComboBox, .at = {120, 420, 2400, 315},
     .fill = Columns{.withData = true, .factor = false, .select = -1}},
    {.name = "Label2", .kind = kLabel, .caption = "Variables", .at = {120, 900, 2400, 240}},
    {.name = "lstData", .kind = kListBox, .index = 0, .at = {120, 1140, 2400, 1500}, .select = MultiSelect::Extended,
     .fill = Columns{.withData = true, .factor = false}},
    {.name = "Label1", .kind = kLabel, .caption = "Factors", .at = {120, 2760, 2400, 240}},
    {.name = "lstData", .kind = kListBox, .index = 1, .at = {120, 3000, 2400, 1380}, .select = MultiSelect::Extended,
     .fill = Columns{.withData = true, .factor = true}},
    {.name = "cmdSelect", .kind = kCommandButton, .caption = "->", .at = {2640, 2160, 480, 375}},
    {.name = "cmdunselect", .kind = kCommandButton, .caption = "<-", .at = {2640, 2640, 480, 375}},
    {.name = "Label3", .kind = kLabel, .caption = "Model terms", .at = {3240, 900, 2520, 240}},
    {.name = "lstTerms", .kind = kListBox, .at = {3240, 1140, 2520, 3240}, .select = MultiSelect::Extended,
     .cellValues = true},
    {.name = "cmdAdd", .kind = kCommandButton, .caption = "->", .at = {5880, 1500, 480, 375}},
    {.name = "cmdDrop", .kind = kCommandButton, .caption = "<-", .at = {5880, 1980, 480, 375}},
    {.name = "lblFactor", .kind = kLabel, .caption = "Explanatory variables (x)", .at = {6480, 900, 2400, 240}},
    {.name = "lstExplanatory", .kind = kListBox, .at = {6480, 1140, 2400, 1500}, .select = MultiSelect::Extended,
     .cellValues = true},
    {.name = "fraFit", .kind = kFrame, .caption = "Action", .at = {6480, 2760, 2400, 1620}},
    InGroup("fraFit"),
    {.name = "optFit", .kind = kOptionButton, .index = 0, .caption = "Fit", .at = {180, 270, 2000, 285}, .value = "1"},
    {.name = "optFit", .kind = kOptionButton, .index = 1, .caption = "Add", .at = {180, 600, 2000, 285}, .enabled = false},
    {.name = "optFit", .kind = kOptionButton, .index = 2, .caption = "Drop", .at = {180, 930, 2000, 285}, .enabled = false},
    {.name = "optFit", .kind = kOptionButton, .index = 3, .caption = "Estimate", .at = {180, 1260, 2000, 285},
     .enabled = false},

    InGroup("TabOne1", 0),
    {.name = "ChkWeights", .kind = kCheckBox, .caption = "Weights", .at = {120, 4605, 1200, 285}},
    {.name = "CboWeights", .kind = kComboBox, .at = {1380, 4590, 2160, 315}, .visible = false,
     .comboStyle = ComboStyle::DropDownList, .fill = Columns{.withData = true, .variate = true, .select = -1}},
    {.name = "chkDetails", .kind = kCheckBox, .caption = "Details", .at = {3780, 4605, 1200, 285}},
    {.name = "fraDetails", .kind = kFrame, .caption = "Calculated Terms        Fitted Terms",
     .at = {120, 5040, 4800, 1560}, .visible = false},
    InGroup("fraDetails"),
    {.name = "lstTerms2", .kind = kListBox, .at = {120, 330, 2040, 1080}, .cellValues = true},
    {.name = "lstFitted", .kind = kListBox, .at = {2280, 330, 2400, 1080}, .cellValues = true},

    InGroup("TabOne1", 1),
    {.name = "chkPlot", .kind = kCheckBox, .caption = "Plotting", .at = {120, 165, 2400, 285}},
    {.name = "FraPlotResiduals", .kind = kFrame, .caption = "Residual Plots", .at = {120, 600, 5400, 1800},
     .visible = false},
    InGroup("FraPlotResiduals"),
    {.name = "OptDiagPlot", .kind = kOptionButton, .index = 0, .caption = "Against Fitted Values",
     .at = {180, 300, 2700, 285}, .value = "1"},
    {.name = "OptDiagPlot", .kind = kOptionButton, .index = 1, .caption = "Against x", .at = {180, 660, 1500, 285}},
    {.name = "CboOtherX", .kind = kComboBox, .at = {1800, 645, 2400, 315}, .visible = false,
     .fill = Columns{.withData = true, .select = -1}},
    {.name = "OptDiagPlot", .kind = kOptionButton, .index = 2, .caption = "None", .at = {180, 1020, 2700, 285}},
    {.name = "OptDiagPlot", .kind = kOptionButton, .index = 3, .caption = "Normal Probability Plot",
     .at = {180, 1380, 2700, 285}},

    InGroup("TabOne1", 2),
    {.name = "chkSave", .kind = kCheckBox, .caption = "Saving", .at = {120, 165, 2400, 285}},
    {.name = "fraSave", .kind = kFrame, .at = {120, 540, 8760, 3600}, .visible = false},
    InGroup("fraSave"),
    {.name = "chkStats", .kind = kCheckBox, .index = 0, .caption = "Stud. resids.", .at = {180, 240, 1800, 285}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 0, .at = {2040, 225, 1800, 315}, .visible = false,
     .fill = Columns{.withData = false, .select = -1}},
    {.name = "chkStats", .kind = kCheckBox, .index = 1, .caption = "Stan. resids.", .at = {180, 240 + kRow, 1800, 285}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 1, .at = {2040, 225 + kRow, 1800, 315}, .visible = false,
     .fill = Columns{.withData = false, .select = -1}},
    {.name = "chkStats", .kind = kCheckBox, .index = 2, .caption = "Fitted values", .at = {180, 240 + 2 * kRow, 1800, 285}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 2, .at = {2040, 225 + 2 * kRow, 1800, 315}, .visible = false,
     .fill = Columns{.withData = false, .select = -1}},
    {.name = "chkStats", .kind = kCheckBox, .index = 3, .caption = "Residuals", .at = {180, 240 + 3 * kRow, 1800, 285}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 3, .at = {2040, 225 + 3 * kRow, 1800, 315}, .visible = false,
     .fill = Columns{.withData = false, .select = -1}},
    {.name = "chkStats", .kind = kCheckBox, .index = 4, .caption = "Leverages", .at = {180, 240 + 4 * kRow, 1800, 285}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 4, .at = {2040, 225 + 4 * kRow, 1800, 315}, .visible = false,
     .fill = Columns{.withData = false, .select = -1}},
    {.name = "chkStats", .kind = kCheckBox, .index = 5, .caption = "Cook's D", .at = {180, 240 + 5 * kRow, 1800, 285}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 5, .at = {2040, 225 + 5 * kRow, 1800, 315}, .visible = false,
     .fill = Columns{.withData = false, .select = -1}},
    {.name = "chkStats", .kind = kCheckBox, .index = 6, .caption = "DFFITS", .at = {180, 240 + 6 * kRow, 1800, 285}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 6, .at = {2040, 225 + 6 * kRow, 1800, 315}, .visible = false,
     .fill = Columns{.withData = false, .select = -1}},
    {.name = "chkStats", .kind = kCheckBox, .index = 7, .caption = "Sum Squs.", .at = {180, 240 + 7 * kRow, 1800, 285}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 7, .at = {2040, 225 + 7 * kRow, 1800, 315}, .visible = false,
     .fill = Columns{.withData = false, .select = -1}},
    {.name = "lblDf", .kind = kLabel, .caption = "d.f.", .at = {3960, 270 + 7 * kRow, 480, 240}, .visible = false},
    {.name = "cboStatInto", .kind = kComboBox, .index = 8, .at = {4500, 225 + 7 * kRow, 1800, 315}, .visible = false},
    {.name = "chkDisplayEstimates", .kind = kCheckBox, .caption = "Estimates", .at = {6600, 240, 1920, 285},
     .enabled = false},
    {.name = "cboSaveEst", .kind = kComboBox, .at = {6600, 225 + kRow, 1920, 315}, .visible = false,
     .fill = Columns{.withData = false, .select = -1}},

    InGroup("TabOne1", 3),
    {.name = "chkFitOpt", .kind = kCheckBox, .caption = "Fitting options", .at = {120, 165, 2400, 285}},
    {.name = "fraFitOpt", .kind = kFrame, .at = {120, 540, 3840, 2100}, .visible = false},
    InGroup("fraFitOpt"),
    {.name = "chkConstant", .kind = kCheckBox, .caption = "Fit constant", .at = {180, 240, 3000, 285}, .value = "1"},
    {.name = "Chkcentre", .kind = kCheckBox, .caption = "Centre product terms", .at = {180, 600, 3000, 285}},
    {.name = "OptLevel", .kind = kOptionButton, .index = 0, .caption = "Omit first level", .at = {180, 1020, 3000, 285},
     .value = "1"},
    {.name = "OptLevel", .kind = kOptionButton, .index = 1, .caption = "Omit last level", .at = {180, 1380, 3000, 285}},
    {.name = "OptLevel", .kind = kOptionButton, .index = 2, .caption = "Fit all levels", .at = {180, 1740, 3000, 285}},
    InGroup("TabOne1", 3),
    {.name = "chkDisplay", .kind = kCheckBox, .caption = "Display options", .at = {4320, 165, 2400, 285}},
    {.name = "fraDisplay", .kind = kFrame, .at = {4320, 540, 3840, 1380}, .visible = false},
    InGroup("fraDisplay"),
    {.name = "chkPress", .kind = kCheckBox, .caption = "PRESS statistic", .at = {180, 240, 3300, 285}},
    {.name = "chkDurbin", .kind = kCheckBox, .caption = "Durbin-Watson statistic", .at = {180, 600, 3300, 285}},
    {.name = "chkComponents", .kind = kCheckBox, .caption = "Components", .at = {180, 960, 3300, 285}},

    InGroup("TabOne1", 4),
    {.name = "ChkInteract", .kind = kCheckBox, .caption = "Interactions", .at = {120, 165, 2400, 285}, .value = "1"},
    {.name = "lblInt", .kind = kLabel, .index = 0, .caption = "Factor interactions", .at = {120, 600, 3600, 240}},
    {.name = "lstInt", .kind = kListBox, .index = 0, .at = {120, 840, 4200, 5700}, .select = MultiSelect::Extended,
     .cellValues = true},
    {.name = "lblInt", .kind = kLabel, .index = 1, .caption = "Products of variates", .at = {4560, 600, 3600, 240}},
    {.name = "lstInt", .kind = kListBox, .index = 1, .at = {4560, 840, 4200, 5700}, .select = MultiSelect::Extended,
     .cellValues = true},
    EndGroup(),

    {.name = "cmdOkay", .kind = kCommandButton, .caption = "&OK", .at = {120, 7440, 1200, 375}, .enabled = false},
    {.name = "cmdCancel", .kind = kCommandButton, .caption = "&Cancel", .at = {1440, 7440, 1200, 375}},
    {.name = "cmdApply", .kind = kCommandButton, .caption = "Apply", .at = {2760, 7440, 1200, 375}, .enabled = false},
    {.name = "cmdReset", .kind = kCommandButton, .caption = "Reset", .at = {4080, 7440, 1200, 375}},
    {.name = "cmdHelp", .kind = kCommandButton, .caption = "&Help", .at = {5400, 7440, 1200, 375}},
};

// Restored in this order, each raising its handler as the user's change would. The model term
// lists come back with the dialogue's own record of them (stepwise_dialogue.h), not from here.
constexpr std::string_view kKept[] = {
    "cboResponse", "chkConstant", "chkPlot", "OptDiagPlot", "CboOtherX", "chkDisplay", "chkPress", "chkDurbin",
    "chkStats", "optFit", "chkComponents", "chkDetails", "Chkcentre", "chkFitOpt", "OptLevel", "ChkInteract",
    "chkDisplayEstimates", "ChkWeights", "CboWeights",
};

// Names joined by "|" share a rule, and a name with digits at its end means one member of an
// array: chkStats7 is "Sum Squs.", and cboStatInto8 the box for its degrees of freedom. Disabling
// is often paired with unticking, because a disabled box could otherwise keep its tick and still
// shape the command. Choosing Estimate while chkPlot is ticked unticks and disables chkPlot, which
// in turn hides the plot frame. Leaving Estimate unticks chkDisplayEstimates and hides its column
// box. Unticking chkSave likewise clears all the statistics inside the frame it hides.
constexpr FormRule kRules[] = {
    OkWhile(When(GlmCanApply)),
    // Terms go into the model terms (each proposing its interactions) and out of both lists; the
    // family's frame follows each move (regression/common/stepwise_dialogue.h).
    CopySelection("lstData|lstInt", "lstTerms", "cmdSelect"),
    RemoveSelectionByButton("lstTerms", "cmdunselect"),
    RemoveSelection("lstExplanatory", "cmdDrop"),
    EnableWhile(When(ApplyAllowed), "cmdApply"),
    ShowWhileTicked("ChkWeights", "CboWeights"),
    ShowWhileTicked("chkDetails", "fraDetails"),
    ShowWhileTicked("chkPlot", "FraPlotResiduals"),
    ShowWhileChosen("OptDiagPlot", kAgainstX, "CboOtherX"),
    ShowWhileTicked("chkSave", "fraSave"),
    UntickWhile(Not(Ticked("chkSave")), "chkStats"),
    SaveStatistics("chkStats", "cboStatInto", "cboSaveEst"),
    ShowWhileTicked("chkStats7", "lblDf|cboStatInto8"),
    // The estimates are saved only by the action Estimate, which saves nothing else.
    EnableWhile(Chosen("optFit", kEstimate), "chkDisplayEstimates"),
    UntickWhile(Not(Chosen("optFit", kEstimate)), "chkDisplayEstimates"),
    ShowWhileTicked("chkDisplayEstimates", "cboSaveEst"),
    SaveStatistics("chkDisplayEstimates", "cboSaveEst", kRegressionSaveColumns),
    EnableWhile(Not(Chosen("optFit", kEstimate)), "chkStats|chkPlot|chkDisplay"),
    UntickWhile(Chosen("optFit", kEstimate), "chkStats|chkPlot|chkDisplay"),
    ShowWhileTicked("chkFitOpt", "fraFitOpt"),
    ShowWhileTicked("chkDisplay", "fraDisplay"),
    ShowWhileTicked("ChkInteract", "lblInt|lstInt"),
};
// clang-format on

}  // namespace

// With constinit the form must be set up at compile time, so it is complete before any static
// object that is built at run time could read it; a table entry that needed running code would
// stop the build. The size leaves a margin round the contents: the tabs end at 120 + 9000 = 9120
// of 9360 across, and the buttons at 7440 + 375 = 7815 of 8400 down. GlmCommand builds as for a
// first Apply, from a new record, while dlg_Glm calls GlmApply with the record it has kept.
constinit const DialogueForm kGlmForm = {.name = "dlg_Glm",
                                         .caption = "General Linear Models",
                                         .size = {0, 0, 9360, 8400},
                                         .controls = kControls,
                                         .kept = kKept,
                                         .rules = kRules,
                                         .buttons = kWithApply,
                                         .build = GlmCommand};

}  // namespace tolvar::dialogues::statistics
