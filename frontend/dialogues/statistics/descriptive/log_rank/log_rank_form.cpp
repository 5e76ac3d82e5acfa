/*
 * Describes the log-rank dialogue as constant tables: its controls, the values it keeps between
 * openings, and the rules for OK and the frames, joined in one form whose build step is
 * LogRankCommand. The four column boxes share the name cboData: indexes 0 and 2 take the two
 * groups' data, 1 and 3 their censoring columns. Edits pass through the rules, which show or hide
 * frames and hold OK back. Pressing OK hands the values to the command, which makes the remaining
 * checks.
 */
#include "frontend/dialogues/statistics/descriptive/log_rank/log_rank_form.h"

#include "frontend/dialogues/statistics/descriptive/kaplan/kaplan_command.h"
#include "frontend/dialogues/statistics/descriptive/kaplan/kaplan_form.h"
#include "frontend/dialogues/statistics/descriptive/log_rank/log_rank_command.h"

namespace tolvar::dialogues::statistics {
namespace {

// Only the two data boxes decide whether OK is usable, and blanks alone do not count as a column.
// The censoring boxes have no part in it: with one filled and the other empty OK can still be
// pressed, and LogRankCommand then refuses with kLogRankTwoCensoringMessage.
bool LogRankGroupsGiven(const ControlValues& v) { return SurvivalColumnsGiven(v, "cboData0|cboData2"); }

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "frameData", .kind = kFrame, .caption = "Data Columns", .at = {120, 60, 3480, 1260},
     .toolTip = "Must select two columns"},
    InGroup("frameData"),
    {.name = "lblData1", .kind = kLabel, .caption = "1st group", .at = {120, 375, 1020, 255}},
    {.name = "cboData", .kind = kComboBox, .index = 0, .at = {1200, 330, 2160, 315}, .fill = kSurvivalColumns},
    {.name = "lblData2", .kind = kLabel, .caption = "2nd group", .at = {120, 810, 1020, 255}},
    {.name = "cboData", .kind = kComboBox, .index = 2, .at = {1200, 765, 2160, 315}, .fill = kSurvivalColumns},
    EndGroup(),
    {.name = "chkCensorCols", .kind = kCheckBox, .caption = "Censoring Columns", .at = {120, 1470, 3480, 285},
     .value = "0", .toolTip = "Use both or neither"},
    {.name = "fraCensor", .kind = kFrame, .at = {120, 1800, 3480, 1080}, .visible = false},
    InGroup("fraCensor"),
    {.name = "lblCensor1", .kind = kLabel, .caption = "1st group", .at = {120, 210, 1020, 255}},
    {.name = "cboData", .kind = kComboBox, .index = 1, .at = {1200, 165, 2160, 315},
     .toolTip = "0 = censored, 1 = event", .fill = kSurvivalColumns},
    {.name = "lblCensor2", .kind = kLabel, .caption = "2nd group", .at = {120, 645, 1020, 255}},
    {.name = "cboData", .kind = kComboBox, .index = 3, .at = {1200, 600, 2160, 315},
     .toolTip = "0 = censored, 1 = event", .fill = kSurvivalColumns},
    EndGroup(),

    {.name = "chkDispOptions", .kind = kCheckBox, .caption = "Display Options", .at = {3720, 120, 3240, 285},
     .value = "0", .toolTip = "Displays additional output"},
    {.name = "fraOptions", .kind = kFrame, .at = {3720, 450, 3240, 1140}, .visible = false},
    InGroup("fraOptions"),
    {.name = "chkWilcoxon", .kind = kCheckBox, .caption = "Wilcoxon test", .at = {120, 120, 3000, 285}, .value = "0",
     .toolTip = "A Log Rank test weighted for the numbers at risk at each event time"},
    {.name = "chkCalcDetails", .kind = kCheckBox, .caption = "Details of calculations", .at = {120, 450, 3000, 285},
     .value = "0", .toolTip = "Calculations of observed and expected events at each event time"},
    {.name = "chkRelRisk", .kind = kCheckBox, .caption = "Relative risk of event", .at = {120, 780, 3000, 285},
     .value = "0", .toolTip = "Relative risk of event for the two groups"},
    EndGroup(),
    {.name = "chkPlots", .kind = kCheckBox, .caption = "Exploratory plot", .at = {3720, 1710, 3240, 285}, .value = "0",
     .toolTip = "Plots of the empirical estimates of the Survivor functions"},
    {.name = "fraPlots", .kind = kFrame, .caption = "Survivor function", .at = {3720, 2040, 3240, 1380}, .visible = false},
    InGroup("fraPlots"),
    {.name = "OptPlot", .kind = kOptionButton, .index = 0, .caption = "Kaplan-Meier plot", .at = {120, 300, 3000, 285},
     .value = "1"},
    {.name = "OptPlot", .kind = kOptionButton, .index = 1, .caption = "Log-log plot", .at = {120, 630, 3000, 285},
     .value = "0"},
    {.name = "chkRemove", .kind = kCheckBox, .caption = "Remove columns after plot", .at = {120, 960, 3000, 285},
     .value = "1"},
    EndGroup(),
};

// Names stand without an index, so one entry covers a whole control array: "cboData" keeps all
// four column boxes. The boxes that open the frames are kept too, so a reopened dialogue shows the
// same frames as before.
constexpr std::string_view kKept[] = {
    "cboData", "chkCalcDetails", "chkRelRisk", "chkRemove", "chkWilcoxon", "OptPlot", "chkPlots", "chkDispOptions",
    "chkCensorCols",
};

// Each frame starts invisible and its box starts at "0", so the table and the rules agree at first
// opening. Hiding a frame leaves the values inside it alone, so the command must look at the box
// before using them: Wilcoxon ticked under an unticked Display Options still gives plain "LRAnk
// X1X2".
constexpr FormRule kRules[] = {
    OkWhile(When(LogRankGroupsGiven)),
    ShowWhile(Equals("chkCensorCols", "1"), "fraCensor"),
    ShowWhile(Equals("chkDispOptions", "1"), "fraOptions"),
    ShowWhile(Equals("chkPlots", "1"), "fraPlots"),
};
// clang-format on

}  // namespace

// constinit makes the form a compile-time constant, so no static initialiser elsewhere can meet it
// half built. The extern declaration in the header gives this const object its external linkage.
constinit const DialogueForm kLogRankForm = {.name = "dlg_LogRank",
                                             .caption = "Log Rank Test",
                                             .size = {0, 0, 8580, 3780},
                                             .controls = kControls,
                                             .kept = kKept,
                                             .rules = kRules,
                                             .build = LogRankCommand};

}  // namespace tolvar::dialogues::statistics
