// The grids a window's dialogue edits with the mouse (model/window_rules.h): the grid's fill shown,
// a click or a drag as a pure edit of the grid's values, a cell's pick list from the window per
// row, the picks a grid keeps while the dialogue is open; and a button that changes the window at
// once.

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include <QMouseEvent>
#include <QObject>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/frame/grid_mouse.h"
#include "frontend/dialogues/support/model/window_rules.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues {
namespace {

// The helper objects are children of the grid's view and are found again by these names, so the
// state of a grid lives and dies with its view.
constexpr const char* kMouseWatcherName = "gridMouseWatcher";
constexpr const char* kPicksName = "gridPicks";

// Turns a left press and the release after it into a click on a cell or a drag between rows. The
// press only stores its cell; the release decides. The filter returns false throughout, so the
// view still handles the mouse itself.
class GridMouseWatcher final : public QObject {
 public:
  explicit GridMouseWatcher(ui::grid::FlexGridView& view) : QObject(&view), view_(view) {
    setObjectName(kMouseWatcherName);
    // An item view gets its mouse events on the viewport, and indexAt expects viewport
    // coordinates, so the filter sits there and not on the view.
    view.viewport()->installEventFilter(this);
  }

  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    const QModelIndex at = view_.indexAt(mouse->position().toPoint());
    if (event->type() == QEvent::MouseButtonPress) {
      // A press outside the cells stores -1, which makes the release that follows count for
      // nothing.
      pressRow_ = at.isValid() ? at.row() : -1;
      pressCol_ = at.isValid() ? at.column() : -1;
      return false;
    }
    const std::int32_t row = pressRow_, col = pressCol_;
    // Cleared before the checks, so a release uses up its press whatever comes of it.
    pressRow_ = pressCol_ = -1;
    if (row < 0 || !at.isValid()) return false;
    if (at.row() == row && at.column() == col) Click(row, col);
    else if (col < view_.Grid().FixedCols() && at.row() != row) Drag(row, at.row());
    return false;
  }

  void Click(std::int32_t row, std::int32_t col) const {
    if (click) click(row, col);
  }
  void Drag(std::int32_t from, std::int32_t to) const {
    if (drag) drag(from, to);
  }

  std::function<void(std::int32_t, std::int32_t)> click;
  std::function<void(std::int32_t, std::int32_t)> drag;

 private:
  ui::grid::FlexGridView& view_;
  std::int32_t pressRow_ = -1, pressCol_ = -1;
};

GridMouseWatcher* WatcherOf(ui::FlexGrid& grid) {
  return dynamic_cast<GridMouseWatcher*>(
      grid.View().findChild<QObject*>(kMouseWatcherName, Qt::FindDirectChildrenOnly));
}

// The (name, value) rows a grid keeps while its dialogue is open (KeepsGridPicks).
class GridPicks final : public QObject {
 public:
  explicit GridPicks(QObject& owner) : QObject(&owner) { setObjectName(kPicksName); }
  std::map<std::string, std::string, std::less<>> picks;
};

GridPicks* PicksOf(ui::FlexGrid& grid) {
  return dynamic_cast<GridPicks*>(grid.View().findChild<QObject*>(kPicksName, Qt::FindDirectChildrenOnly));
}

// Columns col1..col2 sized to their texts, each with room to spare for the font the view draws.
void FitColumns(grid::GridModel& grid, std::int32_t col1, std::int32_t col2) {
  constexpr std::int32_t kSpare = 300;  // twips
  grid.AutoSizeColumns(col1, col2);
  for (std::int32_t c = col1; c <= col2; ++c) grid.SetColWidth(c, grid.ColWidth(c) + kSpare);
}

}  // namespace

