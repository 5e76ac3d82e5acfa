#pragma once
// The mouse on a grid whose cells or rows a dialogue edits (GridClickEdits, GridDragMoves): a
// press and a release on the same cell is a click on that cell; a press on a row's name (a fixed
// column) released over another row drags that row there. Rows and columns are the grid's, the
// fixed ones counted.

#include <cstdint>
#include <functional>

namespace tolvar::ui {
class FlexGrid;
}

namespace tolvar::dialogues {

// Watches the mouse on the grid's cells for as long as the grid exists; a second call sets the
// handler it names again (a null handler leaves the one set before).
void WatchGridMouse(ui::FlexGrid& grid, std::function<void(std::int32_t row, std::int32_t col)> click,
                    std::function<void(std::int32_t from, std::int32_t to)> drag);

// For tests: what a click on the cell, or a drag of row `from` onto row `to`, hands the grid's
// watcher, also for rows the grid does not show. Nothing without one.
void ClickGridCell(ui::FlexGrid& grid, std::int32_t row, std::int32_t col);
void DragGridRow(ui::FlexGrid& grid, std::int32_t from, std::int32_t to);

}  // namespace tolvar::dialogues
