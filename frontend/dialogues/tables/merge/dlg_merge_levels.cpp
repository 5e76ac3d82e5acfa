/*
 * Moves level names between the two list boxes and deletes a merged level directly in the window's
 * engine. Selecting and unselecting touch only the lists, while DeleteMerged changes the engine,
 * lays the table out again and then raises a click on CboFactor to refresh the dependent lists.
 */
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
  OnClick("cmdSelect", [this] { SelectLevels(); });
  OnDblClick("lstData", [this] { SelectLevels(); });
  OnClick("cmdUnselect", [this] { UnselectTerms(); });
  OnClick("cmdDelete", [this] { DeleteMerged(); });
}

void dlg_TablesMergeLevels::SelectLevels() {
  auto& levels = Named<ui::ListBox>("lstData");
  auto& terms = Named<ui::ListBox>("lstTerms");
  std::vector<std::string> selected;
  for (int i = 0; i < levels.ListCount(); ++i) {
    if (!levels.Selected(i)) continue;
    selected.push_back(levels.List(i));
    // The selection is cleared as it is read, so the next click starts with nothing chosen.
    levels.SetSelected(i, false);
  }
  std::vector<std::string> items = GetListItems(terms);
  const std::size_t before = items.size();
  AddToMergeList(items, selected);
  // AddToMergeList only appends, so the entries from the old size onwards are the new ones. With
  // "a" listed and "a" and "b" selected, only "b" is added to the box.
  for (std::size_t i = before; i < items.size(); ++i) terms.AddItem(items[i]);
  levels.SetFocus();
}

void dlg_TablesMergeLevels::UnselectTerms() {
  auto& terms = Named<ui::ListBox>("lstTerms");
  // Runs from the end because removing an entry shifts those after it; going upwards would skip
  // the one that moved into the gap.
  for (int i = terms.ListCount() - 1; i >= 0; --i) {
    if (terms.Selected(i)) terms.RemoveItem(i);
  }
  terms.SetFocus();
}

void dlg_TablesMergeLevels::DeleteMerged() {
  const ControlValues values = CurrentValues();
  // The table is laid out again only when DeleteMerge removed something; the click below is raised
  // either way.
  if (window_.HasEngine() && DeleteMerge(window_.Engine(), values.Text("CboFactor"), values.Text("cboMerged"), values))
    LayOutTable(window_);
  // The lists follow the factor again, as the form's rules fill them.
  NamedControl("CboFactor").RaiseClick();
}

}  // namespace tolvar::dialogues::tables
