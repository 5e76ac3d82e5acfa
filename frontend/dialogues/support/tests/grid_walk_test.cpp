// Enter and Tab around a dialogue's grid: down a column and on to the next, along a row and on to
// the next, back to the first cell after the last, past frozen rows and columns, and the cursor
// kept inside the grid.

#include <gtest/gtest.h>

#include <tuple>

#include "frontend/dialogues/support/model/grid_walk.h"

namespace tolvar::dialogues {
namespace {

TEST(GridWalk, EnterGoesDownAndTabRightWrappingAtTheGridsEnd) {
  const GridBounds headed{.rows = 4, .cols = 4, .fixedRows = 1, .fixedCols = 1};  // a heading row and column
  const GridBounds open{.rows = 21, .cols = 3, .fixedRows = 1};                   // a heading row only
  const std::tuple<GridBounds, int, GridCell, GridCell> kCases[] = {
      {headed, kEnterKey, {1, 1}, {2, 1}},
      {headed, kEnterKey, {3, 1}, {1, 2}},  // the last row: to the top of the next column
      {headed, kEnterKey, {3, 3}, {1, 1}},  // the last cell: back to the first, never the heading column
      {headed, kTabKey, {1, 1}, {1, 2}},
      {headed, kTabKey, {2, 3}, {3, 1}},  // the last column: to the start of the next row
      {headed, kTabKey, {3, 3}, {1, 1}},
      {headed, 65, {2, 2}, {2, 2}},  // other keys move nothing
      {open, kEnterKey, {1, 0}, {2, 0}},
      {open, kEnterKey, {20, 0}, {1, 1}},
      {open, kEnterKey, {20, 2}, {1, 0}},
      {open, kTabKey, {1, 2}, {2, 0}},
      {open, kTabKey, {20, 2}, {1, 0}},
      {open, kEnterKey, {0, 1}, {1, 1}},  // from the heading
  };
  for (const auto& [grid, key, from, to] : kCases) {
    const GridCell next = GridCursorCell(grid, NextGridCell(grid, key, from));
    EXPECT_EQ(next, to) << key << " from " << from.row << "," << from.col << " with " << grid.fixedCols << " fixed";
  }
  // Frozen rows and columns are skipped when wrapping.
  const GridBounds frozen{.rows = 5, .cols = 5, .fixedRows = 1, .fixedCols = 1, .frozenRows = 1, .frozenCols = 1};
  EXPECT_EQ(NextGridCell(frozen, kEnterKey, {4, 2}), (GridCell{2, 3}));
  EXPECT_EQ(NextGridCell(frozen, kTabKey, {2, 4}), (GridCell{3, 2}));
  // The cursor stays inside the grid.
  EXPECT_EQ(GridCursorCell(headed, {0, 2}), (GridCell{1, 2}));
  EXPECT_EQ(GridCursorCell(headed, {9, 2}), (GridCell{3, 2}));
  EXPECT_EQ(GridCursorCell(headed, {2, 0}), (GridCell{2, 1}));
  EXPECT_EQ(GridCursorCell(headed, {2, 7}), (GridCell{2, 3}));
}

}  // namespace
}  // namespace tolvar::dialogues
