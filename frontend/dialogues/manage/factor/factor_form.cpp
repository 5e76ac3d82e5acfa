/*
 * Describes the factor dialogue as data: its controls, the rules that fill, show and enable them,
 * and the function that builds its command. Choosing a data column refills the two label column
 * lists, and the chosen option decides which of the boxes on the right is visible. Several of
 * those share one place, cboExisting with cboNew and txtLabelData with lstLabels, so their show
 * rules must stay mutually exclusive. What depends on the column's type is left to dlg_Factor,
 * which finds the controls by the names and indices given here. A change of either has to be made
 * there and in FactorCommand as well.
 */
#include "frontend/dialogues/manage/factor/factor_form.h"

#include "frontend/dialogues/manage/factor/factor_command.h"

namespace tolvar::dialogues::manage {
namespace {

using ui::ComboStyle;

// Asks only for something other than spaces: " " does not count and " X3" does. Whether the text
// names a real column is not tested here, so OK can be enabled for an entry that is refused later.
// ApplyUsable builds on the same test.
bool DataColumnChosen(const ControlValues& v) { return v.Text("cboData").find_first_not_of(' ') != std::string::npos; }
// Making the column an ordinary one again is sent only by OK.
bool ApplyUsable(const ControlValues& v) { return DataColumnChosen(v) && !v.Ticked("optLevels", 3); }
// The same two ticks decide whether FactorCopyLabelColumns offers a list and whether FactorCommand
// asks for cboCopyLabel. Keep the three in step, or the command could require a box the user
// cannot see. chkMoved is itself hidden and is ticked by the dialogue when a label moves.
bool CopiesMovedLabels(const ControlValues& v) { return v.Ticked("chkCopy") && v.Ticked("chkMoved"); }

// The label list and its move buttons lie over the typed labels; only one of them shows.
// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "Label3", .kind = kLabel, .caption = "Data column", .at = {120, 120, 2520, 255}},
    {.name = "cboData", .kind = kComboBox, .at = {120, 375, 2520, 315}},
    {.name = "fraOptions", .kind = kFrame, .caption = "Make variable into a factor", .at = {120, 840, 4080, 2220}},
    {.name = "optLevels", .kind = kOptionButton, .index = 0, .caption = "Number of levels", .at = {120, 300, 2460, 285}, .in = "fraOptions", .value = "1"},
    {.name = "txtLevels", .kind = kTextBox, .at = {2700, 285, 900, 315}, .in = "fraOptions", .number = ReadNumber("The number of levels").AsTyped().When(Chosen("optLevels", 0))},
    {.name = "optLevels", .kind = kOptionButton, .index = 1, .caption = "Attach to existing label column", .at = {120, 690, 3840, 285}, .in = "fraOptions"},
    {.name = "optLevels", .kind = kOptionButton, .index = 2, .caption = "Attach to new label column", .at = {120, 1050, 3840, 285}, .in = "fraOptions"},
    {.name = "optLevels", .kind = kOptionButton, .index = 3, .caption = "Make factor into an ordinary variable", .at = {120, 1410, 3840, 285}, .in = "fraOptions", .visible = false},
    {.name = "optLevels", .kind = kOptionButton, .index = 4, .caption = "Generate new label column from data", .at = {120, 1770, 3840, 285}, .in = "fraOptions"},
    {.name = "cboExisting", .kind = kComboBox, .at = {4380, 840, 1680, 315}, .visible = false, .comboStyle = ComboStyle::DropDownList},
    {.name = "cboNew", .kind = kComboBox, .at = {4380, 840, 1680, 315}, .visible = false, .comboStyle = ComboStyle::DropDownList},
    {.name = "txtLabelData", .kind = kTextBox, .at = {4380, 1260, 1680, 1800}, .visible = false, .multiLine = true},
    {.name = "lstLabels", .kind = kListBox, .at = {4380, 1260, 1680, 1800}, .visible = false, .cellValues = true},
    {.name = "cmdMove", .kind = kCommandButton, .index = 0, .caption = "Top", .at = {6120, 1260, 840, 375}, .visible = false, .toolTip = "Move the label to the top"},
    {.name = "cmdMove", .kind = kCommandButton, .index = 1, .caption = "Up", .at = {6120, 1680, 840, 375}, .visible = false, .toolTip = "Move the label up one place"},
    {.name = "cmdMove", .kind = kCommandButton, .index = 2, .caption = "Down", .at = {6120, 2100, 840, 375}, .visible = false, .toolTip = "Move the label down one place"},
    {.name = "cmdMove", .kind = kCommandButton, .index = 3, .caption = "Bottom", .at = {6120, 2520, 840, 375}, .visible = false, .toolTip = "Move the label to the bottom"},
    {.name = "chkMoved", .kind = kCheckBox, .caption = "Labels moved", .at = {120, 3600, 1680, 255}, .visible = false},
    {.name = "chkCopy", .kind = kCheckBox, .caption = "Copy result into a new column", .at = {120, 3240, 3360, 285}},
    {.name = "cboCopy", .kind = kComboBox, .at = {3540, 3225, 1080, 315}, .visible = false, .comboStyle = ComboStyle::DropDownList},
    {.name = "lblCopyLabel", .kind = kLabel, .caption = "with label", .at = {4800, 3255, 960, 255}, .visible = false},
    {.name = "cboCopyLabel", .kind = kComboBox, .at = {5820, 3225, 1140, 315}, .visible = false, .comboStyle = ComboStyle::DropDownList},
};

// A kept cboData is also why FactorDataColumns proposes the current column only while the box is
// empty. The label list and chkMoved are left out: the list is read from the worksheet again, and
// its item data describe just that filling, so an old mark would not fit it.
constexpr std::string_view kKept[] = {"cboData", "optLevels", "txtLevels", "cboExisting"};

// The label columns follow the data column, also after Apply (the dialogue raises its Change
// again); the copy's lists are offered afresh at each tick of chkCopy and after each move of a
// label (the dialogue raises chkCopy's Click).
constexpr FormRule kRules[] = {
    EchoesNoCaption(),
    RefillFromProgram<FactorDataColumns>("cboData", ""),
    RefillFromProgram<FactorLabelColumnsInUse>("cboExisting", "cboData"),
    RefillFromProgram<FactorFreeLabelColumns>("cboNew", "cboData"),
    RefillFromProgram<FactorCopyColumns>("cboCopy", "chkCopy"),
    RefillFromProgram<FactorCopyLabelColumns>("cboCopyLabel", "chkCopy"),
    OkWhile(When(DataColumnChosen)),
    EnableWhile(When(ApplyUsable), "cmdApply"),
    ShowWhileChosen("optLevels", 1, "cboExisting|lstLabels|cmdMove"),
    ShowWhileChosen("optLevels", 2, "txtLabelData"),
    ShowWhile(Chosen("optLevels", {2, 4}), "cboNew"),
    ShowWhileTicked("chkCopy", "cboCopy"),
    ShowWhile(When(CopiesMovedLabels), "lblCopyLabel|cboCopyLabel"),
};
// clang-format on

}  // namespace

// kWithApply supplies the cmdApply button that the EnableWhile rule names. dlg_Factor takes this
// object by reference as its kForm, and constinit guarantees that it is initialised at compile
// time, before any code that runs at start-up could use it.
constinit const DialogueForm kFactorForm = {.name = "dlg_Factor", .caption = "Make or modify a factor column",
                                            .size = {0, 0, 8640, 4080}, .controls = kControls, .kept = kKept,
                                            .rules = kRules, .buttons = kWithApply, .build = FactorCommand};

}  // namespace tolvar::dialogues::manage
