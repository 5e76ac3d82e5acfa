#pragma once
// Drawing grid cells, on screen and on printed pages alike: the grid model's COLORREF colours,
// alignments and fonts become Qt's here and nowhere earlier.

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QPalette>
#include <QRect>

#include <cstdint>
#include <string>

#include "platform/grid/grid_model.h"

class QPainter;

namespace tolvar::ui::grid {

// 0x00BBGGRR to a Qt colour.
QColor ToQColor(tolvar::grid::Colorref colour);
// The alignment of a cell with its text: "general" puts numbers right and texts left.
Qt::Alignment ToQtAlignment(tolvar::grid::Alignment alignment, bool isNumber);

// Grid-wide drawing settings the grid model does not keep.
struct GridLook {
  QFont font;                    // the grid's font; the model's size and name apply on top
  std::optional<QColor> foreColor;  // text colour of the grid, else the palette's
  QPalette palette;
  // The outline column (the model's OutlineCol) as a tree: captions indented by their outline
  // level, an open/close button on node rows (OutlineButtonRect).
  bool outlineButtons = false;
};

// Where the open/close button of an outline node row is drawn in its cell, and where the
// caption of a row of that outline level starts.
QRect OutlineButtonRect(const QRect& cell, std::int32_t level);
int OutlineTextLeft(const QRect& cell, std::int32_t level);

// The font, colours and alignment of one cell.
struct CellLook {
  QFont font;
  QColor back;
  QColor fore;
  Qt::Alignment alignment;
  std::optional<QColor> flood;
  double floodPercent = 0;
};

// The grid's own font: the look's font with the model's font name and size.
QFont GridFont(const tolvar::grid::GridModel& model, const GridLook& look);

// `gridFont` is GridFont(model, look), made once for many cells.
CellLook LookOfCell(const tolvar::grid::GridModel& model, std::int32_t row, std::int32_t col, const GridLook& look,
                    const QFont& gridFont, const std::string& text);

enum class CellState { Plain, Selected, Cursor };

// The room between a cell's edges and its text on the screen, in pixels; printing keeps the same
// room in its own, much smaller, pixels (kCellPaddingTwips).
inline const QMargins kCellPadding{3, 1, 3, 1};
inline constexpr int kCellPaddingTwips = 45;  // 3 pixels at 96 dots per inch
inline constexpr int kCellPaddingTopTwips = 15;

// What a cell `width` pixels wide (within its padding) shows of its text in `font`: a number
// too wide for it rounded to the room, or "###" (FitNumberText); any other text as it is.
std::string ShownCellText(const std::string& text, const QFont& font, int width);

// Draws the cell (or merged block) `range` into `rect`: background, flood, text (`padding` in
// from the edges), grid lines.
void PaintCell(QPainter& painter, const QRect& rect, const tolvar::grid::GridModel& model,
               const tolvar::grid::CellRange& range, const GridLook& look, const QFont& gridFont, CellState state,
               const QMargins& padding = kCellPadding);

}  // namespace tolvar::ui::grid
