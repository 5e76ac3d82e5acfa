// Moving the cursor with the keyboard as on a data-entry sheet: Enter goes down a column and on
// to the next, Tab along a row, Ctrl+Home to the first value, Ctrl+End to the last value.

#include <algorithm>

#include "frontend/worksheet/model/worksheet_window_model.h"

namespace tolvar::worksheet {
namespace {

// KeyDown codes and shift bits.
constexpr int kKeyTab = 9;
constexpr int kKeyReturn = 13;
constexpr int kKeyEscape = 27;
constexpr int kKeyPageUp = 33;
constexpr int kKeyPageDown = 34;
constexpr int kKeyEnd = 35;
constexpr int kKeyHome = 36;
constexpr int kKeyUp = 38;
constexpr int kKeyDown = 40;
// The bits combine, so a shift argument of 3 means Shift together with Ctrl.
constexpr int kShift = 1;
constexpr int kCtrl = 2;
constexpr int kAlt = 4;

}  // namespace

// Works out where a key would take the cursor and changes nothing itself. An empty result means
// the key is not a cursor move here. The target may lie outside the grid, because MoveCursorTo
// brings it back into range.
std::optional<WorksheetWindowModel::CursorMove> WorksheetWindowModel::NavigationMove(int grid, int keyCode, int shift,
                                                                                    bool editing) const {
  if (grid < 0 || grid >= kGridCount) return std::nullopt;
  const grid::GridModel& g = Grid(grid);
  const bool withShift = (shift & kShift) != 0;
  const bool ctrl = (shift & kCtrl) != 0;
  const bool alt = (shift & kAlt) != 0;
  const std::int32_t firstRow = g.FixedRows() + g.FrozenRows();
  const std::int32_t firstCol = g.FixedCols();
  const std::int32_t lastRow = g.Rows() - 1;
  const std::int32_t lastCol = g.Cols() - 1;
  CursorMove move;
  // With Shift held, keys move the selection's other corner; in the editor, the cursor cell.
  move.row = withShift && !editing ? g.RowSel() : g.Row();
  move.col = withShift && !editing ? g.ColSel() : g.Col();
  move.extend = withShift && !editing;
  // With the editor open the vertical keys leave the cell by one row, page keys included. Alt
  // skips this block, so Alt+Home still reaches the second switch.
  if (editing && !alt) {
    switch (keyCode) {
      case kKeyUp:
      case kKeyPageUp: --move.row; move.extend = false; return move;
      case kKeyDown:
      case kKeyPageDown: ++move.row; move.extend = false; return move;
      case kKeyEscape: ++move.row; move.extend = false; move.dropEdit = true; return move;
      default: break;
    }
  }
  switch (keyCode) {
    case kKeyHome:
      if (ctrl) {
        move.row = firstRow;
        move.col = firstCol;
      } else if (alt) {
        // Alt+Home starts the next row at its first column; from the last row it wraps to the top.
        move.row = g.Row() >= lastRow ? firstRow : g.Row() + 1;
        move.col = firstCol;
      } else {
        return std::nullopt;
      }
      return move;
    case kKeyEnd: {
      if (!ctrl || grid != kColumnsGrid) return std::nullopt;
      // Searches backwards for the last column that holds values. With 5 values in column 3 and
      // none after it, the target is column 3, row firstRow + 4. If every column is empty, the
      // cursor stays where it is.
      for (std::size_t n = ws_.columns.size(); n > 0; --n) {
        const auto used = static_cast<std::int32_t>(ws_.columns[n - 1].values.size());
        if (used >= 1) {
          move.col = static_cast<std::int32_t>(n);
          move.row = firstRow + used - 1;
          break;
        }
      }
      return move;
    }
    case kKeyReturn:
      move.extend = false;
      if (withShift) {
        // Shift+Enter walks the Enter path backwards: from the first row it goes to the last row
        // of the previous column, and from the first column round to the last.
        if (move.row > firstRow) {
          --move.row;
        } else {
          move.row = lastRow;
          move.col = move.col > firstCol ? move.col - 1 : lastCol;
        }
      } else if (move.row >= lastRow || ctrl) {
        move.row = firstRow;
        move.col = move.col < lastCol ? move.col + 1 : firstCol;
      } else {
        ++move.row;
      }
      return move;
    case kKeyTab:
      if (ctrl) return std::nullopt;  // Ctrl+Tab belongs to the window frame
      move.extend = false;
      if (withShift) {
        if (move.col > firstCol) {
          --move.col;
        } else {
          move.col = lastCol;
          move.row = move.row > g.FixedRows() ? move.row - 1 : lastRow;
        }
      } else if (move.col < lastCol) {
        ++move.col;
      }
      return move;
    default:
      return std::nullopt;
  }
}

void WorksheetWindowModel::MoveCursorTo(int grid, const CursorMove& move) {
  if (grid < 0 || grid >= kGridCount) return;
  grid::GridModel& g = Grid(grid);
  // Without a data row or column the clamps below would get a lower bound above the upper one,
  // which std::clamp does not allow.
  if (g.Rows() <= 1 || g.Cols() <= g.FixedCols()) return;
  const std::int32_t row = std::clamp(move.row, 1, g.Rows() - 1);
  const std::int32_t col = std::clamp(move.col, g.FixedCols(), g.Cols() - 1);
  if (move.extend) {
    // Extending keeps the anchor at Row and Col and moves the far corner. Select is called just
    // when something changes.
    if (g.RowSel() != row || g.ColSel() != col) g.Select(g.Row(), g.Col(), row, col);
  } else if (g.Row() != row || g.Col() != col) {
    g.Select(row, col, row, col);
  }
}

}  // namespace tolvar::worksheet
