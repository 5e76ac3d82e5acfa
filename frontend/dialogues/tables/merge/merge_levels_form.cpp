#include "frontend/dialogues/tables/merge/merge_levels_form.h"

#include "frontend/dialogues/tables/common/table_window_change.h"
#include "frontend/dialogues/support/model/window_rules.h"
#include "frontend/dialogues/tables/merge/merge_levels_command.h"

namespace tolvar::dialogues::tables {
namespace {

using ui::ComboStyle;
using ui::MultiSelect;

bool AnyMerged(const ControlValues& values) { return !values.Items("cboMerged").empty(); }

// The factors, the first in the box.
std::optional<ListOffer> MergeFactors(const CommandInputs& in) {
  ListOffer offer;
  if (TableHost* window = WindowWithEngine(in)) offer.items = MergeableFactors(window->Engine());
  if (!offer.items.empty()) offer.text = offer.items.front();
  return offer;
}
// The lists of the factor the box names (none for a name that is no factor): its levels, none
// chosen; its merged levels, the first chosen; the components of the merged level chosen.
FactorLevelLists MergeListsOf(const CommandInputs& in) {
  TableHost* window = WindowWithEngine(in);
  return window ? LevelLists(window->Engine(), in.values.Text("CboFactor")) : FactorLevelLists{};
}
std::optional<ListOffer> MergeFactorLevels(const CommandInputs& in) {
  return ListOffer{.items = MergeListsOf(in).original, .select = -1};
}
std::optional<ListOffer> MergeMergedLevels(const CommandInputs& in) {
  ListOffer offer{.items = MergeListsOf(in).merged, .select = 0};
  if (offer.items.empty()) offer.text = "";  // no name left over from another factor
  return offer;
}
std::optional<ListOffer> MergeComponents(const CommandInputs& in) {
  TableHost* window = WindowWithEngine(in);
  if (!window) return ListOffer{};
  return ListOffer{MergedComponents(window->Engine(), in.values.Text("CboFactor"), in.values.Text("cboMerged"))};
}
// A new factor, and each Apply whatever its result, start the merge list and its name afresh.
std::optional<ListOffer> MergeNoTerms(const CommandInputs&) { return ListOffer{}; }
std::optional<std::string> MergeNoName(const CommandInputs&) { return std::string(); }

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

// The lists follow the factor chosen or typed, and are filled again after each Apply (once it
// was carried out).
constexpr FormRule kRules[] = {
    RefillFromProgram<MergeFactors>("CboFactor", ""),
    RefillFromProgram<MergeFactorLevels>("lstData", "CboFactor|cmdApply"),
    RefillFromProgram<MergeNoTerms>("lstTerms", "CboFactor|cmdApply"),
    DeriveFromProgram<MergeNoName>("TxtNewName", "CboFactor|cmdApply"),
    RefillFromProgram<MergeMergedLevels>("cboMerged", "CboFactor|cmdApply"),
    RefillFromProgram<MergeComponents>("lstMerged", "CboFactor|cmdApply|cboMerged"),
    ShowWhile(When(AnyMerged), "fraMerged"),
    EnableWhile(When(AnyMerged), "cmdDelete"),
    // --> (and a double click on a level) adds the chosen levels to the merge list, each once;
    // <-- takes the chosen ones out of it.
    CopySelectionBy<AddToMergeList>("lstData", "lstTerms", "cmdSelect"),
    RemoveSelectionByButton("lstTerms", "cmdUnselect"),
    // Delete removes the merged level at once; the lists then follow the factor again.
    ChangesWindowOnClick<DeleteMergedLevel>("cmdDelete", "CboFactor"),
};
// clang-format on

}  // namespace

// Every control starts from its design value at each opening: nothing is kept.
constinit const DialogueForm kMergeLevelsForm = {
    .name = "dlg_TablesMergeLevels", .caption = "Merging factor levels", .size = {0, 0, 6960, 6720},
    .controls = kControls, .rules = kRules, .buttons = kWithApply, .build = MergeLevelsCommand};

}  // namespace tolvar::dialogues::tables
