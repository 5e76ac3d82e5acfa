/*
 * Describes two fitting dialogues as constant tables: the controls with their places and starting
 * values, the values kept between showings, and the rules that show, fill, tick or empty controls
 * as others change. The gamma form takes its layout from two option buttons, the extreme-value
 * form from the number of columns typed in the data box. Each form joins its own tables with
 * shared restriction rows and shared rules, which find controls by name, and passes the resulting
 * values to its builder in the command header. The order of the rules and of the kept names is
 * part of the behaviour.
 */
#include "frontend/dialogues/statistics/simplemodels/fitting/fitting_form.h"

#include "frontend/dialogues/statistics/simplemodels/fitting/fitting_command.h"

namespace tolvar::dialogues::statistics {
namespace {

using ui::Joined;
using ui::SetAsItComesToHold;

// The lists that data are picked from. No entry starts selected, so a gamma dialogue opened for
// the first time has an empty cboData and OK stays greyed until a column is chosen.
constexpr ListFill kColumnsInUse = Columns{.withData = true, .select = -1, .addBlank = false};
// The lists for saving offer columns without data, so a column picked from them does not overwrite
// values already in the worksheet.
constexpr ListFill kEmptyColumns = Columns{.withData = false, .select = -1, .addBlank = false};

// clang-format off
// The range of the values fitted, the same in both forms.
constexpr ControlRow kRestrictRows[] = {
    {.name = "chkRestrict", .kind = kCheckBox, .caption = "Restrict data values", .at = {3360, 1560, 4200, 285}},
    {.name = "lblRestrict", .kind = kLabel, .caption = "between", .at = {3480, 1950, 780, 255}, .visible = false},
    {.name = "txtFrom", .kind = kTextBox, .at = {4320, 1920, 1080, 315}, .visible = false, .number = ServerNumber()},
    {.name = "lblRestrictAnd", .kind = kLabel, .caption = "and", .at = {5520, 1950, 420, 255}, .visible = false},
    {.name = "txtTo", .kind = kTextBox, .at = {6000, 1920, 1080, 315}, .visible = false, .number = ServerNumber()},
};

// Places inside a group count from its frame: optSingle at 180 sits within fraData, which itself
// starts at 375. cboData and txtData share the place at 1335, so only one of them may show at a
// time. The starting visible flags must agree with the starting values: optSingle is "1", hence
// cboData shows and the typed box, its button and its list are hidden; chkMoment starts unticked,
// hence cboMoment is hidden.
constexpr ControlRow kGammaRows[] = {
    {.name = "Label3", .kind = kLabel, .caption = "Data to be fitted", .at = {120, 120, 3000, 255}},
    {.name = "fraData", .kind = kFrame, .at = {120, 375, 3000, 840}},
    InGroup("fraData"),
    {.name = "optSingle", .kind = kOptionButton, .caption = "Single column", .at = {120, 180, 2760, 285}, .value = "1"},
    {.name = "optMultiple", .kind = kOptionButton, .caption = "Multiple columns", .at = {120, 480, 2760, 285}},
    EndGroup(),
    {.name = "cboData", .kind = kComboBox, .at = {120, 1335, 3000, 315}, .fill = kColumnsInUse},
    {.name = "txtData", .kind = kTextBox, .at = {120, 1335, 2685, 315}, .visible = false},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {2805, 1335, 315, 315}, .visible = false},
    {.name = "lstData", .kind = kListBox, .at = {120, 1650, 3000, 4230}, .visible = false,
     .select = ui::MultiSelect::Extended, .fill = kColumnsInUse},

