#include "frontend/dialogues/tables/sort/dlg_sort_factor.h"

#include "frontend/dialogues/tables/common/dialogue_grids.h"
#include "frontend/dialogues/tables/sort/sort_factor_command.h"
#include "frontend/tables/engine/tables_backend.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues::tables {

ui::FlexGrid& dlg_SortFactor::Grid() const { return Named<ui::FlexGrid>("fg"); }

void dlg_SortFactor::WireControls() {
  ui::FlexGrid& grid = Grid();
  grid::GridModel& g = grid.Model();
  g.SetTextMatrix(0, 0, "Factor");
  g.SetTextMatrix(0, 1, "Level");
  // A level cell offers the levels of its row's factor.
  grid.OnBeforeEdit = [this](std::int32_t row, std::int32_t col, bool& cancel) {
    grid::GridModel& m = Grid().Model();
    const std::string list = col == 1 && window_.HasEngine() ? LevelPickList(window_.Engine(), m.TextMatrix(row, 0)) : "";
    if (list.empty()) cancel = true;
    else m.SetColComboList(1, list);
  };
  OnChange("cboFactor", [this] { FillOtherFactorsGrid(); });
  OnClick("cboFactor", [this] { FillOtherFactorsGrid(); });
}

void dlg_SortFactor::FillLists() {
  auto& factors = Named<ui::ComboBox>("cboFactor");
  factors.Clear();
  if (!window_.HasEngine()) return;
  const TablesBackend& engine = window_.Engine();
  for (const std::string& name : SortableFactors(engine)) factors.AddItem(name);
  // The first factor of the table, shown or hidden.
  if (engine.Factor->Count() > 0) factors.SetText(engine.Factor->Item(1)->Name);
}

void dlg_SortFactor::AfterLoad() {
  window_.SetCancelled(true);  // until OK runs: Cancel, Escape and closing the window all cancel
  FillOtherFactorsGrid();
}

void dlg_SortFactor::FillOtherFactorsGrid() {
  grid::GridModel& g = Grid().Model();
  g.SetRows(1);
  if (!window_.HasEngine()) return;
  for (const auto& [factor, level] : OtherFactorLevels(window_.Engine(), Named<ui::ComboBox>("cboFactor").Text())) {
    const std::int32_t r = g.Rows();
    g.SetRows(r + 1);
    g.SetTextMatrix(r, 0, factor);
    g.SetTextMatrix(r, 1, level);
  }
  FitColumns(g, 0, 1);
}

}  // namespace tolvar::dialogues::tables
