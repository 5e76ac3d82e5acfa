#include "frontend/dialogues/tables/merge/merge_levels_form.h"

#include "frontend/dialogues/tables/merge/merge_levels_command.h"

namespace tolvar::dialogues::tables {
namespace {

using ui::ComboStyle;
using ui::MultiSelect;

bool AnyMerged(const ControlValues& values) { return !values.Items("cboMerged").empty(); }

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblFactor", .kind = kLabel, .caption = "Factor", .at = {120, 120, 1900, 240}},
    {.name = "CboFactor", .kind = kComboBox, .at = {120, 360, 1900, 315}, .comboStyle = ComboStyle::SimpleCombo},
    {.name = "lblLevels", .kind = kLabel, .caption = "Factor levels", .at = {120, 780, 1900, 240}},
    {.name = "lstData", .kind = kListBox, .at = {120, 1020, 1900, 2775}, .select = MultiSelect::Extended},
    {.name = "cmdSelect", .kind = kCommandButton, .caption = " -->", .at = {2130, 1800, 615, 375}},
    {.name = "cmdUnselect", .kind = kCommandButton, .caption = "<--", .at = {2130, 2280, 615, 375}},
    {.name = "lblMerged", .kind = kLabel, .caption = "Merged levels", .at = {2880, 120, 2400, 240}},
    {.name = "fraMerge", .kind = kFrame, .caption = "Merged levels", .at = {2880, 360, 2400, 3435}},
    {.name = "lstTerms", .kind = kListBox, .at = {120, 270, 2160, 1995}, .in = "fraMerge", .select = MultiSelect::Extended,
     .cellValues = true},
    {.name = "lblName", .kind = kLabel, .caption = "Label", .at = {120, 2370, 2160, 240}, .in = "fraMerge"},
    {.name = "TxtNewName", .kind = kTextBox, .at = {120, 2610, 2160, 315}, .in = "fraMerge"},
    {.name = "chkHide", .kind = kCheckBox, .caption = "Hide levels", .at = {120, 3030, 2160, 285}, .in = "fraMerge", .value = "1"},
    {.name = "fraMerged", .kind = kFrame, .caption = "Already merged      Levels", .at = {120, 3900, 5160, 1815}, .visible = false},
    {.name = "cboMerged", .kind = kComboBox, .at = {120, 270, 2400, 315}, .in = "fraMerged", .comboStyle = ComboStyle::SimpleCombo,
     .cellValues = true},
    {.name = "lstMerged", .kind = kListBox, .at = {2640, 270, 2400, 1425}, .in = "fraMerged"},
    {.name = "chkVisible", .kind = kCheckBox, .caption = "Visible levels", .at = {120, 5850, 2400, 285}, .value = "1",
     .toolTip = "Restore visibility of levels if merge deleted"},
    {.name = "cmdDelete", .kind = kCommandButton, .caption = "Delete", .at = {2880, 5805, 1215, 375}, .enabled = false},
};

constexpr FormRule kRules[] = {
    ShowWhile(When(AnyMerged), "fraMerged"),
    EnableWhile(When(AnyMerged), "cmdDelete"),
};
// clang-format on

}  // namespace

// Every control starts from its design value at each opening: nothing is kept.
constinit const DialogueForm kMergeLevelsForm = {
    .name = "dlg_TablesMergeLevels", .caption = "Merging factor levels", .size = {0, 0, 6960, 6720},
    .controls = kControls, .rules = kRules, .buttons = kWithApply, .build = MergeLevelsCommand};

}  // namespace tolvar::dialogues::tables
