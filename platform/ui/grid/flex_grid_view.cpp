/*
 * Draws a grid model in a Qt item view and turns mouse and keyboard input into changes of that
 * model. Cursor, selection and scroll position live in the model: input handlers write them there,
 * and GridChanged answers the model's notices by moving the scroll bars and the editor, raising
 * onEnterCell and repainting. Qt's own selection, cursor movement and editing are switched off. At
 * most one editor is open at a time, a line edit or a combo box, opened by EditCell and ended by
 * FinishEditing, which validates and writes the text, or by CloseEditor, which drops it. The flags
 * userInput_, syncing_ and finishing_ tell nested calls what set them off.
 */
#include "platform/ui/grid/flex_grid_view.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <set>

#include "platform/grid/grid_outline.h"
#include "platform/ui/twips.h"

namespace tolvar::ui::grid {

using tolvar::grid::CellRange;
using tolvar::grid::ChangeKind;
using tolvar::grid::GridModel;

namespace {

constexpr int kWheelRows = 3;

// Sets a flag for the length of a scope.
class FlagScope {
 public:
  FlagScope(bool& flag, bool value) : flag_(flag), old_(flag) { flag_ = value; }
  // Puts back the earlier value instead of false, so an inner scope ending does not clear a flag
  // that an outer one still needs.
  ~FlagScope() { flag_ = old_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
  bool old_;
};

QString ToQ(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

FlexGridView::FlexGridView(QWidget* parent)
    : QAbstractItemView(parent), ownGrid_(std::make_unique<GridModel>()) {
  setEditTriggers(NoEditTriggers);  // the view opens its editor itself
  setSelectionMode(NoSelection);    // the grid model keeps the selection
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollMode(ScrollPerItem);
  setVerticalScrollMode(ScrollPerItem);
  // The look must be filled before SetGrid, which hands it to the new item model.
  look_.font = font();
  look_.palette = palette();
  SetGrid(*ownGrid_);
}

FlexGridView::~FlexGridView() {
  // The order matters: the editor goes while the grid is still attached, and the base class lets
  // go of the item model before that model is destroyed.
  CloseEditor();
  setModel(nullptr);
  if (grid_) grid_->RemoveObserver(this);
  itemModel_.reset();
}

// Attaches the view to a grid and detaches it from the previous one. The grid is not owned here,
// so it has to announce its end through GridDestroyed. An open editor is dropped without saving,
// since its row and column belong to the old grid.
void FlexGridView::SetGrid(GridModel& grid) {
  if (grid_ == &grid) return;
  CloseEditor();
  if (grid_) grid_->RemoveObserver(this);
  grid_ = &grid;
  auto model = std::make_unique<GridItemModel>(grid);
  model->SetLook(look_);
  // The base class gets the new model first. The assignment below destroys the old one, which the
  // base class must no longer point to by then.
  setModel(model.get());
  itemModel_ = std::move(model);
  grid_->AddObserver(this);
  // Start from the new grid's cursor, so that attaching a grid does not itself count as entering a
  // cell.
  lastCursor_ = {grid_->Row(), grid_->Col()};
  SyncScrollBars();
  viewport()->update();
}

void FlexGridView::GridDestroyed() {
  // The grid's owner went first (a window's member, while the window's widgets live on for a
  // moment): the view must not keep a pointer to it.
  UseOwnGrid();
}

void FlexGridView::SetLook(GridLook look) {
  look_ = std::move(look);
  itemModel_->SetLook(look_);
  SyncScrollBars();
  viewport()->update();
}

// ---- geometry --------------------------------------------------------------------------------

int FlexGridView::RowPixels(std::int32_t row) const {
  // A hidden row takes no space, while a shown one gets at least one pixel, so even a tiny height
  // leaves a row that can be drawn and hit.
  if (grid_->RowHidden(row)) return 0;
  return std::max(1, TwipsToPixels(grid_->RowHeight(row)));
}

int FlexGridView::ColPixels(std::int32_t col) const {
  if (grid_->ColHidden(col)) return 0;
  return std::max(1, TwipsToPixels(grid_->ColWidth(col)));
}

std::int32_t FlexGridView::FirstScrollableRow() const {
  // Fixed and frozen rows together may outnumber the rows: 2 fixed and 1 frozen in a grid of 2
  // rows give 2. A result equal to Rows() means that nothing can scroll, and callers test for
  // that.
  return std::min(grid_->FixedRows() + grid_->FrozenRows(), grid_->Rows());
}

std::int32_t FlexGridView::FirstScrollableCol() const {
  return std::min(grid_->FixedCols() + grid_->FrozenCols(), grid_->Cols());
}

int FlexGridView::FixedHeight() const {
  // Covers the frozen rows as well as the fixed ones, because both stay in place when the grid
  // scrolls.
  int height = 0;
  for (std::int32_t r = 0; r < FirstScrollableRow(); ++r) height += RowPixels(r);
  return height;
}

int FlexGridView::FixedWidth() const {
  int width = 0;
  for (std::int32_t c = 0; c < FirstScrollableCol(); ++c) width += ColPixels(c);
  return width;
}

// Gives the row's top edge in viewport pixels, also for rows scrolled out of sight. With rows of
// 20 pixels, one fixed row and top row 5, row 5 lies at 20, row 7 at 60 and row 3 at -20. The
// negative positions let a merged range start above the visible part.
int FlexGridView::RowY(std::int32_t row) const {
  const std::int32_t first = FirstScrollableRow();
  int y = 0;
  if (row < first) {
    for (std::int32_t r = 0; r < row; ++r) y += RowPixels(r);
    return y;
  }
  y = FixedHeight();
  // The model's top row may lie within the fixed or frozen rows, and the scrolling part still
  // begins after them.
  const std::int32_t top = std::max(grid_->TopRow(), first);
  if (row >= top) {
    for (std::int32_t r = top; r < row; ++r) y += RowPixels(r);
  } else {
    for (std::int32_t r = row; r < top; ++r) y -= RowPixels(r);
  }
  return y;
}

// The same reckoning as RowY, along the columns.
int FlexGridView::ColX(std::int32_t col) const {
  const std::int32_t first = FirstScrollableCol();
  int x = 0;
  if (col < first) {
    for (std::int32_t c = 0; c < col; ++c) x += ColPixels(c);
    return x;
  }
  x = FixedWidth();
  const std::int32_t left = std::max(grid_->LeftCol(), first);
  if (col >= left) {
    for (std::int32_t c = left; c < col; ++c) x += ColPixels(c);
  } else {
    for (std::int32_t c = col; c < left; ++c) x -= ColPixels(c);
  }
  return x;
}

// Finds the top row that puts the given row last and wholly in view, by adding rows above it while
// they fit. With a viewport of 100, a fixed height of 20 and rows of 20 pixels there is room for
// 80, so row 9 gives 6. A row taller than the room gives itself. Hidden rows add nothing and are
// passed over.
std::int32_t FlexGridView::TopRowForBottom(std::int32_t row) const {
  const int room = viewport()->height() - FixedHeight();
  const std::int32_t first = FirstScrollableRow();
  int used = RowPixels(row);
  std::int32_t top = row;
  while (top > first && used + RowPixels(top - 1) <= room) used += RowPixels(--top);
  return top;
}

std::int32_t FlexGridView::LeftColForRight(std::int32_t col) const {
  const int room = viewport()->width() - FixedWidth();
  const std::int32_t first = FirstScrollableCol();
  int used = ColPixels(col);
  std::int32_t left = col;
  while (left > first && used + ColPixels(left - 1) <= room) used += ColPixels(--left);
  return left;
}

// Gives the last row that shows at least in part. With a viewport of 100, a fixed height of 20,
// top row 1 and rows of 30 pixels, rows 1 to 3 start at 20, 50 and 80, so the result is 3 although
// row 3 is cut off.
std::int32_t FlexGridView::BottomRow() const {
  const std::int32_t first = FirstScrollableRow();
  // Without scrollable rows the last row counts as the bottom one, which is -1 for an empty grid.
  if (first >= grid_->Rows()) return grid_->Rows() - 1;
  int y = FixedHeight();
  std::int32_t row = std::max(grid_->TopRow(), first);
  std::int32_t last = row;
  for (; row < grid_->Rows() && y < viewport()->height(); ++row) {
    y += RowPixels(row);
    last = row;
  }
  return last;
}

std::int32_t FlexGridView::RightCol() const {
  const std::int32_t first = FirstScrollableCol();
  if (first >= grid_->Cols()) return grid_->Cols() - 1;
  int x = FixedWidth();
  std::int32_t col = std::max(grid_->LeftCol(), first);
  std::int32_t last = col;
  for (; col < grid_->Cols() && x < viewport()->width(); ++col) {
    x += ColPixels(col);
    last = col;
  }
  return last;
}

// A partly shown row counts as visible here, so ShowCell makes its own test for a row that is cut
// off. Fixed and frozen rows count as visible wherever the grid is scrolled.
bool FlexGridView::RowIsVisible(std::int32_t row) const {
  if (row < 0 || row >= grid_->Rows() || grid_->RowHidden(row)) return false;
  if (row < FirstScrollableRow()) return true;
  return row >= grid_->TopRow() && row <= BottomRow();
}

bool FlexGridView::ColIsVisible(std::int32_t col) const {
  if (col < 0 || col >= grid_->Cols() || grid_->ColHidden(col)) return false;
  if (col < FirstScrollableCol()) return true;
  return col >= grid_->LeftCol() && col <= RightCol();
}

QRect FlexGridView::CellRect(std::int32_t row, std::int32_t col) const {
  // An empty rectangle means out of sight, and PlaceEditor relies on that to move the editor away.
  if (!RowIsVisible(row) || !ColIsVisible(col)) return {};
  return QRect(ColX(col), RowY(row), ColPixels(col), RowPixels(row));
}

// Unlike CellRect, this does not ask whether the cells are visible. A merged range may begin above
// or left of the scrolled part, and the painter's clip cuts off what sticks out.
QRect FlexGridView::RangeRect(const CellRange& range) const {
  int width = 0, height = 0;
  for (std::int32_t c = range.col1; c <= range.col2; ++c) width += ColPixels(c);
  for (std::int32_t r = range.row1; r <= range.row2; ++r) height += RowPixels(r);
  return QRect(ColX(range.col1), RowY(range.row1), width, height);
}

FlexGridView::Cell FlexGridView::CellAt(const QPoint& point) const {
  Cell cell;
  // One search serves both axes: it adds up extents until the edge passes the target. With one
  // fixed column, all columns 40 pixels wide and left column 3, x = 90 lies beyond the fixed 40,
  // column 3 ends at 80 and column 4 at 120, so the answer is 4. A hidden row or column has no
  // extent and is never hit.
  const auto find = [](int target, std::int32_t count, std::int32_t firstScrollable, std::int32_t firstShown,
                       int fixedExtent, const auto& extent) -> std::int32_t {
    if (target < 0) return -1;
    int edge = 0;
    if (target < fixedExtent) {
      for (std::int32_t i = 0; i < firstScrollable; ++i) {
        edge += extent(i);
        if (target < edge) return i;
      }
      return -1;
    }
    edge = fixedExtent;
    for (std::int32_t i = firstShown; i < count; ++i) {
      edge += extent(i);
      if (target < edge) return i;
    }
    return -1;
  };
  cell.row = find(point.y(), grid_->Rows(), FirstScrollableRow(), std::max(grid_->TopRow(), FirstScrollableRow()),
                  FixedHeight(), [this](std::int32_t r) { return RowPixels(r); });
  cell.col = find(point.x(), grid_->Cols(), FirstScrollableCol(), std::max(grid_->LeftCol(), FirstScrollableCol()),
                  FixedWidth(), [this](std::int32_t c) { return ColPixels(c); });
  // A miss on either axis makes the whole result a miss, so callers need to test only the row.
  if (cell.row < 0 || cell.col < 0) return {};
  return cell;
}

// ---- scrolling -------------------------------------------------------------------------------

void FlexGridView::SyncScrollBars() {
  // Setting a bar's value makes Qt call scrollContentsBy. The flag keeps that call from writing
  // the position back into the model.
  FlagScope guard(syncing_, true);
  const std::int32_t firstRow = FirstScrollableRow();
  const std::int32_t firstCol = FirstScrollableCol();
  if (firstRow >= grid_->Rows()) {
    verticalScrollBar()->setRange(0, 0);
  } else {
    const std::int32_t maxTop = TopRowForBottom(grid_->Rows() - 1);
    // The bar counts from the first scrollable row: with 1 fixed row and a highest top row of 6 it
    // runs from 0 to 5. The range is set before the value because Qt clamps the value to it.
    verticalScrollBar()->setRange(0, std::max(0, maxTop - firstRow));
    verticalScrollBar()->setPageStep(std::max(1, BottomRow() - grid_->TopRow()));
    // A top row beyond the bar's range leaves the bar at its end, while the model keeps its own
    // value.
    verticalScrollBar()->setValue(std::max(0, grid_->TopRow() - firstRow));
  }
  if (firstCol >= grid_->Cols()) {
    horizontalScrollBar()->setRange(0, 0);
  } else {
    const std::int32_t maxLeft = LeftColForRight(grid_->Cols() - 1);
    horizontalScrollBar()->setRange(0, std::max(0, maxLeft - firstCol));
    horizontalScrollBar()->setPageStep(std::max(1, RightCol() - grid_->LeftCol()));
    horizontalScrollBar()->setValue(std::max(0, grid_->LeftCol() - firstCol));
  }
}

void FlexGridView::updateGeometries() {
  QAbstractItemView::updateGeometries();
  SyncScrollBars();
}

void FlexGridView::scrollContentsBy(int, int) {
  if (!syncing_) {
    // The user moved a scroll bar: the grid model's top row and left column follow.
    const std::int32_t top = FirstScrollableRow() + verticalScrollBar()->value();
    // Both positions are read before either is written, because a Scroll notice from the first
    // write sets both bars from the model again, and the sideways move would be lost.
    const std::int32_t left = FirstScrollableCol() + horizontalScrollBar()->value();
    if (top < grid_->Rows() && top != grid_->TopRow()) grid_->SetTopRow(top);
    if (left < grid_->Cols() && left != grid_->LeftCol()) grid_->SetLeftCol(left);
  }
  PlaceEditor();
  viewport()->update();
}

// Scrolls as little as needed: a cell above or left of the view becomes the first one shown, and a
// cell below, to the right or cut off becomes the last one that fits. Cells outside the grid are
// ignored.
void FlexGridView::ShowCell(std::int32_t row, std::int32_t col) {
  if (row < 0 || row >= grid_->Rows() || col < 0 || col >= grid_->Cols()) return;
  // Fixed and frozen rows do not scroll, so there is nothing to do for them.
  if (row >= FirstScrollableRow()) {
    if (row < grid_->TopRow())
      grid_->SetTopRow(row);
    else if (row > BottomRow() || RowY(row) + RowPixels(row) > viewport()->height())
      grid_->SetTopRow(TopRowForBottom(row));
  }
  if (col >= FirstScrollableCol()) {
    if (col < grid_->LeftCol())
      grid_->SetLeftCol(col);
    else if (col > RightCol() || ColX(col) + ColPixels(col) > viewport()->width())
      grid_->SetLeftCol(LeftColForRight(col));
  }
}

void FlexGridView::resizeEvent(QResizeEvent* event) {
  QAbstractItemView::resizeEvent(event);
  SyncScrollBars();
  PlaceEditor();
}

void FlexGridView::wheelEvent(QWheelEvent* event) {
  // Qt reports 120 for one notch of a common wheel, and the whole division drops anything smaller.
  // Two notches up from top row 10 give 10 - 2 * 3 = 4.
  const int steps = event->angleDelta().y() / 120;
  if (steps == 0 || FirstScrollableRow() >= grid_->Rows()) return;
  // This cannot fall below the first scrollable row, since the return above rules out a grid with
  // none, so the bounds of the clamp are in order.
  const std::int32_t maxTop = TopRowForBottom(grid_->Rows() - 1);
  grid_->SetTopRow(std::clamp(grid_->TopRow() - steps * kWheelRows, FirstScrollableRow(), maxTop));
  event->accept();
}

// ---- the grid model's notices ------------------------------------------------------------------

void FlexGridView::CheckEnterCell(bool fromUser) {
  const Cell now{grid_->Row(), grid_->Col()};
  if (now.row == lastCursor_.row && now.col == lastCursor_.col) return;
  // Stored before the callback, so a handler that moves the cursor again is compared with the cell
  // just entered, and the same move is not reported twice.
  lastCursor_ = now;
  if (onEnterCell) onEnterCell(fromUser);
}

// The one place where model changes reach the screen, whether the user or code made them. The
// input handlers only change the model and leave the rest to this method.
void FlexGridView::GridChanged(const tolvar::grid::GridChange& change) {
  switch (change.kind) {
    case ChangeKind::Cells:
    case ChangeKind::Settings:
      break;
    case ChangeKind::Cursor:
      // Moving the cursor off the edited cell commits the edit into that cell, not into the new
      // one, and does so before onEnterCell runs. While the validation handler is running,
      // finishing_ holds this back.
      if (IsEditing() && !finishing_ && (grid_->Row() != editRow_ || grid_->Col() != editCol_)) FinishEditing(true);
      // userInput_ is set while a key or mouse handler is on the call stack, which is how a user's
      // move is told from one made by code.
      CheckEnterCell(userInput_);
      break;
    case ChangeKind::Scroll:
      SyncScrollBars();
      PlaceEditor();
      break;
    default:
      // Rows or columns may have been removed. An editor whose cell is gone is closed without
      // saving, as there is nowhere to put its text.
      if (IsEditing() && (editRow_ >= grid_->Rows() || editCol_ >= grid_->Cols())) CloseEditor();
      SyncScrollBars();
      PlaceEditor();
      CheckEnterCell(userInput_);
      break;
  }
  viewport()->update();
}

// ---- painting --------------------------------------------------------------------------------

void FlexGridView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  // Fills the whole area first, because the cells may not reach the right and bottom edges.
  painter.fillRect(viewport()->rect(), look_.palette.color(QPalette::Mid));
  const int width = viewport()->width();
  const int height = viewport()->height();
  // The rows and columns on screen: the fixed and frozen ones, then from the top row on.
  std::vector<std::int32_t> rows, cols;
  const std::int32_t firstRow = FirstScrollableRow();
  const std::int32_t firstCol = FirstScrollableCol();
  for (std::int32_t r = 0; r < firstRow; ++r) rows.push_back(r);
  for (std::int32_t r = std::max(grid_->TopRow(), firstRow), y = FixedHeight(); r < grid_->Rows() && y < height; ++r) {
    rows.push_back(r);
    y += RowPixels(r);
  }
  for (std::int32_t c = 0; c < firstCol; ++c) cols.push_back(c);
  for (std::int32_t c = std::max(grid_->LeftCol(), firstCol), x = FixedWidth(); c < grid_->Cols() && x < width; ++c) {
    cols.push_back(c);
    x += ColPixels(c);
  }
  const int fixedHeight = FixedHeight();
  const int fixedWidth = FixedWidth();
  const CellRange selection = grid_->Selection();
  const bool singleCell = selection.row1 == selection.row2 && selection.col1 == selection.col2;
  // The highlight applies to a selection of several cells. The cursor cell gets its own state
  // below, with or without focus.
  const bool highlight = grid_->HighLightMode() == tolvar::grid::HighLight::Always ||
                         (grid_->HighLightMode() == tolvar::grid::HighLight::WithFocus && hasFocus());
  const bool merging = grid_->MergeCells() != tolvar::grid::MergeMode::Never;
  std::set<std::pair<std::int32_t, std::int32_t>> mergedDone;
  const QFont gridFont = GridFont(*grid_, look_);
  for (const std::int32_t r : rows) {
    if (grid_->RowHidden(r)) continue;
    for (const std::int32_t c : cols) {
      if (grid_->ColHidden(c)) continue;
      CellRange range{r, c, r, c};
      if (merging) {
        range = grid_->MergedRange(r, c);
        if (range.row1 != range.row2 || range.col1 != range.col2) {
          // A merged range is painted whole by the first of its cells that comes up, and its top
          // left corner marks it as done for the others.
          if (!mergedDone.insert({range.row1, range.col1}).second) continue;
        }
      }
      // The clip is the pane that the cell belongs to: fixed or scrolled, across and down. It
      // stops a partly scrolled cell or merged range from painting over the fixed rows and
      // columns.
      const QRect clip(c < firstCol ? 0 : fixedWidth, r < firstRow ? 0 : fixedHeight,
                       c < firstCol ? fixedWidth : width - fixedWidth, r < firstRow ? fixedHeight : height - fixedHeight);
      painter.setClipRect(clip);
      const bool fixed = r < grid_->FixedRows() || c < grid_->FixedCols();
      CellState state = CellState::Plain;
      if (!fixed && grid_->AllowSelection()) {
        // The whole range is tested, so a merged area counts as the cursor cell whichever of its
        // cells holds the cursor. The cursor takes precedence over the selection.
        if (range.Contains(grid_->Row(), grid_->Col()))
          state = CellState::Cursor;
        else if (highlight && !singleCell && selection.Contains(r, c))
          state = CellState::Selected;
      }
      PaintCell(painter, RangeRect(range), *grid_, range, look_, gridFont, state);
    }
  }
}

// ---- QAbstractItemView -------------------------------------------------------------------------

QRect FlexGridView::visualRect(const QModelIndex& index) const {
  if (!index.isValid()) return {};
  return CellRect(index.row(), index.column());
}

// The hint is ignored; ShowCell decides how far to scroll.
void FlexGridView::scrollTo(const QModelIndex& index, ScrollHint) {
  if (index.isValid()) ShowCell(index.row(), index.column());
}

QModelIndex FlexGridView::indexAt(const QPoint& point) const {
  const Cell cell = CellAt(point);
  return cell.row < 0 ? QModelIndex() : model()->index(cell.row, cell.col);
}

// Returns no index because HandleNavigationKey moves the cursor in the grid model instead.
QModelIndex FlexGridView::moveCursor(CursorAction, Qt::KeyboardModifiers) { return {}; }
int FlexGridView::horizontalOffset() const { return horizontalScrollBar()->value(); }
int FlexGridView::verticalOffset() const { return verticalScrollBar()->value(); }

bool FlexGridView::isIndexHidden(const QModelIndex& index) const {
  return !index.isValid() || grid_->RowHidden(index.row()) || grid_->ColHidden(index.column());
}

void FlexGridView::dataChanged(const QModelIndex&, const QModelIndex&, const QList<int>&) { viewport()->update(); }

// Left empty so that Qt's mouse selection does not compete with the one in the grid model.
void FlexGridView::setSelection(const QRect&, QItemSelectionModel::SelectionFlags) {}
QRegion FlexGridView::visualRegionForSelection(const QItemSelection&) const { return QRegion(viewport()->rect()); }
// Refuses each request of the base class to edit, which leaves EditCell as the way to open an
// editor.
bool FlexGridView::edit(const QModelIndex&, EditTrigger, QEvent*) { return false; }

// ---- the user's input --------------------------------------------------------------------------

void FlexGridView::MoveTo(std::int32_t row, std::int32_t col, bool extend) {
  if (grid_->Rows() == 0 || grid_->Cols() == 0) return;
  // Callers may pass a target outside the grid: with 1 fixed row, row 4 less a page of 10 gives -6
  // and ends at row 1. The inner min keeps the bounds in order when all rows are fixed: 3 fixed
  // rows of 3 give 2 and 2.
  row = std::clamp(row, std::min(grid_->FixedRows(), grid_->Rows() - 1), grid_->Rows() - 1);
  col = std::clamp(col, std::min(grid_->FixedCols(), grid_->Cols() - 1), grid_->Cols() - 1);
  // When validation refuses the text, the cursor stays and so does the editor.
  if (IsEditing() && !FinishEditing(true)) return;
  // Extending keeps the cursor cell as the anchor and moves only the far end of the selection.
  if (extend)
    grid_->Select(grid_->Row(), grid_->Col(), row, col);
  else
    grid_->Select(row, col, row, col);
  ShowCell(row, col);
}

// Works out the target of a navigation key and leaves the limits to MoveTo. Returns false for
// other keys, so that keyPressEvent can treat them as typed text. EditorKey also calls it, to step
// on after Tab.
bool FlexGridView::HandleNavigationKey(int key, Qt::KeyboardModifiers modifiers) {
  const bool shift = modifiers & Qt::ShiftModifier;
  const bool ctrl = modifiers & Qt::ControlModifier;
  // With Shift the far end of the selection moves, so the step starts there and not at the cursor.
  std::int32_t row = shift ? grid_->RowSel() : grid_->Row();
  std::int32_t col = shift ? grid_->ColSel() : grid_->Col();
  const std::int32_t page = std::max(1, BottomRow() - grid_->TopRow());
  // Steps over hidden rows or columns: with rows 3 and 4 hidden, Down from 2 leads to 5. If only
  // hidden ones lie ahead, the position stays as it was.
  const auto step = [&](std::int32_t& at, int direction, std::int32_t count, auto hidden) {
    std::int32_t next = at + direction;
    while (next >= 0 && next < count && hidden(next)) next += direction;
    if (next >= 0 && next < count) at = next;
  };
  const auto rowHidden = [this](std::int32_t r) { return grid_->RowHidden(r); };
  const auto colHidden = [this](std::int32_t c) { return grid_->ColHidden(c); };
  bool extend = shift;
  switch (key) {
    case Qt::Key_Up: step(row, -1, grid_->Rows(), rowHidden); break;
    case Qt::Key_Down: step(row, 1, grid_->Rows(), rowHidden); break;
    case Qt::Key_Left: step(col, -1, grid_->Cols(), colHidden); break;
    case Qt::Key_Right: step(col, 1, grid_->Cols(), colHidden); break;
    case Qt::Key_PageUp: row -= page; break;
    case Qt::Key_PageDown: row += page; break;
    case Qt::Key_Home:
      col = grid_->FixedCols();
      if (ctrl) row = grid_->FixedRows();
      break;
    case Qt::Key_End:
      col = grid_->Cols() - 1;
      if (ctrl) row = grid_->Rows() - 1;
      break;
    case Qt::Key_Tab:
      step(col, 1, grid_->Cols(), colHidden);
      // Shift gives the direction for Tab and Enter here, so it must not extend the selection too.
      extend = false;
      break;
    case Qt::Key_Backtab:
      step(col, -1, grid_->Cols(), colHidden);
      extend = false;
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      step(row, shift ? -1 : 1, grid_->Rows(), rowHidden);
      extend = false;
      break;
    default: return false;
  }
  MoveTo(row, col, extend);
  return true;
}

void FlexGridView::keyPressEvent(QKeyEvent* event) {
  // Marks what follows as the user's doing, including the model notices that arrive before this
  // method returns.
  FlagScope user(userInput_, true);
  if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
    EditCell();
    event->accept();
    return;
  }
  if (HandleNavigationKey(event->key(), event->modifiers())) {
    event->accept();
    return;
  }
  const QString text = event->text();
  // A single printable character without Ctrl or Alt opens the editor with that character in place
  // of the cell's text. Navigation keys were dealt with above.
  if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && text.size() == 1 && text.at(0).isPrint()) {
    EditCell(text.toStdString());
    event->accept();
    return;
  }
  event->ignore();  // Escape and the rest go on to the window
}

void FlexGridView::mousePressEvent(QMouseEvent* event) {
  FlagScope user(userInput_, true);
  setFocus(Qt::MouseFocusReason);
  const Cell cell = CellAt(event->position().toPoint());
  if (cell.row < 0 || event->button() != Qt::LeftButton) return;
  // With outline buttons shown, clicks take their own path, without Shift ranges, heading
  // selection or dragging.
  if (look_.outlineButtons) {
    OutlineTreeClick(cell, event->position().toPoint());
    return;
  }
  if (IsEditing()) {
    // The editor leaves a pixel of its cell free at the right and bottom, so a press can land here
    // in the cell being edited; the edit then goes on.
    if (cell.row == editRow_ && cell.col == editCol_) return;
    // A refused edit blocks the click, so the selection does not move away from the cell still
    // being edited.
    if (!FinishEditing(true)) return;
  }
  if (!grid_->AllowSelection()) return;
  const bool extend = event->modifiers() & Qt::ShiftModifier;
  const std::int32_t lastRow = grid_->Rows() - 1;
  const std::int32_t lastCol = grid_->Cols() - 1;
  if (cell.row < grid_->FixedRows() && cell.col < grid_->FixedCols()) {
    grid_->Select(grid_->FixedRows(), grid_->FixedCols(), lastRow, lastCol);  // the corner: everything
  } else if (cell.row < grid_->FixedRows()) {
    // A column heading selects the whole column (from the cursor's column with Shift).
    grid_->Select(grid_->FixedRows(), extend ? grid_->Col() : cell.col, lastRow, cell.col);
  } else if (cell.col < grid_->FixedCols()) {
    // A row heading selects the whole row, from the cursor's row on with Shift.
    grid_->Select(extend ? grid_->Row() : cell.row, grid_->FixedCols(), cell.row, lastCol);
  } else {
    MoveTo(cell.row, cell.col, extend);
    // Only a press on an ordinary cell starts a drag; one on a heading does not.
    dragging_ = true;
  }
}

void FlexGridView::SetOutlineButtons(bool shown) {
  GridLook look = look_;
  look.outlineButtons = shown;
  SetLook(std::move(look));
}

void FlexGridView::OutlineTreeClick(const Cell& cell, const QPoint& point) {
  if (cell.row < grid_->FixedRows()) return;
  if (IsEditing() && !FinishEditing(true)) return;
  // The button counts only in the outline column, on a subtotal row with at least one row below it
  // in its group.
  if (cell.col == grid_->OutlineCol() && grid_->IsSubtotal(cell.row) &&
      tolvar::grid::OutlineEnd(*grid_, cell.row) > cell.row + 1) {
    const QRect button = OutlineButtonRect(CellRect(cell.row, cell.col), grid_->RowOutlineLevel(cell.row));
    // The hit area is two pixels larger on each side than the button. A hit folds or unfolds the
    // node without moving the cursor or raising onClick.
    if (button.adjusted(-2, -2, 2, 2).contains(point)) {
      tolvar::grid::ToggleNode(*grid_, cell.row);
      return;
    }
  }
  grid_->Select(cell.row, cell.col, cell.row, cell.col);
  // Called after the selection, so the handler finds the clicked cell current. It also runs when
  // the cursor was already there, a case in which onEnterCell stays silent.
  if (onClick) onClick();
}

void FlexGridView::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  FlagScope user(userInput_, true);
  const Cell cell = CellAt(event->position().toPoint());
  // Over the headings or outside the cells the selection keeps its last extent.
  if (cell.row < grid_->FixedRows() || cell.col < grid_->FixedCols()) return;
  // Selects again only when the pointer reaches another cell, not for every pixel it moves.
  if (cell.row != grid_->RowSel() || cell.col != grid_->ColSel()) grid_->Select(grid_->Row(), grid_->Col(), cell.row, cell.col);
}

