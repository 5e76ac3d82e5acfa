/*
 * Describes the Kaplan-Meier dialogue as constant tables and ties them to KaplanCommand. The data
 * and censoring columns are one control name with indices 0 and 1, which the command reads as
 * cboData0 and cboData1. The rules enable OK by the data column and show the level's controls by
 * the interval's check box.
 */
#include "frontend/dialogues/statistics/descriptive/kaplan/kaplan_form.h"

#include "frontend/dialogues/statistics/descriptive/kaplan/kaplan_command.h"

namespace tolvar::dialogues::statistics {
namespace {

// Only the data column is asked for, because the analysis can run without censoring.
bool KaplanDataGiven(const ControlValues& v) { return SurvivalColumnsGiven(v, "cboData0"); }

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "LBLdATA", .kind = kLabel, .caption = "Data Column", .at = {120, 120, 3240, 255}},
    {.name = "cboData", .kind = kComboBox, .index = 0, .at = {120, 375, 3240, 315}, .fill = kSurvivalColumns},
    {.name = "LblCensor", .kind = kLabel, .caption = "Censoring column", .at = {120, 840, 3240, 255}},
    {.name = "cboData", .kind = kComboBox, .index = 1, .at = {120, 1095, 3240, 315},
     .toolTip = "0 = censored, 1 = event", .fill = kSurvivalColumns},
    {.name = "chkConfidence", .kind = kCheckBox, .caption = "Greenwood Confidence Interval", .at = {120, 1620, 3240, 285},
     .value = "0"},
    {.name = "lblConfidence", .kind = kLabel, .caption = "Confidence Level:", .at = {360, 2025, 1800, 255}, .visible = false},
    {.name = "cboConfidence", .kind = kComboBox, .at = {2220, 1980, 840, 315}, .visible = false, .number = OwnNumberRule()},
    {.name = "lblPercent", .kind = kLabel, .caption = "%", .at = {3120, 2025, 240, 255}, .visible = false},
    {.name = "ChkPlot", .kind = kCheckBox, .caption = "Survivor function plot", .at = {120, 2520, 3240, 285}, .value = "0"},
};

// A name without an index stands for every box that carries it, so cboData keeps both columns.
constexpr std::string_view kKept[] = {"chkConfidence", "cboConfidence", "cboData", "ChkPlot"};

// The level appears only at the value "1", the same state in which KaplanCommand adds ";Gre"; a
// greyed box hides it and adds nothing.
constexpr FormRule kRules[] = {
    OkWhile(When(KaplanDataGiven)),
    ShowWhile(Equals("chkConfidence", "1"), "lblConfidence|cboConfidence|lblPercent"),
};
// clang-format on

}  // namespace

// The form is fixed at compile time, so it is ready before any static object that refers to it is
// constructed.
constinit const DialogueForm kKaplanForm = {.name = "dlg_Kaplan",
                                            .caption = "Kaplan-Meier",
                                            .size = {0, 0, 5340, 3300},
                                            .controls = kControls,
                                            .kept = kKept,
                                            .rules = kRules,
                                            .build = KaplanCommand};

}  // namespace tolvar::dialogues::statistics
