/*
 * Describes the dialogue as constant tables of controls, remembered values and rules, joined in
 * one form that also points to the function building the command. The tables and the command refer
 * to controls by name and index, so a renamed control must change in all of them. The index of a
 * chkStats box also pairs it with its cboStatInto box and with its entry in kLogLinearTags.
 */
#include "frontend/dialogues/statistics/regression/loglinear/loglinear_form.h"

#include "frontend/dialogues/statistics/regression/loglinear/loglinear_command.h"

namespace tolvar::dialogues::statistics {
namespace {

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblData", .kind = kLabel, .caption = "Counts", .at = {120, 120, 2400, 255}},
    {.name = "cboData", .kind = kComboBox, .at = {120, 375, 2400, 315}, .fill = Columns{.withData = true, .variate = true}},
    {.name = "lblFactor", .kind = kLabel, .caption = "Factors", .at = {120, 840, 2400, 255}},
    {.name = "txtFactor", .kind = kTextBox, .at = {120, 1095, 2085, 315}},
    {.name = "cmdFactor", .kind = kCommandButton, .caption = "<", .at = {2205, 1095, 315, 315}},
    {.name = "lstFactor", .kind = kListBox, .at = {120, 1410, 2400, 1800}, .select = ui::MultiSelect::Extended,
     .fill = Columns{.withData = true, .factor = true}},

    {.name = "fraDisplay", .kind = kFrame, .caption = "Display options", .at = {2760, 120, 3600, 1395}},
    InGroup("fraDisplay"),
    {.name = "chkDisplay", .kind = kCheckBox, .index = 0, .caption = "Difference from previous model", .at = {120, 300, 3360, 285}},
    {.name = "chkDisplay", .kind = kCheckBox, .index = 1, .caption = "Residuals", .at = {120, 645, 3360, 285}},
    {.name = "chkDisplay", .kind = kCheckBox, .index = 2, .caption = "Iterations", .at = {120, 990, 3360, 285}},
    EndGroup(),

    {.name = "chkSave", .kind = kCheckBox, .caption = "Save", .at = {2760, 1680, 1200, 285}},
    {.name = "fraSave", .kind = kFrame, .caption = "Save values", .at = {2760, 2010, 3600, 1200}, .visible = false},
    InGroup("fraSave"),
    {.name = "Label1", .kind = kLabel, .caption = "Save in", .at = {1740, 255, 1740, 255}},
    {.name = "chkStats", .kind = kCheckBox, .index = 0, .caption = "Fitted values", .at = {120, 540, 1560, 285}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 0, .at = {1740, 525, 1740, 315}, .visible = false,
     .fill = Columns{.withData = false}},
    {.name = "chkStats", .kind = kCheckBox, .index = 1, .caption = "Residuals", .at = {120, 900, 1560, 285}},
    {.name = "cboStatInto", .kind = kComboBox, .index = 1, .at = {1740, 870, 1740, 315}, .visible = false,
     .fill = Columns{.withData = false}},
    EndGroup(),
};
// The save columns are not kept: a restored ticked box proposes a free column afresh.
constexpr std::string_view kKept[] = {"cboData", "txtFactor", "chkDisplay", "chkSave", "chkStats"};
// OK stays disabled until both counts and factors are filled. EmptyWhenUnlisted clears the whole
// factor box, not just the missing name: with "X1, X2" remembered and X2 no longer a factor, the
// dialogue opens with the box empty and OK disabled. SaveStatistics proposes a different free
// column for each ticked box, so with X3 and X6 empty the first gets X3 and the second X6.
constexpr FormRule kRules[] = {
    OkWhileFilled("cboData|txtFactor"),
    PickInto("txtFactor", "lstFactor", "cmdFactor"),
    EmptyWhenUnlisted("txtFactor", "lstFactor"),
    ShowWhileTicked("chkSave", "fraSave"),
    SaveStatistics("chkStats", "cboStatInto"),
};
// clang-format on

}  // namespace

// constinit makes the compiler reject a form it cannot build as a constant, so the form is ready
// before any dynamic initialiser can use it.
constinit const DialogueForm kLogLinearForm = {.name = "dlg_LogLinear",
                                               .caption = "Log Linear Models",
                                               .size = {0, 0, 7980, 3540},
                                               .controls = kControls,
                                               .kept = kKept,
                                               .rules = kRules,
                                               .buttons = kWithApply,
                                               .build = LogLinearCommand};

}  // namespace tolvar::dialogues::statistics
