/*
 * Turns the collapsed flags of a grid's nodes into hidden flags on its rows. Both functions that
 * change collapsed flags finish with ShowOutlineRows, which works out each row below the fixed
 * ones afresh in one pass. Redraw goes back to its former value, not to true, so a nested call
 * leaves the outer caller's hold in place.
 */
#include "platform/grid/grid_outline.h"

#include <utility>
#include <vector>

namespace tolvar::grid {

std::int32_t OutlineEnd(const GridModel& grid, std::int32_t row) {
  const std::int32_t level = grid.RowOutlineLevel(row);
  std::int32_t end = row + 1;
  if (!grid.IsSubtotal(row)) return end;
  while (end < grid.Rows() && grid.RowOutlineLevel(end) > level) ++end;
  return end;
}

void SetNodeCollapsed(GridModel& grid, std::int32_t row, bool collapsed) {
  grid.SetIsCollapsed(row, collapsed);
  ShowOutlineRows(grid);
}

void ToggleNode(GridModel& grid, std::int32_t row) { SetNodeCollapsed(grid, row, !grid.IsCollapsed(row)); }

void CollapseOutlineTo(GridModel& grid, std::int32_t level) {
  const bool redraw = grid.Redraw();
  grid.SetRedraw(false);
  for (std::int32_t r = grid.FixedRows(); r < grid.Rows(); ++r) {
    if (grid.IsSubtotal(r)) grid.SetIsCollapsed(r, grid.RowOutlineLevel(r) >= level);
  }
  ShowOutlineRows(grid);
  grid.SetRedraw(redraw);
}

void ShowOutlineRows(GridModel& grid) {
  const bool redraw = grid.Redraw();
  grid.SetRedraw(false);
  // The open path of nodes above the current row: (level, collapsed).
  std::vector<std::pair<std::int32_t, bool>> above;
  std::int32_t collapsedAbove = 0;
  for (std::int32_t r = grid.FixedRows(); r < grid.Rows(); ++r) {
    const std::int32_t level = grid.RowOutlineLevel(r);
    // A row ends the open nodes of its own level or deeper. A row of level 1 closes nodes of
    // levels 2 and 1 but not 0, so collapsedAbove counts just the collapsed nodes that hold row r.
    while (!above.empty() && above.back().first >= level) {
      if (above.back().second) --collapsedAbove;
      above.pop_back();
    }
    const bool hidden = collapsedAbove > 0;
    if (grid.RowHidden(r) != hidden) grid.SetRowHidden(r, hidden);
    // The node joins the path after its own flag is set, so collapsing it does not hide the node
    // itself.
    if (grid.IsSubtotal(r)) {
      above.emplace_back(level, grid.IsCollapsed(r));
      if (grid.IsCollapsed(r)) ++collapsedAbove;
    }
  }
  grid.SetRedraw(redraw);
}

}  // namespace tolvar::grid
