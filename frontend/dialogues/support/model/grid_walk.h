#pragma once
// Moving in a dialogue's grid with Enter and Tab. Enter goes down a column, and from its last row
// to the first scrollable row of the next column (after the last column, the first column that is
// not fixed); Tab goes along a row, and from its last column to the first scrollable column of
// the next row (after the last row, the first row that is not fixed). Other keys move nothing.
// The frame wires the walk to a grid control (frame/grid_walk_keys.h).

#include <cstdint>

namespace tolvar::dialogues {

// A grid's numbers of rows and columns, of fixed (heading) rows and columns and of frozen ones.
struct GridBounds {
  std::int32_t rows = 0, cols = 0, fixedRows = 0, fixedCols = 0, frozenRows = 0, frozenCols = 0;
};
struct GridCell {
  std::int32_t row = 0, col = 0;
  friend bool operator==(const GridCell&, const GridCell&) = default;
};

inline constexpr int kEnterKey = 13;
inline constexpr int kTabKey = 9;

// Where the key moves the cursor from `at`, before GridCursorCell keeps it inside the grid.
GridCell NextGridCell(const GridBounds& grid, int keyCode, GridCell at);
// The cell the cursor may take: a row above the first becomes row 1, one past the last the last;
// otherwise the column is kept between the first that is not fixed and the last.
GridCell GridCursorCell(const GridBounds& grid, GridCell wanted);

}  // namespace tolvar::dialogues
