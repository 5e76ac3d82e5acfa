#pragma once
// The headless grid model as a Qt item model: every cell of the grid (fixed ones included) is
// an item; display, edit, alignment, colour and font roles come from the grid model, and its
// change notices become Qt's model signals. Views ask only for the cells they show, so a grid
// of 127 x 50,175 cells costs nothing until it is drawn. When the grid goes first, the item
// model is empty from then on.

#include <QAbstractTableModel>

#include "platform/grid/grid_model.h"
#include "platform/ui/grid/grid_painter.h"

namespace tolvar::ui::grid {

class GridItemModel final : public QAbstractTableModel, public tolvar::grid::GridObserver {
 public:
  explicit GridItemModel(tolvar::grid::GridModel& grid, QObject* parent = nullptr);
  ~GridItemModel() override;

  // Grid-wide font and colours for the font and colour roles.
  void SetLook(const GridLook& look) { look_ = look; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  void GridChanged(const tolvar::grid::GridChange& change) override;
  void GridDestroyed() override;

 private:
  tolvar::grid::GridModel* grid_;  // nullptr once the grid is gone
  GridLook look_;
};

}  // namespace tolvar::ui::grid
