#pragma once
// Enter and Tab walk a dialogue grid's cells as model/grid_walk.h says, also out of an open cell
// editor, whose text goes into its cell first (a text the grid refuses keeps the editor open and
// the cursor where it is). The cell walked to becomes the grid's current cell and, in a grid on
// screen, comes into view.
//
//   WalkCellsWithEnterAndTab(Named<ui::FlexGrid>("fg"));
//   WalkCellsWithEnterAndTab(grid, {.otherKeys = [this](ui::KeyArgs& key) { ... }, .columnsFit = true});

#include <functional>

namespace tolvar::ui {
class FlexGrid;
struct KeyArgs;
}  // namespace tolvar::ui

namespace tolvar::dialogues {

struct GridWalkKeys {
  // The keys the walk leaves (every other key, and Enter or Tab with Shift or Ctrl) while no
  // editor is open; it sets KeyCode 0 for a key it takes.
  std::function<void(ui::KeyArgs&)> otherKeys;
  // The grid's columns all fit side by side: it never scrolls sideways.
  bool columnsFit = false;
};

// Sets the grid's OnKeyDown and OnKeyDownEdit.
void WalkCellsWithEnterAndTab(ui::FlexGrid& grid, GridWalkKeys keys = {});

}  // namespace tolvar::dialogues