// A grid has one watcher, made at the first call. An empty handler leaves the one already set, so
// a click rule and a drag rule can share a grid; a second handler of the same kind replaces the
// first.
void WatchGridMouse(ui::FlexGrid& grid, std::function<void(std::int32_t row, std::int32_t col)> click,
                    std::function<void(std::int32_t from, std::int32_t to)> drag) {
  GridMouseWatcher* watcher = WatcherOf(grid);
  if (!watcher) watcher = new GridMouseWatcher(grid.View());
  if (click) watcher->click = std::move(click);
  if (drag) watcher->drag = std::move(drag);
}

// Runs the click handler without a mouse event; a grid that is not watched ignores the call.
void ClickGridCell(ui::FlexGrid& grid, std::int32_t row, std::int32_t col) {
  if (const GridMouseWatcher* watcher = WatcherOf(grid)) watcher->Click(row, col);
}

void DragGridRow(ui::FlexGrid& grid, std::int32_t from, std::int32_t to) {
  if (const GridMouseWatcher* watcher = WatcherOf(grid)) watcher->Drag(from, to);
}

// Rows in `fill` count from 0 below the fixed rows, so with one fixed row, fill row 2 is grid row
// 3. Most entries that fall outside the grid are skipped, which lets a fill name more columns than
// the grid has.
void Dialogue::ShowGridFill(std::string_view name, const GridFill& fill) {
  grid::GridModel& grid = Named<ui::FlexGrid>(name).Model();
  grid.SetRedraw(false);
  const std::int32_t fixed = grid.FixedRows();
  const auto count = static_cast<std::int32_t>(fill.rows.size());
  grid.SetRows(fixed);  // the rows afresh: shown, in the grid's own font and colours
  grid.SetRows(fixed + count);
  const auto inRows = [&](std::int32_t row, std::int32_t col) { return row >= 0 && row < count && col >= 0 && col < grid.Cols(); };
  for (std::size_t c = 0; c < fill.heading.size() && static_cast<std::int32_t>(c) < grid.Cols(); ++c)
    if (grid.Rows() > 0) grid.SetTextMatrix(0, static_cast<std::int32_t>(c), fill.heading[c]);
  for (std::int32_t i = 0; i < count; ++i) {
    const std::vector<std::string>& cells = fill.rows[static_cast<std::size_t>(i)];
    for (std::size_t c = 0; c < cells.size() && static_cast<std::int32_t>(c) < grid.Cols(); ++c)
      grid.SetTextMatrix(fixed + i, static_cast<std::int32_t>(c), cells[c]);
    // `rowData` may be shorter than `rows`; the rows past its end get no data set here.
    if (static_cast<std::size_t>(i) < fill.rowData.size()) grid.SetRowData(fixed + i, fill.rowData[static_cast<std::size_t>(i)]);
  }
  for (const std::int32_t row : fill.hiddenRows)
    if (inRows(row, 0)) grid.SetRowHidden(fixed + row, true);
  for (const auto& [col, hidden] : fill.hiddenColumns)
    if (col >= 0 && col < grid.Cols()) grid.SetColHidden(col, hidden);
  for (const auto& [row, col] : fill.boldCells)
    if (inRows(row, col)) grid.SetCell(grid::CellProperty::FontBold, fixed + row, col, true);
  for (const GridFill::CellColour& cell : fill.backColours)
    if (inRows(cell.row, cell.col)) grid.SetCell(grid::CellProperty::BackColor, fixed + cell.row, cell.col, static_cast<double>(cell.colour));
  for (const auto& [col, list] : fill.pickLists)
    if (col >= 0 && col < grid.Cols()) grid.SetColComboList(col, list);
  if (fill.selectionOff) grid.SetAllowSelection(false);
  // The last column is held to the grid's own: a range of 0 to 99 on four columns fits columns 0
  // to 3.
  if (fill.fitColumns) FitColumns(grid, fill.fitColumns->first, std::min(fill.fitColumns->second, grid.Cols() - 1));
  // Unlike the other entries, the selection is given in grid rows, fixed rows included, so nothing
  // is added to it.
  if (fill.select && fill.select->first < grid.Rows())
    grid.Select(fill.select->first, fill.select->second, fill.select->first, fill.select->second);
  grid.SetRedraw(true);
}

