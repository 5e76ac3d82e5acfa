/*
 * Describes the dialogue as constant tables that a single form object ties together. The rules
 * call the predicates with the current control values, and these count the columns afresh from the
 * picker's text, so no state is held here. The same count steers CorrelationCommand, which builds
 * the text, so the boxes and the command agree on where a matrix begins.
 */
#include "frontend/dialogues/statistics/regression/correlation/correlation_form.h"

#include "frontend/dialogues/statistics/regression/correlation/correlation_command.h"

namespace tolvar::dialogues::statistics {
namespace {

// Either option is for two columns (or fewer, while the user is still picking), and the
// interval and the save exclude each other.
bool SaveAvailable(const ControlValues& v) { return CorrelatedColumns(v) < 3 && !v.Ticked("chkCI"); }
bool IntervalAvailable(const ControlValues& v) { return CorrelatedColumns(v) < 3 && !v.Ticked("chkSave"); }
// The exact complement of the count test in the two predicates above: at 3 columns both boxes
// become unavailable just as this turns true.
bool AMatrix(const ControlValues& v) { return CorrelatedColumns(v) >= 3; }

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblData", .kind = kLabel, .caption = "Data to be correlated", .at = {120, 120, 3000, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 375, 2685, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {2805, 375, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 690, 3000, 2145}, .select = ui::MultiSelect::Extended,
     .fill = Columns{.withData = true}},
    {.name = "chkCI", .kind = kCheckBox, .caption = "Display confidence interval", .at = {3360, 405, 3060, 285}},
    {.name = "chkSave", .kind = kCheckBox, .caption = "Save correlation into", .at = {3360, 810, 3060, 285}},
    {.name = "cboSave", .kind = kComboBox, .at = {3600, 1140, 1440, 315}, .visible = false,
     .fill = Constants{.withData = false, .select = 0}},
};
constexpr std::string_view kKept[] = {"txtData", "chkSave", "chkCI"};
// Disabling a box does not by itself clear its tick, hence the separate untick rule. With "X1, X2"
// and chkSave ticked, adding X3 makes the count 3: chkSave is unticked and disabled, and cboSave,
// shown only while it is ticked, goes too. The OK rule asks only for some text, so a single column
// still reaches CorrelationCommand and is refused there.
constexpr FormRule kRules[] = {
    OkWhileFilled("txtData"),
    PickIntoOfLength("txtData", "lstData", "cmdData"),
    EmptyWhenUnlisted("txtData", "lstData"),
    UntickWhile(When(AMatrix), "chkSave|chkCI"),
    EnableWhile(When(SaveAvailable), "chkSave"),
    EnableWhile(When(IntervalAvailable), "chkCI"),
    ShowWhileTicked("chkSave", "cboSave"),
};
// clang-format on

}  // namespace

constinit const DialogueForm kCorrelationForm = {.name = "dlg_Correlation",
                                                 .caption = "Correlation",
                                                 .size = {0, 0, 8100, 3300},
                                                 .controls = kControls,
                                                 .kept = kKept,
                                                 .rules = kRules,
                                                 .build = CorrelationCommand};

}  // namespace tolvar::dialogues::statistics
