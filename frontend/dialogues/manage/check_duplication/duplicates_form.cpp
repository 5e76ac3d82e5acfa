/*
 * Describes the duplicate check form as constant data: where its controls stand, which of them
 * keep their values, the rules that tie them together and the function that builds the command.
 * The rules find controls by name and DuplicatesCommand reads values by the same names, so a
 * control renamed in the table must be renamed in the rules, the kept list and the command too.
 */
#include "frontend/dialogues/manage/check_duplication/duplicates_form.h"

#include "frontend/dialogues/manage/check_duplication/duplicates_command.h"

namespace tolvar::dialogues::manage {
namespace {

using ui::MultiSelect;

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "Label1", .kind = kLabel, .caption = "Data to be checked", .at = {120, 120, 2400, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 375, 2085, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {2205, 375, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 690, 2400, 1815}, .select = MultiSelect::Extended,
     .fill = Columns{.withData = true}},
    {.name = "chkSave", .kind = kCheckBox, .caption = "Save results", .at = {2760, 90, 2400, 255}},
    {.name = "txtInto", .kind = kTextBox, .at = {2760, 375, 2085, 315}, .visible = false},
    {.name = "cmdInto", .kind = kCommandButton, .caption = "<", .at = {4845, 375, 315, 315}, .visible = false},
    {.name = "lstInto", .kind = kListBox, .at = {2760, 690, 2400, 1815}, .visible = false, .select = MultiSelect::Extended,
     .fill = Columns{.withData = false, .locked = false}},
    {.name = "chkCumulative", .kind = kCheckBox, .caption = "Cumulative frequencies", .at = {120, 2700, 2640, 285}},
    {.name = "chkGap", .kind = kCheckBox, .caption = "Report gaps >=", .at = {120, 3060, 2040, 285}},
    {.name = "txtGapSize", .kind = kTextBox, .at = {2220, 3045, 600, 315}, .value = "1", .number = ReadNumber("The size of the gap").AsTyped().When(Ticked("chkGap"))},
};

// txtInto is left out: its columns are proposed afresh from the data, as those of an earlier run
// may no longer be free.
constexpr std::string_view kKept[] = {"txtData", "chkSave", "chkCumulative", "chkGap", "txtGapSize"};

// The three Into controls are built hidden to match an unticked chkSave; the last rule shows them
// with the tick.
constexpr FormRule kRules[] = {
    OkWhileFilled("txtData"),
    PickInto("txtData", "lstData", "cmdData"),
    PickInto("txtInto", "lstInto", "cmdInto"),
    ProposeFreeColumns("txtInto", "txtData"),
    ShowWhileTicked("chkSave", "txtInto|cmdInto|lstInto"),
};
// clang-format on

}  // namespace

// constinit makes the compiler refuse anything but constant initialisation, so the form is ready
// before any static object that is built at run time.
constinit const DialogueForm kDuplicatesForm = {.name = "dlg_CheckDuplicates", .caption = "Check duplication",
                                                .size = {0, 0, 6840, 3960}, .controls = kControls, .kept = kKept,
                                                .rules = kRules, .build = DuplicatesCommand};

}  // namespace tolvar::dialogues::manage
