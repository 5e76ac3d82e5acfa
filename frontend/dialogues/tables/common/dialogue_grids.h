#pragma once
// The grids of the table dialogues. The mouse on the grids whose rows the user rearranges
// (factor lists, level order): a press and a release on the same cell is a click on that cell;
// a press on a row's name (the fixed first column) released over another row drags that row
// there. The dialogue decides in its handlers whether a click changes a cell or a drag moves a
// row. And columns sized to their texts with room to spare.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "frontend/dialogues/tables/common/table_window_change.h"  // MoveItem

namespace tolvar::ui {
class FlexGrid;
}
namespace tolvar::grid {
class GridModel;
}

namespace tolvar::dialogues::tables {

struct GridMouseHandlers {
  std::function<void(std::int32_t row, std::int32_t col)> click;
  std::function<void(std::int32_t from, std::int32_t to)> drag;
};

// Watches the mouse on the grid's cells for as long as the grid exists.
void WatchGridMouse(ui::FlexGrid& grid, GridMouseHandlers handlers);

// Columns col1..col2 sized to their texts, each with room to spare for the font the view draws.
void FitColumns(grid::GridModel& grid, std::int32_t col1, std::int32_t col2);

// The grid of the other factors' levels (level sorting, the charts from a table): the header
// "Factor" | "Level", and a Level cell edited only by choosing from the list that `levels` gives
// for its row's factor ("A|B|C"; an empty list edits nothing).
void WireFactorLevelGrid(ui::FlexGrid& grid, std::function<std::string(const std::string& factor)> levels);
// Its rows below the header, (factor, level) each, its columns fitted.
void FillFactorLevelGrid(grid::GridModel& grid, const std::vector<std::pair<std::string, std::string>>& rows);

}  // namespace tolvar::dialogues::tables