// Adds the grid's present picks (name in column 0, value in column 1) to those kept, then writes
// the whole collection into `values` in name order. FillGridFromWindow calls this before the rows
// are replaced, so picks outlive a refill. Without a WireGridPicksKept rule the values come back
// unchanged.
ControlValues Dialogue::WithGridPicks(ControlValues values, std::string_view name) const {
  auto& grid = Named<ui::FlexGrid>(name);
  GridPicks* kept = PicksOf(grid);
  if (!kept) return values;
  const grid::GridModel& model = grid.Model();
  // A blank value does not erase an earlier pick: with A = 1 kept and the grid showing A blank and
  // B = 2, the result is A = 1 and B = 2.
  for (std::int32_t r = model.FixedRows(); r < model.Rows(); ++r)
    if (model.Cols() > 1 && !model.TextMatrix(r, 1).empty()) kept->picks[model.TextMatrix(r, 0)] = model.TextMatrix(r, 1);
  const std::string key = GridPicksKey(name);
  values.SetRows(key, static_cast<std::int32_t>(kept->picks.size()));
  std::int32_t r = 0;
  for (const auto& [pickName, value] : kept->picks) {
    values.SetCell(key, r, 0, pickName);
    values.SetCell(key, r++, 1, value);
  }
  return values;
}

void Dialogue::WireGridPicksKept(const FormRule& rule) {
  ui::FlexGrid& grid = Named<ui::FlexGrid>(rule.target);
  GridPicks* kept = PicksOf(grid);
  if (!kept) kept = new GridPicks(grid.View());
  kept->picks.clear();  // each opening starts with nothing kept
}

// The two numbers are row and column for a click, but the first and last row for a drag. An edit
// that returns nothing leaves the grid as it is.
void Dialogue::WireGridMouseEdit(const FormRule& rule) {
  const GridMouseEdit edit = HostFunction<GridMouseEdit>(rule.hostData);
  const auto handler = [this, target = rule.target, edit](std::int32_t a, std::int32_t b) {
    const std::optional<GridFill> fill = WithInputs(CurrentValues(), [&](const CommandInputs& in) { return edit(in, a, b); });
    if (fill) ShowGridFill(target, *fill);
  };
  ui::FlexGrid& grid = Named<ui::FlexGrid>(rule.target);
  if (rule.hostRule == kGridClickEdits) WatchGridMouse(grid, handler, nullptr);
  else WatchGridMouse(grid, nullptr, handler);
}

// The rule's data is held by reference, so it must outlive the grid's handler.
void Dialogue::WireCellPicks(const FormRule& rule) {
  const CellPicksOf& of = *static_cast<const CellPicksOf*>(rule.hostData);
  ui::FlexGrid& grid = Named<ui::FlexGrid>(rule.target);
  // A pick list belongs to a column, while the choices here depend on the row, so the column's
  // list is set anew before each edit. Another column, or a row without choices, cancels the edit.
  grid.OnBeforeEdit = [this, &grid, &of](std::int32_t row, std::int32_t col, bool& cancel) {
    const std::string list =
        col == of.col ? WithInputs(CurrentValues(), [&](const CommandInputs& in) { return of.picks(in, row); }) : std::string();
    if (list.empty()) cancel = true;
    else grid.Model().SetColComboList(col, list);
  };
}

void Dialogue::WireWindowChangeOnClick(const FormRule& rule) {
  const WindowChangeFunction change = HostFunction<WindowChangeFunction>(rule.hostData);
  OnClick(rule.button, [this, change, then = rule.target] {
    const CommandOutcome outcome = WithInputs(CurrentValues(), change);
    if (outcome.Refused() || outcome.change) Send(outcome);
    // Sending can end with the dialogue closed, so this is asked after Send and before a control
    // is touched. The follow-up click does not depend on the outcome.
    if (!IsLoaded()) return;
    if (!then.empty()) NamedControl(then).RaiseClick();
  });
}

}  // namespace tolvar::dialogues
