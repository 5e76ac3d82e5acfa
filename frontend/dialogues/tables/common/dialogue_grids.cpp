/*
 * Turns raw mouse events on a grid into clicks on cells and drags of rows, and prepares the grids
 * that list factors with their levels. The mouse watcher remembers the cell of a press and decides
 * at the release which handler to call. The factor and level grid is wired once and can be
 * refilled at will, since its level list is looked up at each edit.
 */
#include "frontend/dialogues/tables/common/dialogue_grids.h"

#include <QMouseEvent>
#include <QObject>

#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues::tables {
namespace {

class GridMouseWatcher final : public QObject {
 public:
  // The view is the parent, so Qt deletes the watcher together with it.
  GridMouseWatcher(ui::grid::FlexGridView& view, GridMouseHandlers handlers)
      : QObject(&view), view_(view), handlers_(std::move(handlers)) {}

  // Returns false on every path, so the grid still handles the event itself. With one fixed
  // column, a press at row 2, column 0 released over row 5 calls drag(2, 5), whatever the release
  // column.
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    const QModelIndex at = view_.indexAt(mouse->position().toPoint());
    if (event->type() == QEvent::MouseButtonPress) {
      pressRow_ = at.isValid() ? at.row() : -1;
      pressCol_ = at.isValid() ? at.column() : -1;
      return false;
    }
    const std::int32_t row = pressRow_, col = pressCol_;
    // Cleared before a handler runs, so a release without its own press does nothing.
    pressRow_ = pressCol_ = -1;
    if (row < 0 || !at.isValid()) return false;
    if (at.row() == row && at.column() == col) {
      if (handlers_.click) handlers_.click(row, col);
    } else if (col < view_.Grid().FixedCols() && at.row() != row) {
      if (handlers_.drag) handlers_.drag(row, at.row());
    }
    return false;
  }

 private:
  ui::grid::FlexGridView& view_;
  GridMouseHandlers handlers_;
  std::int32_t pressRow_ = -1, pressCol_ = -1;
};

}  // namespace

void FitColumns(grid::GridModel& grid, std::int32_t col1, std::int32_t col2) {
  constexpr std::int32_t kSpare = 300;  // twips
  grid.AutoSizeColumns(col1, col2);
  for (std::int32_t c = col1; c <= col2; ++c) grid.SetColWidth(c, grid.ColWidth(c) + kSpare);
}

void WireFactorLevelGrid(ui::FlexGrid& grid, std::function<std::string(const std::string& factor)> levels) {
  grid::GridModel& g = grid.Model();
  g.SetTextMatrix(0, 0, "Factor");
  g.SetTextMatrix(0, 1, "Level");
  grid.OnBeforeEdit = [&grid, levels = std::move(levels)](std::int32_t row, std::int32_t col, bool& cancel) {
    grid::GridModel& m = grid.Model();
    // The list belongs to the whole column, so it is set anew for the row's factor before each
    // edit.
    const std::string list = col == 1 ? levels(m.TextMatrix(row, 0)) : "";
    if (list.empty()) cancel = true;
    else m.SetColComboList(1, list);
  };
}

void FillFactorLevelGrid(grid::GridModel& grid, const std::vector<std::pair<std::string, std::string>>& rows) {
  // Keeps only the header; each new row's index is the row count before it is added.
  grid.SetRows(1);
  for (const auto& [factor, level] : rows) {
    const std::int32_t r = grid.Rows();
    grid.SetRows(r + 1);
    grid.SetTextMatrix(r, 0, factor);
    grid.SetTextMatrix(r, 1, level);
  }
  FitColumns(grid, 0, 1);
}

void WatchGridMouse(ui::FlexGrid& grid, GridMouseHandlers handlers) {
  ui::grid::FlexGridView& view = grid.View();
  // The filter sits on the viewport because indexAt expects viewport coordinates.
  view.viewport()->installEventFilter(new GridMouseWatcher(view, std::move(handlers)));
}

}  // namespace tolvar::dialogues::tables
