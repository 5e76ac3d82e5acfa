#include "frontend/dialogues/tables/merge/dlg_merge_levels.h"

#include "frontend/dialogues/tables/merge/merge_levels_command.h"
#include "frontend/tables/engine/tables_backend.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::tables {
namespace {

using ui::ComboStyle;
using ui::MultiSelect;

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
    {.name = "lstTerms", .kind = kListBox, .at = {120, 270, 2160, 1995}, .in = "fraMerge", .select = MultiSelect::Extended},
    {.name = "lblName", .kind = kLabel, .caption = "Label", .at = {120, 2370, 2160, 240}, .in = "fraMerge"},
    {.name = "TxtNewName", .kind = kTextBox, .at = {120, 2610, 2160, 315}, .in = "fraMerge"},
    {.name = "chkHide", .kind = kCheckBox, .caption = "Hide levels", .at = {120, 3030, 2160, 285}, .in = "fraMerge", .value = "1"},
    {.name = "fraMerged", .kind = kFrame, .caption = "Already merged      Levels", .at = {120, 3900, 5160, 1815}, .visible = false},
    {.name = "cboMerged", .kind = kComboBox, .at = {120, 270, 2400, 315}, .in = "fraMerged", .comboStyle = ComboStyle::SimpleCombo},
    {.name = "lstMerged", .kind = kListBox, .at = {2640, 270, 2400, 1425}, .in = "fraMerged"},
    {.name = "chkVisible", .kind = kCheckBox, .caption = "Visible levels", .at = {120, 5850, 2400, 285}, .value = "1",
     .toolTip = "Restore visibility of levels if merge deleted"},
    {.name = "cmdDelete", .kind = kCommandButton, .caption = "Delete", .at = {2880, 5805, 1215, 375}, .enabled = false},
};
// clang-format on

constexpr std::int32_t kHelpContents = 0;

std::vector<std::string> Items(const ui::ListBox& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i));
  return items;
}

}  // namespace

// Every control starts from its design value at each opening: nothing is kept.
constinit const DialogueForm dlg_TablesMergeLevels::kForm = {
    "dlg_TablesMergeLevels", "Merging factor levels", kHelpContents, {0, 0, 6960, 6720}, kControls, {}};

void dlg_TablesMergeLevels::WireControls() {
  OnClick("CboFactor", [this] { FillMergeLists(); });
  OnClick("cboMerged", [this] { ShowMergedComponents(); });
  OnClick("cmdSelect", [this] { SelectLevels(); });
  OnDblClick("lstData", [this] { SelectLevels(); });
  OnClick("cmdUnselect", [this] { UnselectTerms(); });
  OnClick("cmdDelete", [this] { DeleteMerged(); });
  // Apply refills the lists whatever its result, after the frame has carried it out.
  OnClick("cmdApply", [this] { FillMergeLists(); });
}

void dlg_TablesMergeLevels::FillLists() {
  auto& factors = Named<ui::ComboBox>("CboFactor");
  factors.Clear();
  if (table_.HasEngine()) {
    for (const std::string& name : MergeableFactors(table_.Engine())) factors.AddItem(name);
  }
  if (factors.ListCount() > 0) factors.SetText(factors.List(0));
  FillMergeLists();
}

void dlg_TablesMergeLevels::FillMergeLists() {
  factor_ = Named<ui::ComboBox>("CboFactor").Text();
  auto& levels = Named<ui::ListBox>("lstData");
  auto& merged = Named<ui::ComboBox>("cboMerged");
  levels.Clear();
  Named<ui::ListBox>("lstTerms").Clear();
  merged.Clear();
  Named<ui::TextBox>("TxtNewName").SetText("");
  const FactorLevelLists lists = table_.HasEngine() ? LevelLists(table_.Engine(), factor_) : FactorLevelLists{};
  for (const std::string& name : lists.original) levels.AddItem(name);
  for (const std::string& name : lists.merged) merged.AddItem(name);
  const bool anyMerged = merged.ListCount() > 0;
  if (anyMerged) merged.SetText(merged.List(0));
  NamedControl("fraMerged").SetVisible(anyMerged);
  NamedControl("cmdDelete").SetEnabled(anyMerged);
  ShowMergedComponents();
}

void dlg_TablesMergeLevels::ShowMergedComponents() {
  auto& components = Named<ui::ListBox>("lstMerged");
  components.Clear();
  if (!table_.HasEngine()) return;
  for (const std::string& name : MergedComponents(table_.Engine(), factor_, Named<ui::ComboBox>("cboMerged").Text())) {
    components.AddItem(name);
  }
}

void dlg_TablesMergeLevels::SelectLevels() {
  auto& levels = Named<ui::ListBox>("lstData");
  auto& terms = Named<ui::ListBox>("lstTerms");
  std::vector<std::string> selected;
  for (int i = 0; i < levels.ListCount(); ++i) {
    if (!levels.Selected(i)) continue;
    selected.push_back(levels.List(i));
    levels.SetSelected(i, false);
  }
  std::vector<std::string> items = Items(terms);
  const std::size_t before = items.size();
  AddToMergeList(items, selected);
  for (std::size_t i = before; i < items.size(); ++i) terms.AddItem(items[i]);
  levels.SetFocus();
}

void dlg_TablesMergeLevels::UnselectTerms() {
  auto& terms = Named<ui::ListBox>("lstTerms");
  for (int i = terms.ListCount() - 1; i >= 0; --i) {
    if (terms.Selected(i)) terms.RemoveItem(i);
  }
  terms.SetFocus();
}

bool dlg_TablesMergeLevels::CarryOut() {
  const std::vector<std::string> terms = Items(Named<ui::ListBox>("lstTerms"));
  if (!table_.HasEngine()) return true;
  const MergeResult merged = ApplyMerge(table_.Engine(), factor_, terms, CurrentValues());
  if (!merged.ok) {
    if (!merged.message.empty()) ShowBox(merged.message, BoxStyle::kInformation);
    return false;
  }
  if (!terms.empty() && !factor_.empty()) LayOutTable();
  return true;
}

void dlg_TablesMergeLevels::DeleteMerged() {
  if (table_.HasEngine() &&
      DeleteMerge(table_.Engine(), factor_, Named<ui::ComboBox>("cboMerged").Text(), CurrentValues())) {
    LayOutTable();
  }
  FillMergeLists();
}

}  // namespace tolvar::dialogues::tables
