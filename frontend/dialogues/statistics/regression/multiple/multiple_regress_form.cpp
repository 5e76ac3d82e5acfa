/*
 * Describes the multiple regression dialogue as constant data: a table of controls laid out by tab
 * page, the controls whose values are kept between showings, and the rules that enable, show, fill
 * and untick them. The closing form constant gathers these with the builder of the server command,
 * so the dialogue class and the stepwise family read one description. The parts are tied together
 * by control names alone: a rule or a kept entry names a row of the table, with the index appended
 * for one member of an array, as "chkStats7" is chkStats with index 7. Renaming or renumbering a
 * row therefore has to reach the rules, the kept list and the command text, which reads the same
 * names. Two predicates over the control values decide when OK and Apply can be pressed, and two
 * small functions offer figures from the last analysis of variance.
 */
#include "frontend/dialogues/statistics/regression/multiple/multiple_regress_form.h"

#include "frontend/dialogues/statistics/regression/multiple/multiple_regression_text.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::statistics {
namespace {

using ui::ComboStyle;
using ui::MultiSelect;

// The fill of the boxes that name a column to save into. It asks for columns with withData off,
// where the data lists ask for it on, and -1 leaves nothing chosen, so a destination has to be
// picked or proposed before it can be used. The d.f. box, cboStatInto 8, is the one save box
// without this fill.
constexpr ListFill kEmptyColumns = Columns{.withData = false, .select = -1};

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "TabOne1", .kind = kTabContainer, .caption = "&Regress|&Plot|&Save|&Options", .at = {120, 120, 8400, 5880}},

    InGroup("TabOne1", 0),
    {.name = "lblData", .kind = kLabel, .caption = "Response variable (y)", .at = {120, 120, 2400, 240}},
    {.name = "cboResponse", .kind = kComboBox, .at = {120, 360, 2280, 315}, .comboStyle = ComboStyle::DropDownList,
     .fill = Columns{.withData = true, .factor = false, .select = -1}},
    {.name = "Label2", .kind = kLabel, .caption = "Available data", .at = {120, 840, 2280, 240}},
    {.name = "lstData", .kind = kListBox, .at = {120, 1080, 2280, 2280}, .select = MultiSelect::Extended,
     .fill = Columns{.withData = true, .factor = false}},
    {.name = "cmdSelect", .kind = kCommandButton, .caption = "->", .at = {2400, 1620, 495, 375}},
    {.name = "cmdUnselect", .kind = kCommandButton, .caption = "<-", .at = {2400, 2100, 495, 375}},
    {.name = "Label3", .kind = kLabel, .caption = "Model terms", .at = {3015, 840, 2040, 240}},
    {.name = "lstTerms", .kind = kListBox, .at = {3015, 1080, 2040, 2280}, .select = MultiSelect::Extended,
     .cellValues = true},
    {.name = "cmdAdd", .kind = kCommandButton, .caption = "->", .at = {5175, 1620, 495, 375}},
    {.name = "cmdDrop", .kind = kCommandButton, .caption = "<-", .at = {5175, 2100, 495, 375}},
    {.name = "lblFactor", .kind = kLabel, .caption = "Explanatory variables (x)", .at = {5790, 840, 2400, 240}},
    {.name = "lstExplanatory", .kind = kListBox, .at = {5790, 1080, 2400, 2280}, .select = MultiSelect::Extended,
     .cellValues = true},
    {.name = "fraFit", .kind = kFrame, .caption = "Action", .at = {120, 3540, 3000, 1920}},
    InGroup("fraFit"),
    {.name = "optFit", .kind = kOptionButton, .index = 0, .caption = "Fit", .at = {240, 270, 2520, 255}, .value = "1"},
    {.name = "optFit", .kind = kOptionButton, .index = 1, .caption = "Add", .at = {240, 540, 2520, 255}, .enabled = false},
    {.name = "optFit", .kind = kOptionButton, .index = 2, .caption = "Drop", .at = {240, 810, 2520, 255}, .enabled = false},
    {.name = "optFit", .kind = kOptionButton, .index = 3, .caption = "Estimate", .at = {240, 1080, 2520, 255},
     .enabled = false},
    {.name = "Label1", .kind = kLabel, .caption = "----------------------", .at = {240, 1365, 2520, 180}},
    {.name = "optFit", .kind = kOptionButton, .index = 4, .caption = "(Reset Terms)", .at = {240, 1560, 2520, 255},
     .toolTip = "Only needed if other dialogues or commands have changed the model"},
    InGroup("TabOne1", 0),
    {.name = "chkConstant", .kind = kCheckBox, .caption = "Fit constant term", .at = {3360, 3660, 2400, 285}, .value = "1"},
    {.name = "ChkWeights", .kind = kCheckBox, .caption = "Weighted analysis", .at = {3360, 4080, 2400, 285}},
    {.name = "CboWeights", .kind = kComboBox, .at = {3360, 4440, 2280, 315}, .visible = false,
     .comboStyle = ComboStyle::DropDownList, .fill = Columns{.withData = true, .variate = true, .select = -1}},

    InGroup("TabOne1", 1),
    {.name = "chkPlot", .kind = kCheckBox, .caption = "Plot residuals", .at = {120, 240, 2400, 285}},
    {.name = "FraPlotResiduals", .kind = kFrame, .at = {120, 660, 5400, 1800}, .visible = false},
    InGroup("FraPlotResiduals"),
    {.name = "OptDiagPlot", .kind = kOptionButton, .index = 0, .caption = "Against Fitted Values",
     .at = {240, 270, 2640, 255}, .value = "1"},
    {.name = "OptDiagPlot", .kind = kOptionButton, .index = 1, .caption = "Against another x", .at = {240, 630, 2640, 255}},
    {.name = "OptDiagPlot", .kind = kOptionButton, .index = 2, .caption = "None", .at = {240, 990, 2640, 255}},
    {.name = "OptDiagPlot", .kind = kOptionButton, .index = 3, .caption = "Normal Probability Plot",
     .at = {240, 1350, 2640, 255}},
    {.name = "CboOtherX", .kind = kComboBox, .at = {3000, 600, 2160, 315}, .visible = false,
     .fill = Columns{.withData = true, .select = -1}},

    InGroup("TabOne1", 2),
    {.name = "chkSave", .kind = kCheckBox, .caption = "Save values", .at = {120, 240, 2400, 285}},
    {.name = "fraSave", .kind = kFrame, .at = {120, 660, 7920, 3660}, .visible = false},
    InGroup("fraSave"),
    {.name = "chkStats", .kind = kCheckBox, .index = 0, .caption = "Stud. resids.", .at = {240, 240, 1620, 285}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 0, .at = {1920, 225, 1500, 315}, .visible = false,
     .fill = kEmptyColumns},
    {.name = "chkStats", .kind = kCheckBox, .index = 1, .caption = "Stan. resids.", .at = {240, 660, 1620, 285}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 1, .at = {1920, 645, 1500, 315}, .visible = false,
     .fill = kEmptyColumns},
    {.name = "chkStats", .kind = kCheckBox, .index = 2, .caption = "Fitted values", .at = {240, 1080, 1620, 285}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 2, .at = {1920, 1065, 1500, 315}, .visible = false,
     .fill = kEmptyColumns},
    {.name = "chkStats", .kind = kCheckBox, .index = 3, .caption = "Residuals", .at = {240, 1500, 1620, 285}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 3, .at = {1920, 1485, 1500, 315}, .visible = false,
     .fill = kEmptyColumns},
    {.name = "chkStats", .kind = kCheckBox, .index = 4, .caption = "Leverages", .at = {240, 1920, 1620, 285}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 4, .at = {1920, 1905, 1500, 315}, .visible = false,
     .fill = kEmptyColumns},
    {.name = "chkStats", .kind = kCheckBox, .index = 5, .caption = "Cook's D", .at = {240, 2340, 1620, 285}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 5, .at = {1920, 2325, 1500, 315}, .visible = false,
     .fill = kEmptyColumns},
    {.name = "chkStats", .kind = kCheckBox, .index = 6, .caption = "DFFITS", .at = {240, 2760, 1620, 285}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 6, .at = {1920, 2745, 1500, 315}, .visible = false,
     .fill = kEmptyColumns},
    {.name = "chkStats", .kind = kCheckBox, .index = 7, .caption = "Sum squ's", .at = {240, 3180, 1620, 285}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 7, .at = {1920, 3165, 1500, 315}, .visible = false,
     .fill = kEmptyColumns},
    {.name = "lblDf", .kind = kLabel, .caption = "d.f.", .at = {3540, 3210, 480, 240}, .visible = false},
    {.name = "cboStatInto", .kind = kComboBox, .index = 8, .at = {4080, 3165, 1500, 315}, .visible = false},
    {.name = "chkDisplayEstimates", .kind = kCheckBox, .caption = "Estimates", .at = {4800, 240, 1800, 285},
     .enabled = false},
    {.name = "cboSaveEst", .kind = kComboBox, .at = {4800, 600, 1500, 315}, .visible = false, .fill = kEmptyColumns},

    InGroup("TabOne1", 3),
    {.name = "ChkPure", .kind = kCheckBox, .caption = "Lack of fit", .at = {120, 240, 2400, 285}},
    {.name = "FraPure", .kind = kFrame, .at = {120, 660, 4200, 1080}, .visible = false},
    InGroup("FraPure"),
    {.name = "LblMsc", .kind = kLabel, .index = 0, .caption = "Residual msq", .at = {240, 285, 1560, 240}},
    {.name = "TxtPure", .kind = kTextBox, .index = 0, .at = {1920, 240, 1500, 315},
     .number = ReadNumber("The pure error mean square").When(Ticked("ChkPure")).AsTyped()},
    {.name = "LblMsc", .kind = kLabel, .index = 1, .caption = "Residual d.f.", .at = {240, 690, 1560, 240}},
    {.name = "TxtPure", .kind = kTextBox, .index = 1, .at = {1920, 645, 1500, 315},
     .number = ReadNumber("The pure error degrees of freedom").When(Ticked("ChkPure")).AsTyped()},
    InGroup("TabOne1", 3),
    {.name = "chkDisplay", .kind = kCheckBox, .caption = "Display options", .at = {120, 1980, 2400, 285}},
    {.name = "fraDisplay", .kind = kFrame, .at = {120, 2400, 4200, 1260}, .visible = false},
    InGroup("fraDisplay"),
    {.name = "chkPress", .kind = kCheckBox, .caption = "PRESS statistic", .at = {240, 240, 3000, 285}},
    {.name = "chkDurbin", .kind = kCheckBox, .caption = "Durbin-Watson statistic", .at = {240, 570, 3000, 285}},
    {.name = "chkComponents", .kind = kCheckBox, .caption = "Components", .at = {240, 900, 3000, 285}},
    EndGroup(),

    {.name = "cmdOkay", .kind = kCommandButton, .caption = "&OK", .at = {120, 6180, 1200, 375}, .enabled = false},
    {.name = "cmdCancel", .kind = kCommandButton, .caption = "&Cancel", .at = {1440, 6180, 1200, 375}},
    {.name = "cmdApply", .kind = kCommandButton, .caption = "Apply", .at = {2760, 6180, 1200, 375}, .enabled = false},
    {.name = "cmdReset", .kind = kCommandButton, .caption = "Reset", .at = {4080, 6180, 1200, 375}},
    {.name = "cmdHelp", .kind = kCommandButton, .caption = "&Help", .at = {5400, 6180, 1200, 375}},
};

