/*
 * Lays out the Expand dialogue as constant tables and ties them to MergeCommand, which builds the
 * command text. The data and target boxes each have a list and a "<" button that moves the chosen
 * columns into the box, and the targets are also proposed from the data columns. No dialogue class
 * is needed: the rules do all the interactive work. MergeCommand reads controls by the names given
 * here, so a renamed row must be renamed there and in the rules too.
 */
#include "frontend/dialogues/manage/expand/merge_form.h"

#include "frontend/dialogues/manage/expand/merge_command.h"

namespace tolvar::dialogues::manage {
namespace {

using ui::MultiSelect;

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblDatAvailable", .kind = kLabel, .caption = "Available data", .at = {120, 120, 2400, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 375, 2085, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {2205, 375, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 690, 2400, 1620}, .select = MultiSelect::Extended, .fill = Columns{.withData = true}},
    {.name = "Label1", .kind = kLabel, .index = 1, .caption = "Into", .at = {2760, 120, 2400, 255}},
    {.name = "txtInto", .kind = kTextBox, .at = {2760, 375, 2085, 315}},
    {.name = "cmdInto", .kind = kCommandButton, .caption = "<", .at = {4845, 375, 315, 315}},
    {.name = "lstInto", .kind = kListBox, .at = {2760, 690, 2400, 1620}, .select = MultiSelect::Extended,
     .fill = Columns{.withData = false, .locked = false, .select = 0}},
    {.name = "optMatch", .kind = kOptionButton, .index = 0, .caption = "Matching column", .at = {120, 2475, 2400, 285}, .value = "1"},
    {.name = "cboFrom", .kind = kComboBox, .at = {2760, 2460, 2400, 315}, .fill = Columns{.withData = true}},
    {.name = "optMatch", .kind = kOptionButton, .index = 1, .caption = "or matching values 1 to n", .at = {120, 2895, 3000, 285}},
    {.name = "lblMatch3", .kind = kLabel, .caption = "With column", .at = {120, 3345, 2400, 255}},
    {.name = "cboTo", .kind = kComboBox, .at = {2760, 3315, 2400, 315}, .fill = Columns{.withData = true}},
};

// The targets are not kept: ProposeFreeColumns works them out again from the data columns that
// come back.
constexpr std::string_view kKept[] = {"optMatch", "cboFrom", "cboTo", "txtData", "lstData"};

// OK does not ask for cboFrom, because matching values 1 to n needs no matching column. With X4
// and X5 free, typing "X1 X2" proposes "X4, X5", and emptying txtData empties txtInto again.
constexpr FormRule kRules[] = {
    EchoesNoCaption(),
    OkWhileFilled("txtData|txtInto|cboTo"),
    PickInto("txtData", "lstData", "cmdData"),
    PickInto("txtInto", "lstInto", "cmdInto"),
    ProposeFreeColumns("txtInto", "txtData"),
};
// clang-format on

}  // namespace

// constinit makes the compiler reject an initialiser that would have to run at start-up, so the
// form is complete before any dynamic initialisation uses it.
constinit const DialogueForm kMergeForm = {.name = "dlg_Merge", .caption = "Expand", .size = {0, 0, 6840, 4200},
                                           .controls = kControls, .kept = kKept, .rules = kRules, .build = MergeCommand};

}  // namespace tolvar::dialogues::manage
