/*
 * Drives the level grid of the dialogue from the factor box and the mouse. Choosing a factor reads
 * its levels from the engine into levels_; clicks and drags edit that copy, and ShowLevels then
 * rebuilds the grid from it. The engine is only read here, so edits stay in the form.
 */
#include "frontend/dialogues/tables/level_order/dlg_level_order.h"

#include "frontend/dialogues/tables/common/dialogue_grids.h"
#include "frontend/tables/engine/tables_backend.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues::tables {
namespace {

std::string_view TruthText(bool value) { return value ? "True" : "False"; }

}  // namespace

ui::FlexGrid& dlg_TablesLevelOrder::Grid() const { return Named<ui::FlexGrid>("fg"); }

void dlg_TablesLevelOrder::WireControls() {
  WatchGridMouse(Grid(), {[this](std::int32_t row, std::int32_t col) { ClickCell(row, col); },
                          [this](std::int32_t from, std::int32_t to) { DragRow(from, to); }});
  OnClick("CboFactor", [this] { FillLevelGrid(); });
}

void dlg_TablesLevelOrder::AfterLoad() {
  // The grid of the factor the box names, afresh at each opening.
  factor_.clear();
  Grid().Model().SetAllowSelection(false);
  FillLevelGrid();
}

void dlg_TablesLevelOrder::FillLevelGrid() {
  const std::string chosen = Named<ui::ComboBox>("CboFactor").Text();
  // Choosing the shown factor again stops here, which keeps edits not yet applied; AfterLoad
  // empties factor_ to get past this test.
  if (chosen == factor_) return;
  factor_ = chosen;
  levels_ = window_.HasEngine() && !factor_.empty() ? LevelGridOf(window_.Engine(), factor_) : LevelGrid{};
  ShowLevels();
}

void dlg_TablesLevelOrder::ShowLevels() {
  grid::GridModel& g = Grid().Model();
  g.SetRedraw(false);
  // Cuts the grid back to its header row; the loop then adds a row for each level, the margin
  // included.
  g.SetRows(1);
  // The corner is more than a title: LevelOrderCommand reads from it which factor to store.
  g.SetTextMatrix(0, 0, factor_);
  for (const LevelOrderRow& level : levels_.rows) {
    const std::int32_t r = g.Rows();
    g.SetRows(r + 1);
    g.SetTextMatrix(r, 0, level.name);
    g.SetTextMatrix(r, 1, TruthText(level.excluded));
    g.SetTextMatrix(r, 2, TruthText(level.visible));
    g.SetRowData(r, level.data);
    g.SetRowHidden(r, level.hidden);
  }
  g.SetColHidden(1, !levels_.excludeShown);
  FitColumns(g, 0, 2);
  g.SetRedraw(true);
}

void dlg_TablesLevelOrder::ClickCell(std::int32_t row, std::int32_t col) {
  // Row 0 is the header, so grid row 3 edits levels_.rows[2].
  if (row < 1 || static_cast<std::size_t>(row) > levels_.rows.size()) return;
  ClickLevelCell(levels_, static_cast<std::size_t>(row - 1), col);
  ShowLevels();
}

void dlg_TablesLevelOrder::DragRow(std::int32_t from, std::int32_t to) {
  if (from < 1 || to < 1 || !window_.HasEngine()) return;
  const auto a = static_cast<std::size_t>(from - 1), b = static_cast<std::size_t>(to - 1);
  if (!LevelMoveAllowed(levels_, a, b, window_.Engine().MarginName)) return;
  MoveItem(levels_.rows, a, b);
  ShowLevels();
}

}  // namespace tolvar::dialogues::tables
