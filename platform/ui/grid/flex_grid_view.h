#pragma once
// The Qt view of a headless grid: an item view over GridItemModel that draws the fixed and
// frozen rows and columns in place and scrolls the rest cell by cell, follows the grid
// model's cursor, selection, top row and left column both ways, and edits one cell at a time
// in a text box or a combo box. Only the cells on screen are ever asked for.
//
// Editing: EditCell() opens the editor on the cursor cell after BeforeEdit (which can refuse).
// Keys typed in the editor go to KeyDownEdit first. Enter, Tab, the arrow keys and a click
// elsewhere end the edit: ValidateEdit sees the row and column (the typed text is EditText()),
// and when it cancels, the editor stays open on its cell and the move is dropped; otherwise
// the text goes into the cell. Escape drops the typed text without asking. A move of the
// cursor by code while the editor is open also ends the edit; a cancel then drops the text.

#include <QAbstractItemView>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/grid/grid_model.h"
#include "platform/ui/control.h"
#include "platform/ui/grid/grid_item_model.h"
#include "platform/ui/grid/grid_painter.h"

class QComboBox;
class QLineEdit;

namespace tolvar::ui::grid {

class FlexGridView final : public QAbstractItemView, public tolvar::grid::GridObserver {
 public:
  explicit FlexGridView(QWidget* parent = nullptr);
  ~FlexGridView() override;

  // The grid this view shows. When that grid is destroyed first, the view goes back to its own.
  void SetGrid(tolvar::grid::GridModel& grid);
  // Back to the view's own grid.
  void UseOwnGrid() { SetGrid(*ownGrid_); }
  tolvar::grid::GridModel& Grid() const { return *grid_; }
  GridItemModel& ItemModel() const { return *itemModel_; }

  // Grid-wide font and text colour, which the grid model does not keep.
  const GridLook& Look() const { return look_; }
  void SetLook(GridLook look);

  // Visibility and scrolling, as the grid model's rows and columns count.
  void ShowCell(std::int32_t row, std::int32_t col);
  std::int32_t BottomRow() const;  // the last row wholly or partly on screen
  std::int32_t RightCol() const;
  bool RowIsVisible(std::int32_t row) const;
  bool ColIsVisible(std::int32_t col) const;
  // The cell's rectangle in viewport pixels (empty when off screen).
  QRect CellRect(std::int32_t row, std::int32_t col) const;

  // The editor.
  bool IsEditing() const;
  std::int32_t EditRow() const { return editRow_; }
  std::int32_t EditCol() const { return editCol_; }
  // Opens the editor on the cursor cell (unless BeforeEdit refuses); `initial` replaces the
  // cell's text when given. False when no editor opened.
  bool EditCell(std::optional<std::string> initial = std::nullopt);
  // Ends an open edit; with `commit`, ValidateEdit decides. False when it cancelled.
  bool FinishEditing(bool commit);
  std::string EditText() const;
  void SetEditText(std::string_view text);
  int EditSelStart() const;
  void SetEditSelStart(int start);
  int EditSelLength() const;
  void SetEditSelLength(int length);
  std::string EditSelText() const;
  void SetEditSelText(std::string_view text);
  QWidget* Editor() const;

  // ---- An outline tree in the grid's OutlineCol ----
  // With outline buttons, the outline column shows each row's caption indented by its outline
  // level and an open/close button on node rows (IsSubtotal). A click on a button opens or
  // closes the node (grid_outline.h); a click on any other cell below the fixed rows, the fixed
  // columns included, makes that one cell the cursor cell, whatever AllowSelection says, and
  // raises onClick. Clicks on the fixed rows do nothing.
  void SetOutlineButtons(bool shown);
  bool OutlineButtons() const { return look_.outlineButtons; }
  std::function<void()> onClick;

  // Events; the owner runs them through its error handling. `fromUser` tells whether the
  // user's input caused them.
  std::function<void(bool fromUser)> onEnterCell;
  std::function<void(std::int32_t row, std::int32_t col, bool& cancel)> onBeforeEdit;
  std::function<void(std::int32_t row, std::int32_t col, KeyArgs& args)> onKeyDownEdit;
  std::function<void(std::int32_t row, std::int32_t col, bool& cancel)> onValidateEdit;

  // QAbstractItemView
  QRect visualRect(const QModelIndex& index) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  QModelIndex indexAt(const QPoint& point) const override;

  void GridChanged(const tolvar::grid::GridChange& change) override;
  void GridDestroyed() override;

 protected:
  // The view follows the grid model's own notices; the item model's signals for a whole
  // column would otherwise make the base class measure every one of its cells.
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles = QList<int>()) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  int horizontalOffset() const override;
  int verticalOffset() const override;
  bool isIndexHidden(const QModelIndex& index) const override;
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) override;
  QRegion visualRegionForSelection(const QItemSelection& selection) const override;
  void updateGeometries() override;
  void scrollContentsBy(int dx, int dy) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

 private:
  struct Cell {
    std::int32_t row = -1, col = -1;
  };
  int RowPixels(std::int32_t row) const;
  int ColPixels(std::int32_t col) const;
  std::int32_t FirstScrollableRow() const;
  std::int32_t FirstScrollableCol() const;
  int FixedHeight() const;  // fixed and frozen rows
  int FixedWidth() const;
  std::int32_t TopRowForBottom(std::int32_t row) const;   // the top row that shows `row` last
  std::int32_t LeftColForRight(std::int32_t col) const;
  int RowY(std::int32_t row) const;  // top edge in the viewport; may lie outside it
  int ColX(std::int32_t col) const;
  Cell CellAt(const QPoint& point) const;
  QRect RangeRect(const tolvar::grid::CellRange& range) const;
  void SyncScrollBars();
  void MoveTo(std::int32_t row, std::int32_t col, bool extend);
  bool HandleNavigationKey(int key, Qt::KeyboardModifiers modifiers);
  void PlaceEditor();
  void CloseEditor();
  bool EditorKey(QKeyEvent* event);
  void CheckEnterCell(bool fromUser);
  void OutlineTreeClick(const Cell& cell, const QPoint& point);

  tolvar::grid::GridModel* grid_ = nullptr;
  std::unique_ptr<tolvar::grid::GridModel> ownGrid_;
  std::unique_ptr<GridItemModel> itemModel_;
  GridLook look_;
  QPointer<QLineEdit> lineEditor_;
  QPointer<QComboBox> comboEditor_;
  std::int32_t editRow_ = -1, editCol_ = -1;
  Cell lastCursor_;
  bool syncing_ = false;
  bool finishing_ = false;
  bool dragging_ = false;
  bool userInput_ = false;
};

}  // namespace tolvar::ui::grid