// Restored in this order, each raising its handler as the user's change would.
constexpr std::string_view kKept[] = {
    "cboResponse", "chkConstant", "chkPlot", "OptDiagPlot", "CboOtherX", "chkDisplay", "chkPress",
    "chkDurbin", "chkSave", "chkStats", "optFit", "chkComponents", "ChkWeights", "CboWeights",
};

// True while the "Estimate" option, optFit 3, is chosen. ChosenAction turns the option's index
// into a StepAction by a cast, so this 3, the row in the table and the order of the enumeration
// have to change together. The four rules built on it split the dialogue in two: while estimating,
// only the estimates box can be ticked, and the statistics, plot and display boxes are disabled
// and cleared; otherwise it is the other way round.
constexpr Condition kEstimating = Chosen("optFit", 3);

// The pure error of the last analysis of variance, for a lack-of-fit test.
std::string MultipleRegressPureMeanSquare(const CommandInputs& in) {
  // A mean square of zero counts as nothing to offer and gives an empty box rather than a "0" the
  // user would have to delete. What is put here is later read back as text: LackOfFitOption writes
  // TxtPure 0 into the command first and TxtPure 1 after it.
  return in.program.anovaError.meanSquare != 0 ? conv::CStr(in.program.anovaError.meanSquare) : std::string();
}
// Fills the second pure error box, the degrees of freedom. It tests its own figure and not the
// mean square, so each of the two boxes is filled or left empty by itself.
std::string MultipleRegressPureDf(const CommandInputs& in) {
  // As with the mean square, zero becomes an empty text. The box sits in FraPure, hidden until
  // "Lack of fit" is ticked, so a figure filled in at opening has no effect on the command before
  // that tick.
  return in.program.anovaError.df != 0 ? std::to_string(in.program.anovaError.df) : std::string();
}

