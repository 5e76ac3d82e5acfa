/*
 * Works out how a cell looks and draws it. PaintCell takes the displayed text, has LookOfCell
 * layer the cell's own style over the column, grid and palette defaults, and then paints from back
 * to front: background, flood, outline button, text, grid lines and cursor frame. In the outline
 * column PaintOutline moves the left edge of the text area, so the later fitting of numbers works
 * with the room that is really left.
 */
#include "platform/ui/grid/grid_painter.h"

#include <QFontMetrics>
#include <QPainter>

#include "platform/grid/display_format.h"
#include "platform/grid/grid_outline.h"

namespace tolvar::ui::grid {

using tolvar::grid::Alignment;
using tolvar::grid::GridModel;

// Red sits in the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255.
QColor ToQColor(tolvar::grid::Colorref colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

Qt::Alignment ToQtAlignment(Alignment alignment, bool isNumber) {
  switch (alignment) {
    case Alignment::LeftTop: return Qt::AlignLeft | Qt::AlignTop;
    case Alignment::LeftCenter: return Qt::AlignLeft | Qt::AlignVCenter;
    case Alignment::LeftBottom: return Qt::AlignLeft | Qt::AlignBottom;
    case Alignment::CenterTop: return Qt::AlignHCenter | Qt::AlignTop;
    case Alignment::CenterCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case Alignment::CenterBottom: return Qt::AlignHCenter | Qt::AlignBottom;
    case Alignment::RightTop: return Qt::AlignRight | Qt::AlignTop;
    case Alignment::RightCenter: return Qt::AlignRight | Qt::AlignVCenter;
    case Alignment::RightBottom: return Qt::AlignRight | Qt::AlignBottom;
    case Alignment::General: break;
  }
  // Reached for general alignment, which fixes the horizontal side by content and always centres
  // vertically.
  return (isNumber ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

namespace {
constexpr int kOutlineStep = 14;  // pixels per outline level
constexpr int kOutlineButton = 9;

// The outline of one row in the outline column: its button, when it is a node, and the place of
// its caption.
void PaintOutline(QPainter& painter, const QRect& rect, const GridModel& model, std::int32_t row, const QColor& fore,
                  QRect& textRect) {
  const std::int32_t level = model.RowOutlineLevel(row);
  // The caption is moved for plain rows as well as nodes, so captions of one level line up whether
  // or not a button is drawn.
  textRect.setLeft(OutlineTextLeft(rect, level));
  // A node that holds no rows has nothing to open.
  if (!model.IsSubtotal(row) || tolvar::grid::OutlineEnd(model, row) == row + 1) return;
  const QRect button = OutlineButtonRect(rect, level);
  painter.setPen(fore);
  // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so the rectangle
  // is shrunk to keep the outline within the button.
  painter.drawRect(button.adjusted(0, 0, -1, -1));
  const QPoint centre = button.center();
  painter.drawLine(button.left() + 2, centre.y(), button.right() - 2, centre.y());
  // The horizontal bar alone is a minus for an open node; this second bar turns it into a plus for
  // a collapsed one.
  if (model.IsCollapsed(row)) painter.drawLine(centre.x(), button.top() + 2, centre.x(), button.bottom() - 2);
}
}  // namespace

// In a cell starting at x = 0, a level 2 button covers pixels 31 to 39 and the caption starts at
// 45, one outline step after the button's left edge. Halving the button size centres it vertically
// on the cell.
QRect OutlineButtonRect(const QRect& cell, std::int32_t level) {
  const int left = cell.left() + 3 + level * kOutlineStep;
  return {left, cell.center().y() - kOutlineButton / 2, kOutlineButton, kOutlineButton};
}

int OutlineTextLeft(const QRect& cell, std::int32_t level) {
  return cell.left() + 3 + (level + 1) * kOutlineStep;
}

QFont GridFont(const GridModel& model, const GridLook& look) {
  QFont font = look.font;
  // An empty name in the model keeps the look's family, while the size is taken from the model in
  // every case.
  if (!model.FontName().empty()) font.setFamily(QString::fromStdString(model.FontName()));
  font.setPointSizeF(model.FontSize());
  return font;
}

// Each style field that is set wins over the default. Without its own text colour, a fixed cell
// takes the palette's button text, and the look's foreColor reaches other cells only. `text`
// should be the displayed text, because it decides the side for general alignment.
CellLook LookOfCell(const GridModel& model, std::int32_t row, std::int32_t col, const GridLook& look,
                    const QFont& gridFont, const std::string& text) {
  const tolvar::grid::CellStyle& style = model.Style(row, col);
  const bool fixed = row < model.FixedRows() || col < model.FixedCols();
  CellLook cell;
  cell.font = gridFont;  // shared until a cell format changes it
  if (style.fontSize) cell.font.setPointSizeF(*style.fontSize);
  if (!style.fontName.empty()) cell.font.setFamily(QString::fromStdString(style.fontName));
  if (style.bold) cell.font.setBold(*style.bold);
  if (style.italic) cell.font.setItalic(*style.italic);
  if (style.underline) cell.font.setUnderline(*style.underline);
  if (style.strikethru) cell.font.setStrikeOut(*style.strikethru);
  cell.back = style.backColor ? ToQColor(*style.backColor)
                              : look.palette.color(fixed ? QPalette::Button : QPalette::Base);
  cell.fore = style.foreColor ? ToQColor(*style.foreColor)
                              : (look.foreColor && !fixed ? *look.foreColor
                                                          : look.palette.color(fixed ? QPalette::ButtonText : QPalette::Text));
  const Alignment alignment = style.alignment.value_or(model.ColAlignment(col));
  cell.alignment = ToQtAlignment(alignment, tolvar::grid::ParseNumber(text).has_value());
  // A percentage of 0 leaves `flood` unset, so PaintCell needs to test that one field only.
  if (style.floodPercent && *style.floodPercent != 0) {
    cell.floodPercent = *style.floodPercent;
    cell.flood = style.floodColor ? ToQColor(*style.floodColor) : look.palette.color(QPalette::Highlight);
  }
  return cell;
}

std::string ShownCellText(const std::string& text, const QFont& font, int width) {
  const QFontMetrics metrics(font);
  // The callback tells FitNumberText whether a candidate fits, measured in the cell's own font, so
  // bold or larger text runs out of room sooner.
  return tolvar::grid::FitNumberText(text, [&](std::string_view candidate) {
    return metrics.horizontalAdvance(QString::fromUtf8(candidate.data(), static_cast<qsizetype>(candidate.size()))) <= width;
  });
}

void PaintCell(QPainter& painter, const QRect& rect, const GridModel& model, const tolvar::grid::CellRange& range,
               const GridLook& look, const QFont& gridFont, CellState state, const QMargins& padding) {
  // For a merged block the top left cell supplies the text and style, and `rect` covers the whole
  // block.
  const std::int32_t row = range.row1;
  const std::int32_t col = range.col1;
  const std::string text = model.DisplayedText(row, col);
  const CellLook cell = LookOfCell(model, row, col, look, gridFont, text);
  const bool fixed = row < model.FixedRows() || col < model.FixedCols();
  QColor back = cell.back;
  QColor fore = cell.fore;
  // Selection replaces the cell's own colours, whereas the Cursor state keeps them and adds a
  // dotted frame at the end.
  if (state == CellState::Selected) {
    back = look.palette.color(QPalette::Highlight);
    fore = look.palette.color(QPalette::HighlightedText);
  }
  painter.fillRect(rect, back);
  if (cell.flood) {
    // The sign picks the side. In a cell 200 pixels wide starting at x = 0, 25 fills pixels 0 to
    // 49 from the left and -25 fills 150 to 199 at the right.
    const int width = static_cast<int>(rect.width() * std::abs(cell.floodPercent) / 100.0);
    QRect flood = rect;
    if (cell.floodPercent > 0)
      flood.setWidth(width);
    else
      flood.setLeft(rect.right() - width + 1);
    painter.fillRect(flood, *cell.flood);
  }
  QRect inner = rect.marginsRemoved(padding);
  // The outline gets the full `rect`, not the padded one, because button and caption positions
  // count from the cell's edge.
  if (look.outlineButtons && col == model.OutlineCol() && row >= model.FixedRows())
    PaintOutline(painter, rect, model, row, fore, inner);
  if (!text.empty()) {
    if (painter.font() != cell.font) painter.setFont(cell.font);
    painter.setPen(fore);
    const std::string shown = ShownCellText(text, cell.font, inner.width());
    painter.drawText(inner, static_cast<int>(cell.alignment) | Qt::TextSingleLine,
                     QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size())));
  }
  painter.setPen(look.palette.color(fixed ? QPalette::Dark : QPalette::Midlight));
  // Each cell draws its right and bottom edges only, so neighbours share a single line. The lines
  // lie inside `rect` and must follow the fills, which would cover them.
  painter.drawLine(rect.topRight(), rect.bottomRight());
  painter.drawLine(rect.bottomLeft(), rect.bottomRight());
  if (state == CellState::Cursor) {
    QPen pen(look.palette.color(QPalette::Text));
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    // In a cell 100 pixels wide this frame runs from pixel 1 to 98, clear of the grid line at 99.
    painter.drawRect(rect.adjusted(1, 1, -2, -2));
  }
}

}  // namespace tolvar::ui::grid