void FlexGridView::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

void FlexGridView::mouseDoubleClickEvent(QMouseEvent* event) {
  FlagScope user(userInput_, true);
  const Cell cell = CellAt(event->position().toPoint());
  // The first press of the double click has normally put the cursor here. If it did not, for
  // instance because validation refused to end another edit, no editor opens.
  if (cell.row >= grid_->FixedRows() && cell.col >= grid_->FixedCols() && cell.row == grid_->Row() &&
      cell.col == grid_->Col())
    EditCell();
}

// ---- the editor --------------------------------------------------------------------------------

bool FlexGridView::IsEditing() const { return lineEditor_ || comboEditor_; }

QWidget* FlexGridView::Editor() const {
  if (comboEditor_) return comboEditor_;
  return lineEditor_;
}

// Opens the editor on the cursor cell, with the given text or the cell's own. Returns true if an
// editor is open at the end, including one that was open before, and false if the cell is fixed,
// does not exist or the handler cancelled.
bool FlexGridView::EditCell(std::optional<std::string> initial) {
  if (IsEditing()) return true;
  const std::int32_t row = grid_->Row();
  const std::int32_t col = grid_->Col();
  if (row < grid_->FixedRows() || col < grid_->FixedCols() || row >= grid_->Rows() || col >= grid_->Cols()) return false;
  bool cancel = false;
  if (onBeforeEdit) onBeforeEdit(row, col, cancel);
  // The handler may have opened an editor itself, and a second one must not be laid over it.
  if (cancel || IsEditing()) return false;
  // The cell's text and choice list are read after the handler, so changes it makes to them show
  // in the editor. Scrolling comes first, because the editor needs a visible cell to be placed on.
  ShowCell(row, col);
  const QString text = ToQ(initial ? *initial : grid_->TextMatrix(row, col));
  const std::string list = grid_->ColComboList(col);
  QLineEdit* line = nullptr;
  if (!list.empty()) {
    // "|a|b": a list the user may also type in; "a|b": a list to choose from.
    // A choice "#value;name" shows its name and puts its value into the cell.
    auto* combo = new QComboBox(viewport());
    const bool editable = list.front() == '|';
    combo->setEditable(editable);
    int current = -1;
    for (const tolvar::grid::ComboChoice& choice : tolvar::grid::ComboChoices(list)) {
      // count() before addItem is the index this choice is about to get. For "#1;Yes|#2;No" and a
      // cell holding 2, the second choice matches while count() is 1. Of several equal values the
      // first wins.
      if (ToQ(choice.value) == text && current < 0) current = combo->count();
      combo->addItem(ToQ(choice.name), ToQ(choice.value));
    }
    if (editable) {
      // A known value shows its name, and any other text is shown as it is.
      combo->setEditText(current >= 0 ? combo->itemText(current) : text);
      line = combo->lineEdit();
    } else {
      // A list without typing must show some choice, so a value not in it falls back to the first.
      combo->setCurrentIndex(std::max(0, current));
    }
    combo->installEventFilter(this);
    comboEditor_ = combo;
  } else {
    line = new QLineEdit(viewport());
    line->setFrame(false);
    line->setText(text);
    lineEditor_ = line;
  }
  // The line edit inside an editable combo box receives the key presses itself, so it needs the
  // filter as well as the box.
  if (line) line->installEventFilter(this);
  // Must be set before PlaceEditor, which takes its position from here.
  editRow_ = row;
  editCol_ = col;
  const CellLook cell = LookOfCell(*grid_, row, col, look_, GridFont(*grid_, look_), text.toStdString());
  Editor()->setFont(cell.font);
  // The text being typed stands where the cell shows its value.
  if (line) line->setAlignment((cell.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
  PlaceEditor();
  Editor()->show();
  Editor()->setFocus(Qt::OtherFocusReason);
  // After a typed character the cursor stands behind it, so typing goes on. Otherwise all text is
  // selected and the first key replaces it.
  if (line) {
    if (initial)
      line->setCursorPosition(static_cast<int>(line->text().size()));
    else
      line->selectAll();
  }
  return true;
}

void FlexGridView::PlaceEditor() {
  QWidget* editor = Editor();
  if (!editor) return;
  const QRect rect = CellRect(editRow_, editCol_);
  if (rect.isEmpty()) {
    // Moving is used instead of hiding, because Qt takes the focus from a hidden widget and typing
    // would stop.
    editor->move(-10000, -10000);  // scrolled away: kept, out of sight
    return;
  }
  editor->setGeometry(rect.adjusted(0, 0, -1, -1));
}

// Removes the editor without validating or saving; FinishEditing reads the text before it calls
// this. Does nothing when no editor is open.
void FlexGridView::CloseEditor() {
  QWidget* editor = Editor();
  if (!editor) return;
  // Must be read before hide(), which takes the focus away. In an editable combo box the inner
  // line edit may be the one that has it.
  const bool hadFocus = editor->hasFocus() || (comboEditor_ && comboEditor_->lineEdit() && comboEditor_->lineEdit()->hasFocus());
  editor->removeEventFilter(this);
  if (comboEditor_ && comboEditor_->lineEdit()) comboEditor_->lineEdit()->removeEventFilter(this);
  editor->hide();
  // Deletion waits for the event loop, because this may run inside a key event of the editor
  // itself. The pointers are cleared at once, so IsEditing() is false from here on.
  editor->deleteLater();
  lineEditor_.clear();
  comboEditor_.clear();
  editRow_ = editCol_ = -1;
  // Focus returns to the grid only if the editor had it, so a control the user has gone to keeps
  // it.
  if (hadFocus) setFocus(Qt::OtherFocusReason);
  viewport()->update();
}

// Returns true when the edit is over or none was open, and false when it goes on. Callers that
// want to move on, such as MoveTo, must stop on false.
bool FlexGridView::FinishEditing(bool commit) {
  if (!IsEditing()) return true;
  // A call from within the validation handler is turned down, with or without commit, so
  // validation does not start again inside itself.
  if (finishing_) return false;
  // Copied because CloseEditor resets both to -1 before the text is written.
  const std::int32_t row = editRow_;
  const std::int32_t col = editCol_;
  if (commit) {
    bool cancel = false;
    {
      FlagScope finishing(finishing_, true);
      if (onValidateEdit) onValidateEdit(row, col, cancel);
    }
    // This can happen when the handler removes the edited row or attaches another grid, both of
    // which close the editor. Nothing is written then.
    if (!IsEditing()) return !cancel;  // the handler ended the edit itself
    if (cancel) {
      if (QWidget* editor = Editor()) editor->setFocus(Qt::OtherFocusReason);
      return false;
    }
    // Read after the handler, so text it set with SetEditText is what gets stored, and before
    // CloseEditor, after which EditText() would return the cursor cell.
    const std::string text = EditText();
    CloseEditor();
    // The handler may have shrunk the grid, hence the bounds. Equal text is not written, so an
    // edit without changes causes no notice.
    if (row < grid_->Rows() && col < grid_->Cols() && grid_->TextMatrix(row, col) != text) grid_->SetTextMatrix(row, col, text);
    return true;
  }
  CloseEditor();
  return true;
}

// Gives the value that a commit would store, not always the text on screen. Without an editor it
// gives the text of the cursor cell, or an empty string for an empty grid.
std::string FlexGridView::EditText() const {
  if (lineEditor_) return lineEditor_->text().toStdString();
  if (comboEditor_) {
    // The name of a choice stands for its value.
    const QString shown = comboEditor_->currentText();
    // The whole name must match, including case. With "#2;No" the text No gives 2, while a typed
    // no is returned as it stands.
    const int choice = comboEditor_->findText(shown, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    return (choice >= 0 ? comboEditor_->itemData(choice).toString() : shown).toStdString();
  }
  if (grid_->Rows() == 0 || grid_->Cols() == 0) return {};
  return grid_->TextMatrix(grid_->Row(), grid_->Col());
}

void FlexGridView::SetEditText(std::string_view text) {
  // A combo box without typing is left unchanged, as it has no free text to set.
  if (lineEditor_) lineEditor_->setText(ToQ(text));
  else if (comboEditor_ && comboEditor_->isEditable()) comboEditor_->setEditText(ToQ(text));
}

namespace {
// Null without an editor, and also for a combo box that cannot be typed in. The selection methods
// below then return 0 or an empty string, or do nothing.
QLineEdit* LineOf(QLineEdit* line, QComboBox* combo) { return line ? line : combo ? combo->lineEdit() : nullptr; }
}  // namespace

int FlexGridView::EditSelStart() const {
  QLineEdit* line = LineOf(lineEditor_, comboEditor_);
  if (!line) return 0;
  // Qt reports -1 as the selection start when nothing is selected, so the cursor position stands
  // in for it.
  return line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
}

void FlexGridView::SetEditSelStart(int start) {
  if (QLineEdit* line = LineOf(lineEditor_, comboEditor_)) line->setCursorPosition(std::max(0, start));
}

int FlexGridView::EditSelLength() const {
  QLineEdit* line = LineOf(lineEditor_, comboEditor_);
  return line ? static_cast<int>(line->selectedText().size()) : 0;
}

void FlexGridView::SetEditSelLength(int length) {
  // The selection begins at the current start, so set the start first: start 2 and then length 3
  // select positions 2 to 5.
  if (QLineEdit* line = LineOf(lineEditor_, comboEditor_)) line->setSelection(EditSelStart(), std::max(0, length));
}

std::string FlexGridView::EditSelText() const {
  QLineEdit* line = LineOf(lineEditor_, comboEditor_);
  return line ? line->selectedText().toStdString() : std::string();
}

void FlexGridView::SetEditSelText(std::string_view text) {
  // Replaces the selected text, or inserts at the cursor when nothing is selected.
  if (QLineEdit* line = LineOf(lineEditor_, comboEditor_)) line->insert(ToQ(text));
}

// Handles a key before the editor sees it. True means the key is used up, and false lets the
// editor have it as usual.
bool FlexGridView::EditorKey(QKeyEvent* event) {
  FlagScope user(userInput_, true);
  KeyArgs args{KeyCodeOf(event->key()), ShiftOf(event->modifiers())};
  // The handler comes first and can swallow a key by setting KeyCode to 0. Keys that have no code
  // to begin with are not offered to it.
  if (args.KeyCode != 0 && onKeyDownEdit) {
    onKeyDownEdit(editRow_, editCol_, args);
    if (args.KeyCode == 0) return true;
    if (!IsEditing()) return true;  // the handler ended the edit
  }
  // Kept for the Up and Down case, since ending the edit resets the members to -1.
  const std::int32_t row = editRow_;
  const std::int32_t col = editCol_;
  switch (event->key()) {
    case Qt::Key_Escape:
      FinishEditing(false);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      FinishEditing(true);
      return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      // Moves on only if the text was accepted. The key itself gives the direction, and leaving
      // out the modifiers makes the step start at the cursor cell.
      if (FinishEditing(true)) HandleNavigationKey(event->key(), Qt::NoModifier);
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (comboEditor_) return false;  // the combo box browses its items
      // In a plain text cell Up and Down save the text and go to the next row in the same column.
      if (FinishEditing(true)) MoveTo(row + (event->key() == Qt::Key_Up ? -1 : 1), col, false);
      return true;
    default:
      return false;
  }
}

bool FlexGridView::eventFilter(QObject* watched, QEvent* event) {
  // An editable combo box sends events both from itself and from its line edit, and either counts
  // as the editor.
  const bool fromEditor = watched == lineEditor_ || watched == comboEditor_ ||
                          (comboEditor_ && watched == comboEditor_->lineEdit());
  if (fromEditor && event->type() == QEvent::KeyPress) return EditorKey(static_cast<QKeyEvent*>(event));
  if (fromEditor && event->type() == QEvent::ShortcutOverride) {
    // Keys the editor ends the edit with must reach it, not the window's shortcuts.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) {
      // Accepting makes Qt deliver the key as an ordinary key press, which comes back through this
      // filter to EditorKey.
      event->accept();
      return true;
    }
  }
  return QAbstractItemView::eventFilter(watched, event);
}

}  // namespace tolvar::ui::grid
