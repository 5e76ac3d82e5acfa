#pragma once
// A grid's rows as an outline tree: a node row (IsSubtotal) holds the rows after it whose
// outline level is deeper than its own, up to the next row of its level or shallower.
// Collapsing a node hides those rows; opening it shows them again, except the rows below a
// node that stays collapsed inside it. Only rows below the fixed ones take part.

#include <cstdint>

#include "platform/grid/grid_model.h"

namespace tolvar::grid {

// The first row after the rows that node `row` holds (row + 1 for a row that holds none).
std::int32_t OutlineEnd(const GridModel& grid, std::int32_t row);

// Collapses or opens one node and hides or shows the rows below it accordingly.
void SetNodeCollapsed(GridModel& grid, std::int32_t row, bool collapsed);
void ToggleNode(GridModel& grid, std::int32_t row);

// Shows the outline down to `level`: nodes of that level or deeper are collapsed, shallower
// ones opened, so that only rows of outline level `level` or less show.
void CollapseOutlineTo(GridModel& grid, std::int32_t level);

// Hides exactly the rows that lie below a collapsed node.
void ShowOutlineRows(GridModel& grid);

}  // namespace tolvar::grid
