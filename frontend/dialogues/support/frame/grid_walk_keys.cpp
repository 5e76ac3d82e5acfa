/*
 * Installs two key handlers on a grid, one for when no cell editor is open and one for when one
 * is. Both test the key with Walks and move the current cell with Step, which leaves the grid
 * alone when the next cell is the present one.
 */
#include "frontend/dialogues/support/frame/grid_walk_keys.h"

#include <memory>
#include <utility>

#include <QWidget>

#include "frontend/dialogues/support/model/grid_walk.h"
#include "platform/ui/control.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues {
namespace {

bool Walks(const ui::KeyArgs& key) {
  return key.Shift == 0 && (key.KeyCode == ui::kKeyReturn || key.KeyCode == ui::kKeyTab);
}

void Step(ui::FlexGrid& grid, int keyCode, bool columnsFit) {
  grid::GridModel& model = grid.Model();
  if (model.Rows() <= model.FixedRows()) return;  // headings only: no cell to walk to
  const GridBounds bounds{model.Rows(),      model.Cols(),       model.FixedRows(),
                          model.FixedCols(), model.FrozenRows(), model.FrozenCols()};
  const GridCell at{model.Row(), model.Col()};
  const GridCell next = GridCursorCell(bounds, NextGridCell(bounds, keyCode, at));
  if (next == at) return;
  model.Select(next.row, next.col, next.row, next.col);
  // Only a grid on screen knows what it shows; one that is not yet shown scrolls when it shows.
  if (grid.Widget() && grid.Widget()->isVisible()) grid.ShowCell(next.row, next.col);
  // Has to follow ShowCell, which may have scrolled the grid sideways to reach the cell.
  if (columnsFit) model.SetLeftCol(0);
}

}  // namespace

void WalkCellsWithEnterAndTab(ui::FlexGrid& grid, GridWalkKeys keys) {
  // Shared, because the handler stored in the grid outlives this call and needs the settings at
  // each key.
  const auto walk = std::make_shared<const GridWalkKeys>(std::move(keys));
  grid.OnKeyDown = [&grid, walk](ui::KeyArgs& key) {
    if (!Walks(key)) {
      if (walk->otherKeys) walk->otherKeys(key);
      return;
    }
    Step(grid, key.KeyCode, walk->columnsFit);
    // Marks the key as taken; it comes after Step, which still needs the code.
    key.KeyCode = 0;
  };
  grid.OnKeyDownEdit = [&grid, walk](std::int32_t, std::int32_t, ui::KeyArgs& key) {
    if (!Walks(key)) return;
    // Step runs only once the text is accepted, but the key is taken either way.
    if (grid.FinishEditing(true)) Step(grid, key.KeyCode, walk->columnsFit);
    key.KeyCode = 0;
  };
}

}  // namespace tolvar::dialogues
