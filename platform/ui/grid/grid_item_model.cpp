/*
 * Presents a grid as a Qt table model by reading straight from the grid on each request and
 * keeping no copy of its cells. The object registers as an observer on construction, and
 * GridChanged turns the grid's notices into dataChanged or a full reset. Once the grid is
 * destroyed, grid_ is null and both counts are 0, so the bounds checks in data and setData turn an
 * index away before the pointer is used.
 */
#include "platform/ui/grid/grid_item_model.h"

#include <algorithm>

namespace tolvar::ui::grid {

using tolvar::grid::ChangeKind;

GridItemModel::GridItemModel(tolvar::grid::GridModel& grid, QObject* parent) : QAbstractTableModel(parent), grid_(&grid) {
  grid_->AddObserver(this);
}

GridItemModel::~GridItemModel() {
  if (grid_) grid_->RemoveObserver(this);
}

// The pointer is cleared inside the reset, so views that read again at its end find 0 rows and
// columns. The destructor then also knows not to unregister from a grid that is gone.
void GridItemModel::GridDestroyed() {
  beginResetModel();
  grid_ = nullptr;
  endResetModel();
}

// A valid parent gives 0 because cells in a table have no children.
int GridItemModel::rowCount(const QModelIndex& parent) const { return parent.isValid() || !grid_ ? 0 : grid_->Rows(); }
int GridItemModel::columnCount(const QModelIndex& parent) const { return parent.isValid() || !grid_ ? 0 : grid_->Cols(); }

QVariant GridItemModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  const tolvar::grid::GridModel& grid = *grid_;
  const int row = index.row();
  const int col = index.column();
  switch (role) {
    case Qt::DisplayRole: return QString::fromStdString(grid.DisplayedText(row, col));
    case Qt::EditRole: return QString::fromStdString(grid.TextMatrix(row, col));
    case Qt::UserRole: return QString::fromStdString(grid.CellData(row, col));
    case Qt::TextAlignmentRole:
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole: {
      // The displayed text goes in too, since general alignment depends on whether that text reads
      // as a number.
      const CellLook look = LookOfCell(grid, row, col, look_, GridFont(grid, look_), grid.DisplayedText(row, col));
      if (role == Qt::TextAlignmentRole) return QVariant::fromValue(look.alignment);
      if (role == Qt::BackgroundRole) return look.back;
      if (role == Qt::ForegroundRole) return look.fore;
      return look.font;
    }
    default: return {};
  }
}

bool GridItemModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole || index.row() >= rowCount() || index.column() >= columnCount())
    return false;
  // No signal is emitted here; dataChanged comes from GridChanged.
  grid_->SetTextMatrix(index.row(), index.column(), value.toString().toStdString());
  return true;
}

Qt::ItemFlags GridItemModel::flags(const QModelIndex& index) const {
  if (!index.isValid() || !grid_) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (index.row() >= grid_->FixedRows() && index.column() >= grid_->FixedCols()) flags |= Qt::ItemIsEditable;
  return flags;
}

void GridItemModel::GridChanged(const tolvar::grid::GridChange& change) {
  switch (change.kind) {
    case ChangeKind::Cells: {
      const tolvar::grid::CellRange r = change.range.Normalized();
      // The range may reach past the grid: rows 2 to 9 in a grid of 5 rows become 2 to 4. A range
      // that starts beyond the end emits nothing.
      const int lastRow = std::min(r.row2, grid_->Rows() - 1);
      const int lastCol = std::min(r.col2, grid_->Cols() - 1);
      if (lastRow >= r.row1 && lastCol >= r.col1) emit dataChanged(index(r.row1, r.col1), index(lastRow, lastCol));
      return;
    }
    case ChangeKind::Cursor:
    case ChangeKind::Scroll:
    case ChangeKind::ColumnLayout:
    case ChangeKind::RowLayout:
      return;  // the view follows these itself
    case ChangeKind::Settings:
      if (grid_->Rows() > 0 && grid_->Cols() > 0) emit dataChanged(index(0, 0), index(grid_->Rows() - 1, grid_->Cols() - 1));
      return;
    default:
      // The grid has already changed its counts: views read everything again.
      beginResetModel();
      endResetModel();
      return;
  }
}

}  // namespace tolvar::ui::grid
