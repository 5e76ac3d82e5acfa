/*
 * Keeps the grid of other factors in step with the factor chosen in cboFactor. WireControls
 * connects the events, AfterLoad does the first fill, and both go through FillOtherFactorsGrid,
 * which reads the combo's current text.
 */
#include "frontend/dialogues/tables/sort/dlg_sort_factor.h"

#include "frontend/dialogues/tables/common/dialogue_grids.h"
#include "frontend/dialogues/tables/sort/sort_factor_command.h"
#include "frontend/tables/engine/tables_backend.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues::tables {

ui::FlexGrid& dlg_SortFactor::Grid() const { return Named<ui::FlexGrid>("fg"); }

void dlg_SortFactor::WireControls() {
  // A level cell offers the levels of its row's factor.
  WireFactorLevelGrid(Grid(), [this](const std::string& factor) {
    // Called with the factor of the row being edited; without an engine the pick list is empty.
    return window_.HasEngine() ? LevelPickList(window_.Engine(), factor) : std::string();
  });
  // Either event refills the whole grid from the engine.
  OnChange("cboFactor", [this] { FillOtherFactorsGrid(); });
  OnClick("cboFactor", [this] { FillOtherFactorsGrid(); });
}

void dlg_SortFactor::AfterLoad() {
  window_.SetCancelled(true);  // until OK runs: Cancel, Escape and closing the window all cancel
  FillOtherFactorsGrid();
}

void dlg_SortFactor::FillOtherFactorsGrid() {
  // Without an engine an empty list is passed, so the grid gets no factor rows.
  FillFactorLevelGrid(Grid().Model(), window_.HasEngine() ? OtherFactorLevels(window_.Engine(), Named<ui::ComboBox>("cboFactor").Text())
                                                           : std::vector<std::pair<std::string, std::string>>{});
}

}  // namespace tolvar::dialogues::tables
