/*
 * Lays out the grouping dialogue as constant tables, ties its controls together by rules and hands
 * the values to GroupingCommand. Changes run one way: the columns named in txtData set how many
 * free columns are proposed in txtInto, and txtInto in turn decides the level columns offered and
 * proposed, through two functions that read the worksheet. Controls are referred to by name
 * throughout, so a renamed control must be changed in the tables, the rules, the command and
 * dlg_Group alike.
 */
#include "frontend/dialogues/manage/grouping/grouping_form.h"

#include "frontend/dialogues/manage/grouping/grouping_command.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"

namespace tolvar::dialogues::manage {
namespace {

using ui::ComboStyle;
using ui::MultiSelect;

constexpr int kMostOmittedFrequency = 32767;

// Both ticks are needed, since chkSaveLevels is hidden while chkSave is unticked but may still be
// ticked. GroupingCommand makes the same test, so what is shown and what is sent agree.
bool SavesLevels(const ControlValues& v) { return v.Ticked("chkSave") && v.Ticked("chkSaveLevels"); }
// One frame serves both boxes, since boundaries and values are given in the same way, from a
// column or typed.
bool GroupsGiven(const ControlValues& v) { return v.Ticked("chkBound") || v.Ticked("chkValue"); }

// The level columns are free columns other than the group columns, as many as those.
std::optional<ListOffer> GroupingLevelCandidates(const CommandInputs& in) {
  // Locked columns are left out as well as those with data, because the levels are to be saved in
  // the column picked. dlg_Group fills the same list with the same filter, so a change here
  // belongs there too.
  return ListOffer{CollectElementNames(in.worksheet, kColumns,
                                       {.withData = false, .locked = false, .exclude = in.values.Text("txtInto")})};
}
std::optional<std::string> GroupingLevelTargets(const CommandInputs& in) {
  const std::string& groups = in.values.Text("txtInto");
  // With X10 and X11 as group columns this names two other free columns. The groups are passed
  // again as the last argument because they are still free themselves and would otherwise be
  // proposed for both uses.
  return FreeElementList(in.worksheet, kColumns, CountElements(groups), groups);
}

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "Label3", .kind = kLabel, .caption = "Data to be grouped", .at = {120, 120, 2400, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 375, 2085, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {2205, 375, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 690, 2400, 1620}, .select = MultiSelect::Extended,
     .fill = Columns{.withData = true}},
    {.name = "chkSave", .kind = kCheckBox, .caption = "Save groups", .at = {2760, 90, 2400, 255}},
    {.name = "txtInto", .kind = kTextBox, .at = {2760, 375, 2085, 315}, .visible = false},
    {.name = "cmdInto", .kind = kCommandButton, .caption = "<", .at = {4845, 375, 315, 315}, .visible = false},
    {.name = "lstInto", .kind = kListBox, .at = {2760, 690, 2400, 1620}, .visible = false, .select = MultiSelect::Extended,
     .fill = Columns{.withData = false, .locked = false}},
    {.name = "chkSaveLevels", .kind = kCheckBox, .caption = "Save levels", .at = {5400, 90, 2400, 255}, .visible = false},
    {.name = "txtLevelsInto", .kind = kTextBox, .at = {5400, 375, 2085, 315}, .visible = false},
    {.name = "cmdLevelsInto", .kind = kCommandButton, .caption = "<", .at = {7485, 375, 315, 315}, .visible = false},
    {.name = "lstLevelsInto", .kind = kListBox, .at = {5400, 690, 2400, 1620}, .visible = false, .select = MultiSelect::Extended},
    {.name = "chkBound", .kind = kCheckBox, .caption = "Boundaries", .at = {120, 2520, 1500, 285}},
    {.name = "chkValue", .kind = kCheckBox, .caption = "Values", .at = {1680, 2520, 1200, 285}},
    {.name = "fraBound", .kind = kFrame, .at = {120, 2820, 4440, 1140}, .visible = false},
    {.name = "optWhere", .kind = kOptionButton, .index = 0, .caption = "In data column", .at = {120, 240, 1800, 285}, .in = "fraBound", .value = "1"},
    {.name = "optWhere", .kind = kOptionButton, .index = 1, .caption = "Specified as", .at = {120, 660, 1800, 285}, .in = "fraBound"},
    {.name = "cboBound", .kind = kComboBox, .at = {2040, 225, 2280, 315}, .in = "fraBound", .comboStyle = ComboStyle::DropDownList,
     .fill = Columns{.withData = true}},
    {.name = "txtBound", .kind = kTextBox, .at = {2040, 645, 2280, 315}, .in = "fraBound", .visible = false, .number = ServerNumber()},
    {.name = "chkDisplay", .kind = kCheckBox, .caption = "Display percentages", .at = {4800, 2520, 2400, 285}},
    {.name = "chkOmit", .kind = kCheckBox, .caption = "Omit cumulative", .at = {5040, 2880, 2160, 285}, .visible = false},
    {.name = "chkOmitGroups", .kind = kCheckBox, .caption = "Omit groups with frequency <=", .at = {120, 4140, 3360, 285}},
    {.name = "txtOmitGroups", .kind = kTextBox, .at = {3540, 4125, 600, 315}, .value = "0", .number = ReadNumber("The size of the groups to omit").AsTyped().When(Ticked("chkOmitGroups"))},
    {.name = "updOmitGroups", .kind = kUpDown, .at = {4140, 4125, 255, 315}, .range = {0, kMostOmittedFrequency}, .buddy = "txtOmitGroups"},
    {.name = "chkDifferences", .kind = kCheckBox, .caption = "Group differences between successive values", .at = {120, 4500, 4800, 285}},
};

// txtInto and txtLevelsInto are not kept: they are worked out from the columns free at the time,
// and a column free at the last use may hold data by now.
constexpr std::string_view kKept[] = {
    "txtData", "chkSave", "chkBound", "chkValue", "optWhere", "cboBound", "txtBound", "chkDisplay",
    "chkSaveLevels", "chkOmit", "chkOmitGroups", "txtOmitGroups", "chkDifferences"};

// ExcludeEachOther matters to the command, which sends either BOU or VAL: were both ticked, VAL
// would be dropped without a message. The choice of optWhere shows whichever of cboBound and
// txtBound GroupingCommand will read.
constexpr FormRule kRules[] = {
    OkWhileFilled("txtData"),
    PickInto("txtData", "lstData", "cmdData"),
    PickInto("txtLevelsInto", "lstLevelsInto", "cmdLevelsInto"),
    ProposeFreeColumns("txtInto", "txtData"),
    PickInto("txtInto", "lstInto", "cmdInto"),
    RefillFromProgram<GroupingLevelCandidates>("lstLevelsInto", "txtInto"),
    DeriveFromProgram<GroupingLevelTargets>("txtLevelsInto", "txtInto"),
    ShowWhileTicked("chkSave", "txtInto|cmdInto|lstInto|chkSaveLevels"),
    ShowWhile(When(SavesLevels), "txtLevelsInto|cmdLevelsInto|lstLevelsInto"),
    ShowWhileTicked("chkDisplay", "chkOmit"),
    ExcludeEachOther("chkBound", "chkValue"),
    ShowWhile(When(GroupsGiven), "fraBound"),
    ShowWhileChosen("optWhere", 0, "cboBound"),
    ShowWhileChosen("optWhere", 1, "txtBound"),
};
// clang-format on

}  // namespace

// constinit makes the compiler reject a form that is not constant, so the form is complete before
// any start-up code can use it.
constinit const DialogueForm kGroupingForm = {.name = "dlg_Group", .caption = "Grouped Frequency Distribution",
                                              .size = {0, 0, 9600, 5400}, .controls = kControls, .kept = kKept,
                                              .rules = kRules, .build = GroupingCommand};

}  // namespace tolvar::dialogues::manage