// Several rules work as chains. Unticking chkSave hides its frame and also clears chkStats, so
// statistics ticked earlier don't stay on unseen. Choosing "Estimate" clears chkPlot, which in
// turn hides the plot frame. Ticking statistic 7, the sum of squares, brings up a ninth box for
// its degrees of freedom, because that statistic alone is saved into two columns. EnableWhile and
// UntickWhile come in pairs on opposite conditions: disabling a box without clearing it would
// leave its tick for the command builder to read.
constexpr FormRule kRules[] = {
    OkWhile(When(MultipleRegressionReady)),
    // Columns go into the model terms and out of both lists; the family's frame follows each
    // move (regression/common/stepwise_dialogue.h).
    CopySelection("lstData", "lstTerms", "cmdSelect"),
    RemoveSelectionByButton("lstTerms", "cmdUnselect"),
    RemoveSelection("lstExplanatory", "cmdDrop"),
    EnableWhile(When(MultipleRegressionApplies), "cmdApply"),
    ShowWhileTicked("ChkWeights", "CboWeights"),
    ShowWhileTicked("chkPlot", "FraPlotResiduals"),
    ShowWhileChosen("OptDiagPlot", 1, "CboOtherX"),
    ShowWhileTicked("chkSave", "fraSave"),
    UntickWhile(Not(Ticked("chkSave")), "chkStats"),
    SaveStatistics("chkStats", "cboStatInto", "cboSaveEst"),
    ShowWhile(Ticked("chkStats7"), "lblDf|cboStatInto8"),
    ShowWhileTicked("chkDisplayEstimates", "cboSaveEst"),
    SaveStatistics("chkDisplayEstimates", "cboSaveEst", kRegressionSaveColumns),
    EnableWhile(kEstimating, "chkDisplayEstimates"),
    UntickWhile(Not(kEstimating), "chkDisplayEstimates"),
    EnableWhile(Not(kEstimating), "chkStats|chkPlot|chkDisplay"),
    UntickWhile(kEstimating, "chkStats|chkPlot|chkDisplay"),
    ShowWhileTicked("ChkPure", "FraPure"),
    SetFromProgramAtOpening<MultipleRegressPureMeanSquare>(Condition{}, "TxtPure0"),
    SetFromProgramAtOpening<MultipleRegressPureDf>(Condition{}, "TxtPure1"),
    ShowWhileTicked("chkDisplay", "fraDisplay"),
};
// clang-format on

}  // namespace

