/*
 * Works out where Enter and Tab move a grid's cursor, then corrects the wanted cell; both
 * functions are pure and count rows and columns from 0.
 */
#include "frontend/dialogues/support/model/grid_walk.h"

#include <algorithm>

namespace tolvar::dialogues {

GridCell NextGridCell(const GridBounds& grid, int keyCode, GridCell at) {
  const std::int32_t lastRow = grid.rows - 1;
  const std::int32_t lastCol = grid.cols - 1;
  if (keyCode == kEnterKey) {
    if (at.row != lastRow) return {at.row + 1, at.col};
    // With 10 rows, 1 fixed and 2 frozen, Enter at row 9, column 2 gives row 3, column 3.
    return {grid.fixedRows + grid.frozenRows, at.col == lastCol ? grid.fixedCols : at.col + 1};
  }
  if (keyCode == kTabKey) {
    if (at.col != lastCol) return {at.row, at.col + 1};
    return {at.row == lastRow ? grid.fixedRows : at.row + 1, grid.fixedCols + grid.frozenCols};
  }
  return at;
}

GridCell GridCursorCell(const GridBounds& grid, GridCell wanted) {
  if (wanted.row <= 0) return {1, wanted.col};
  if (wanted.row > grid.rows - 1) return {grid.rows - 1, wanted.col};
  // The inner max keeps the upper bound from falling below the lower one when every column is
  // fixed; std::clamp is undefined for reversed bounds.
  return {wanted.row, std::clamp(wanted.col, grid.fixedCols, std::max(grid.fixedCols, grid.cols - 1))};
}

}  // namespace tolvar::dialogues