    {.name = "fraMethods", .kind = kFrame, .caption = "Estimation methods", .at = {3360, 120, 4200, 1320}},
    InGroup("fraMethods"),
    {.name = "lblSaveEst", .kind = kLabel, .caption = "Save estimates in", .at = {2400, 270, 1680, 255}},
    {.name = "chkMaxlike", .kind = kCheckBox, .caption = "Maximum likelihood", .at = {120, 555, 2250, 285}, .value = "1"},
    {.name = "cboMaxlike", .kind = kComboBox, .at = {2400, 540, 1680, 315}, .fill = kEmptyColumns},
    {.name = "chkMoment", .kind = kCheckBox, .caption = "Method of moments", .at = {120, 915, 2250, 285}},
    {.name = "cboMoment", .kind = kComboBox, .at = {2400, 900, 1680, 315}, .visible = false, .fill = kEmptyColumns},
    EndGroup(),
};

// txtZero already holds "0", so ticking chkZero alone adds ";ZER 0" to the command. chkSave, its
// frame and the boxes inside start hidden because the form opens in the single-column layout.
// chkProbabilityPlot starts visible and no rule of this form hides it, as both gamma layouts can
// send a plot.
constexpr ControlRow kGammaOwnRows[] = {
    {.name = "chkZero", .kind = kCheckBox, .caption = "\"Zero\" value", .at = {3360, 2400, 1560, 285}},
    {.name = "txtZero", .kind = kTextBox, .at = {4980, 2385, 720, 315}, .value = "0", .visible = false, .number = ServerNumber()},
    {.name = "chkProbabilityPlot", .kind = kCheckBox, .caption = "Probability plot", .at = {3360, 2820, 4200, 285}},
    {.name = "chkSave", .kind = kCheckBox, .caption = "Save results", .at = {3360, 3240, 4200, 285}, .visible = false},
    {.name = "fraSave", .kind = kFrame, .caption = "Save results", .at = {3360, 3600, 4200, 2280}, .visible = false},
    InGroup("fraSave"),
    {.name = "Label2", .kind = kLabel, .caption = "Means", .at = {120, 330, 2160, 255}},
    {.name = "cboMeans", .kind = kComboBox, .at = {2400, 300, 1680, 315}, .visible = false, .fill = kEmptyColumns},
    {.name = "lblKhat", .kind = kLabel, .caption = "Khat values", .at = {120, 705, 2160, 255}},
    {.name = "cboKhat", .kind = kComboBox, .at = {2400, 675, 1680, 315}, .visible = false, .fill = kEmptyColumns},
    {.name = "chkSaveExtra", .kind = kCheckBox, .caption = "Save information about zeroes", .at = {120, 1095, 3960, 285}},
    {.name = "lblPercent", .kind = kLabel, .caption = "% Zeroes", .at = {120, 1485, 2160, 255}, .visible = false},
    {.name = "cboPercent", .kind = kComboBox, .at = {2400, 1455, 1680, 315}, .visible = false, .fill = kEmptyColumns},
    {.name = "lblNonzero", .kind = kLabel, .caption = "No of non-zeroes", .at = {120, 1860, 2160, 255}, .visible = false},
    {.name = "cboNonzero", .kind = kComboBox, .at = {2400, 1830, 1680, 315}, .visible = false, .fill = kEmptyColumns},
    EndGroup(),
};

// No option buttons choose the layout here: "X1" in txtData gives the one-column layout, "X1-X2"
// the other. The two optDistrib rows share a name and are told apart by index, 0 for Gumbel and 1
// for GEV. The "2" in chkMaxlike is the greyed state: it counts as asked for, so ";MAX" is
// written, but it is not "1", so cboMaxlike stays hidden and a column left in it is not sent.
constexpr ControlRow kExtremeRows[] = {
    {.name = "Label3", .kind = kLabel, .caption = "Data to be fitted", .at = {120, 120, 3000, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 375, 2685, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {2805, 375, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 690, 3000, 3720}, .select = ui::MultiSelect::Extended,
     .fill = kColumnsInUse},
    {.name = "fraDistrib", .kind = kFrame, .caption = "Distribution", .at = {120, 4530, 3000, 720}},
    InGroup("fraDistrib"),
    {.name = "optDistrib", .kind = kOptionButton, .index = 0, .caption = "Gumbel", .at = {240, 315, 1200, 285}, .value = "1"},
    {.name = "optDistrib", .kind = kOptionButton, .index = 1, .caption = "GEV", .at = {1560, 315, 1200, 285}, .enabled = false},
    EndGroup(),

    // Maximum likelihood is always asked for: greyed, and nothing enables it.
    {.name = "fraMethods", .kind = kFrame, .caption = "Estimation methods", .at = {3360, 120, 4200, 1320}},
    InGroup("fraMethods"),
    {.name = "lblSaveEst", .kind = kLabel, .caption = "Save estimates in", .at = {2400, 270, 1680, 255}},
    {.name = "chkMaxlike", .kind = kCheckBox, .caption = "Maximum likelihood", .at = {120, 555, 2250, 285}, .value = "2",
     .enabled = false},
    {.name = "cboMaxlike", .kind = kComboBox, .at = {2400, 540, 1680, 315}, .visible = false, .fill = kEmptyColumns},
    {.name = "chkMoment", .kind = kCheckBox, .caption = "Method of moments", .at = {120, 915, 2250, 285}, .value = "1"},
    {.name = "cboMoment", .kind = kComboBox, .at = {2400, 900, 1680, 315}, .fill = kEmptyColumns},
    EndGroup(),
};

// cboMeans and cboKhat are names the gamma form uses too, but their parts differ. Here cboMeans
// takes the location, cboAhat is the second column that ";STO" needs, and cboKhat comes third and
// only with GEV: X20, X21 and X22 give ";STO X20 X21 X22" with GEV and ";STO X20 X21" with Gumbel.
// In the gamma form cboKhat is itself the second column.
constexpr ControlRow kExtremeOwnRows[] = {
    {.name = "chkProbabilityPlot", .kind = kCheckBox, .caption = "Probability Plot", .at = {3360, 2400, 4200, 285}},
    {.name = "chkSave", .kind = kCheckBox, .caption = "Save results", .at = {3360, 2820, 4200, 285}, .visible = false},
    {.name = "fraSave", .kind = kFrame, .caption = "Save results", .at = {3360, 3180, 4200, 1560}, .visible = false},
    InGroup("fraSave"),
    {.name = "Label2", .kind = kLabel, .caption = "Location (uhat)", .at = {120, 330, 2160, 255}},
    {.name = "cboMeans", .kind = kComboBox, .at = {2400, 300, 1680, 315}, .visible = false, .fill = kEmptyColumns},
    {.name = "lblAhat", .kind = kLabel, .caption = "Shape (ahat)", .at = {120, 705, 2160, 255}},
    {.name = "cboAhat", .kind = kComboBox, .at = {2400, 675, 1680, 315}, .visible = false, .fill = kEmptyColumns},
    {.name = "lblKhat", .kind = kLabel, .caption = "Shape2 (khat)", .at = {120, 1080, 2160, 255}, .visible = false},
    {.name = "cboKhat", .kind = kComboBox, .at = {2400, 1050, 1680, 315}, .visible = false, .fill = kEmptyColumns},
    EndGroup(),
};

// The restriction rows carry fixed places, so both forms must leave the same gap free: the methods
// frame ends at 120 + 1320 = 1440, the restriction runs from 1560 to 1920 + 315 = 2235, and the
// form's own rows start at 2400.
constexpr auto kGammaControls = Joined(kGammaRows, kRestrictRows, kGammaOwnRows);
constexpr auto kExtremeControls = Joined(kExtremeRows, kRestrictRows, kExtremeOwnRows);

// Restored in this order, each raising its rules as the user's change would: the layout comes
// back before "Save results", which only the layout of several columns offers.
constexpr std::string_view kGammaKept[] = {
    "txtData", "chkMaxlike", "chkMoment", "optSingle", "optMultiple", "chkRestrict", "txtFrom", "txtTo",
    "chkZero", "chkSave", "chkSaveExtra", "cboData", "chkProbabilityPlot",
};
// txtData leads because its column count is the layout: "X1-X2" must be back before chkSave, which
// is unticked while the layout is that of one column. The columns to save into are not kept in
// either form; a restored chkSave proposes free ones afresh.
constexpr std::string_view kExtremeKept[] = {
    "txtData", "chkMaxlike", "chkMoment", "chkRestrict", "txtFrom", "txtTo", "chkSave", "optDistrib",
    "chkProbabilityPlot",
};

// One method is always asked for: unticking one ticks the other (a greyed box counts as
// ticked, and is never ticked by this). The first rule must come first, so that unticking
// maximum likelihood ticks moments rather than ticking maximum likelihood again.
constexpr FormRule kSharedRules[] = {
    SetAsItComesToHold(Not(Ticked("chkMaxlike")), "chkMoment", "1"),
    SetAsItComesToHold(When(NoMethodAsked), "chkMaxlike", "1"),
    ShowWhileTicked("chkRestrict", "lblRestrict|txtFrom|lblRestrictAnd|txtTo"),
    PickInto("txtData", "lstData", "cmdData"),
    EmptyWhenUnlisted("txtData", "lstData"),
    ShowWhileTicked("chkSave", "fraSave"),
};

// The rules chain. Going back to a single column unticks chkSave, which unticks chkSaveExtra,
// which empties the zero columns. Going to several columns empties both estimate boxes, so an old
// choice does not return with the single layout. The last list given to SaveStatistics names the
// other save boxes, whose columns a proposal must not repeat: with data in X1 to X3, chkSave
// proposes X4 and X5, then chkSaveExtra proposes X6 and X7.
constexpr FormRule kGammaOwnRules[] = {
    OkWhile(When(GammaDataGiven)),
    ShowWhile(InLayouts<GammaLayout, Layouts({0})>(), "cboData|lblSaveEst"),
    ShowWhile(InLayouts<GammaLayout, Layouts({1})>(), "txtData|cmdData|lstData|chkSave"),
    UntickWhile(InLayouts<GammaLayout, Layouts({0})>(), "chkSave"),
    SetAsItComesToHold(InLayouts<GammaLayout, Layouts({1})>(), "cboMaxlike|cboMoment", ""),
    ShowWhile(When(GammaMaxlikeBoxShown), "cboMaxlike"),
    ShowWhile(When(GammaMomentBoxShown), "cboMoment"),
    ShowWhileTicked("chkZero", "txtZero"),
    SaveStatistics("chkSave", "cboMeans|cboKhat", "cboMaxlike|cboMoment|cboPercent|cboNonzero"),
    UntickWhile(Not(Ticked("chkSave")), "chkSaveExtra"),
    ShowWhileTicked("chkSaveExtra", "lblPercent|lblNonzero"),
    SaveStatistics("chkSaveExtra", "cboPercent|cboNonzero", "cboMaxlike|cboMoment|cboMeans|cboKhat"),
};

// A probability plot ticked for one column keeps its tick while a list hides it.
constexpr FormRule kExtremeOwnRules[] = {
    OkWhile(When(ExtremeDataGiven)),
    ShowWhile(InLayouts<ExtremeLayout, Layouts({0})>(), "lblSaveEst|chkProbabilityPlot"),
    ShowWhile(InLayouts<ExtremeLayout, Layouts({1})>(), "chkSave"),
    UntickWhile(InLayouts<ExtremeLayout, Layouts({0})>(), "chkSave"),
    ShowWhile(When(ExtremeMaxlikeBoxShown), "cboMaxlike"),
    SetAsItComesToHold(Not(Equals("chkMaxlike", "1")), "cboMaxlike", ""),
    ShowWhile(When(ExtremeMomentBoxShown), "cboMoment"),
    SetAsItComesToHold(Not(Ticked("chkMoment")), "cboMoment", ""),
    SaveStatistics("chkSave", "cboMeans|cboAhat|cboKhat", "cboMaxlike|cboMoment"),
    ShowWhileChosen("optDistrib", 1, "lblKhat|cboKhat"),
};

// The shared rules name controls such as chkRestrict, lstData and fraSave, so a control they use
// must keep the same name in both forms' tables.
constexpr auto kGammaRules = Joined(kSharedRules, kGammaOwnRules);
// With chkMaxlike greyed at "2", the shared method rules leave it alone: unticking chkMoment still
// leaves one method asked for, so neither rule sets anything and the fit goes out with ";MAX"
// only.
constexpr auto kExtremeRules = Joined(kSharedRules, kExtremeOwnRules);
// clang-format on

}  // namespace

// The header's extern declaration gives this const object external linkage; without that include
// it would be local to this file. constinit has it set up at compile time, so code running during
// start-up can use it whatever the order of initialisation. The caption is also written to the
// output as the heading above the results, so rewording it changes more than the title bar.
constinit const DialogueForm kGammaForm = {.name = "dlg_Gamma",
                                           .caption = "Fit a Gamma Distribution",
                                           .helpContextId = 8716577,
                                           .size = {0, 0, 9180, 6480},
                                           .controls = kGammaControls,
                                           .kept = kGammaKept,
                                           .rules = kGammaRules,
                                           .build = GammaCommand};

constinit const DialogueForm kExtremeDistribForm = {.name = "dlg_ExtremeDistrib",
                                                    .caption = "Fit an Extreme Distribution",
                                                    .helpContextId = 8698884,
                                                    .size = {0, 0, 9180, 5820},
                                                    .controls = kExtremeControls,
                                                    .kept = kExtremeKept,
                                                    .rules = kExtremeRules,
                                                    .build = ExtremeCommand};

}  // namespace tolvar::dialogues::statistics
