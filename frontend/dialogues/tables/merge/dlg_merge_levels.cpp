#include "frontend/dialogues/tables/merge/dlg_merge_levels.h"

#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/tables/common/table_window_change.h"
#include "frontend/dialogues/tables/merge/merge_levels_command.h"
#include "frontend/tables/engine/tables_backend.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::tables {

void dlg_TablesMergeLevels::WireControls() {
  OnClick("CboFactor", [this] { FillMergeLists(); });
  // A factor typed into the box: the lists follow it, so OK merges what they show.
  OnChange("CboFactor", [this] {
    if (Named<ui::ComboBox>("CboFactor").Text() != factor_) FillMergeLists();
  });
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
  if (window_.HasEngine()) {
    for (const std::string& name : MergeableFactors(window_.Engine())) factors.AddItem(name);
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
  const FactorLevelLists lists = window_.HasEngine() ? LevelLists(window_.Engine(), factor_) : FactorLevelLists{};
  for (const std::string& name : lists.original) levels.AddItem(name);
  for (const std::string& name : lists.merged) merged.AddItem(name);
  if (merged.ListCount() > 0) merged.SetText(merged.List(0));
  ShowMergedComponents();
}

void dlg_TablesMergeLevels::ShowMergedComponents() {
  auto& components = Named<ui::ListBox>("lstMerged");
  components.Clear();
  if (!window_.HasEngine()) return;
  for (const std::string& name : MergedComponents(window_.Engine(), factor_, Named<ui::ComboBox>("cboMerged").Text())) {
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
  std::vector<std::string> items = GetListItems(terms);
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

void dlg_TablesMergeLevels::DeleteMerged() {
  if (window_.HasEngine() &&
      DeleteMerge(window_.Engine(), factor_, Named<ui::ComboBox>("cboMerged").Text(), CurrentValues())) {
    LayOutTable(window_);
  }
  FillMergeLists();
}

}  // namespace tolvar::dialogues::tables