// Decides whether OK can be pressed. It looks only at whether something is there: column lengths,
// weights and the lack-of-fit figures are checked when the command is built, where a refusal can
// carry a message. The explanatory list is left out on purpose of the rule, since a fit with the
// constant term alone needs no explanatory variables.
bool MultipleRegressionReady(const ControlValues& values) {
  // The count of a list is held as text under its own key, so it is compared with "0", and a count
  // not yet recorded is read as "0" too. With a response chosen, a count of "3" gives true, while
  // "0" or no count gives false.
  return !values.Text("cboResponse").empty() && values.Find(ui::CountKey("lstTerms")).value_or("0") != "0";
}

// Decides whether Apply can be pressed, and the rule for cmdApply evaluates it. It starts from the
// condition for OK, so Apply can't be open while OK is closed.
bool MultipleRegressionApplies(const ControlValues& values) {
  // Ticking "Plot residuals" closes Apply even with the response and terms in place. Choosing
  // "Estimate" afterwards opens it again, because the rules clear chkPlot while estimating.
  return MultipleRegressionReady(values) && !values.Ticked("chkPlot");
}

// constinit makes the compiler reject this constant if it would need code at start-up, so
// kMultipleRegressFamily and the dialogue's kForm can refer to it from other files whatever order
// those are initialised in. The builder given here takes the control values and worksheet without
// a model record; the stepwise family has its own entry, MultipleRegressApply, which passes the
// record in.
constinit const DialogueForm kMultipleRegressForm = {.name = "dlg_MultipleRegress",
                                                     .caption = "Multiple Regression",
                                                     .size = {0, 0, 8760, 6900},
                                                     .controls = kControls,
                                                     .kept = kKept,
                                                     .rules = kRules,
                                                     .buttons = kWithApply,
                                                     .build = MultipleRegressionCommand};

}  // namespace tolvar::dialogues::statistics
