/*
 * Paints the small toolbar pictures with QPainter and hands them out as icons found by a key.
 * ToolbarIcon looks the key up in a fixed table of drawing functions, and Draw runs the one it
 * finds on a blank pixmap, once at normal and once at double resolution. The drawing functions
 * work on a 24 by 24 grid and know nothing of the scale. Shapes are painted back to front, so a
 * later call covers an earlier one, and pen and brush stay as the last call or helper left them. A
 * QGuiApplication must exist first, because pixmaps are made.
 */
#include "frontend/shell/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>
#include <map>
#include <string>

namespace tolvar::shell {
namespace {

// Side of the drawing grid in logical units; the coordinates below are written for 24, so another
// value would crop the pictures or leave a margin, not resize them.
constexpr int kSize = 24;
const QColor kInk(60, 60, 70);

// The outline cuts off the top right corner and two short lines add the folded flap. For the
// rectangle (5.5, 2.5, 13, 19) the right edge is 18.5, so the cut runs from (13.5, 2.5) to (18.5,
// 7.5). Pen and brush are replaced, so a caller sets its own again before drawing on.
void Page(QPainter& p, QRectF r, const QColor& fill = Qt::white) {
  QPainterPath path;
  const qreal fold = 5;
  path.moveTo(r.left(), r.top());
  path.lineTo(r.right() - fold, r.top());
  path.lineTo(r.right(), r.top() + fold);
  path.lineTo(r.right(), r.bottom());
  path.lineTo(r.left(), r.bottom());
  path.closeSubpath();
  p.setPen(QPen(kInk, 1.2));
  p.setBrush(fill);
  p.drawPath(path);
  p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
  p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

void Lines(QPainter& p, QRectF r, int count, const QColor& colour = QColor(120, 130, 150)) {
  p.setPen(QPen(colour, 1.2));
  for (int i = 0; i < count; ++i) {
    // The lines spread from the top edge to the bottom edge: 3 lines in a height of 6 from y 12
    // fall at 12, 15 and 18. The lower bound of 1 avoids a division by zero for a single line,
    // which then lies on the top edge.
    const qreal y = r.top() + i * r.height() / std::max(count - 1, 1);
    p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
  }
}

void Folder(QPainter& p) {
  p.setPen(QPen(QColor(150, 110, 20), 1.2));
  p.setBrush(QColor(240, 190, 70));
  QPainterPath back;
  back.moveTo(2.5, 6.5);
  back.lineTo(9, 6.5);
  back.lineTo(11, 8.5);
  back.lineTo(19.5, 8.5);
  back.lineTo(19.5, 19.5);
  back.lineTo(2.5, 19.5);
  back.closeSubpath();
  p.drawPath(back);
  // The lighter front flap shares the bottom edge with the back and leans out to x 22, so it must
  // be painted second to look open.
  p.setBrush(QColor(252, 214, 110));
  QPolygonF front;
  front << QPointF(4.5, 11.5) << QPointF(22, 11.5) << QPointF(19.5, 19.5) << QPointF(2.5, 19.5);
  p.drawPolygon(front);
}

void Sheet(QPainter& p) {
  p.setPen(QPen(QColor(20, 110, 60), 1.2));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(3.5, 3.5, 17, 17));
  p.setPen(QPen(QColor(120, 170, 140), 1));
  for (qreal x : {9.5, 15.5}) p.drawLine(QPointF(x, 3.5), QPointF(x, 20.5));
  for (qreal y : {8.5, 13.5}) p.drawLine(QPointF(3.5, y), QPointF(20.5, y));
  // The header band goes over the grid lines already drawn, hiding their top part between y 3.5
  // and 8.5; the white cross has to follow it or it would be covered.
  p.fillRect(QRectF(3.5, 3.5, 17, 5), QColor(30, 130, 70));
  p.setPen(QPen(Qt::white, 1.6));
  p.drawLine(QPointF(10, 4.5), QPointF(14, 7.5));
  p.drawLine(QPointF(14, 4.5), QPointF(10, 7.5));
}

void Floppy(QPainter& p) {
  p.setPen(QPen(QColor(30, 60, 120), 1.2));
  p.setBrush(QColor(60, 110, 190));
  p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 2, 2);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(7, 3.5, 10, 6));
  p.setBrush(QColor(220, 225, 235));
  p.drawRect(QRectF(6.5, 13, 11, 7.5));
  // Painted in the body's colour over the white plate, so that it looks like a slot cut through
  // it.
  p.fillRect(QRectF(13.5, 4.5, 2, 4), QColor(60, 110, 190));
}

void Printer(QPainter& p) {
  // The paper reaches down to y 10.5 and the body starts at 9.5, so the body drawn afterwards
  // hides the paper's lower edge.
  Page(p, QRectF(7.5, 2.5, 9, 8));
  p.setPen(QPen(kInk, 1.2));
  p.setBrush(QColor(170, 175, 185));
  p.drawRoundedRect(QRectF(2.5, 9.5, 19, 8), 2, 2);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(6.5, 14.5, 11, 7));
  p.fillRect(QRectF(17.5, 11, 2, 1.5), QColor(80, 200, 80));
}

void Scissors(QPainter& p) {
  p.setPen(QPen(kInk, 1.6));
  // The blades cross at (12, 10.5), so each one ends at the ring on the opposite side.
  p.drawLine(QPointF(7, 3), QPointF(15, 15));
  p.drawLine(QPointF(17, 3), QPointF(9, 15));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(200, 50, 50), 2));
  p.drawEllipse(QPointF(8, 18), 3.2, 3.2);
  p.drawEllipse(QPointF(16, 18), 3.2, 3.2);
}

void Copy(QPainter& p) {
  // The tinted sheet behind comes first; the white one, 6 to the right and 5 down, then covers
  // part of it.
  Page(p, QRectF(3.5, 2.5, 11, 14), QColor(235, 238, 245));
  Page(p, QRectF(9.5, 7.5, 11, 14));
  Lines(p, QRectF(11.5, 12, 6, 6), 3);
}

void Paste(QPainter& p) {
  p.setPen(QPen(QColor(110, 80, 40), 1.2));
  p.setBrush(QColor(190, 140, 80));
  p.drawRoundedRect(QRectF(3.5, 4.5, 14, 17), 2, 2);
  p.setBrush(QColor(200, 200, 205));
  p.drawRoundedRect(QRectF(7, 2.5, 7, 4), 1, 1);
  Page(p, QRectF(10.5, 9.5, 10, 12));
  Lines(p, QRectF(12.5, 13.5, 5, 5), 3);
}

void Cross(QPainter& p) {
  p.setPen(QPen(QColor(200, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(6, 6), QPointF(18, 18));
  p.drawLine(QPointF(18, 6), QPointF(6, 18));
}

void Dialogue(QPainter& p) {
  p.setPen(QPen(kInk, 1.2));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(2.5, 4.5, 16, 14));
  p.fillRect(QRectF(3, 5, 15, 3), QColor(60, 110, 190));
  p.setBrush(QColor(225, 228, 235));
  p.drawRect(QRectF(11.5, 14.5, 5, 2.5));
  Lines(p, QRectF(5, 10.5, 8, 2.5), 2);
  // The flat cap ends the thick shaft exactly at (13, 20), where the thin line of the tip takes
  // over.
  p.setPen(QPen(QColor(220, 150, 30), 2.4, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(13, 20), QPointF(21, 11));
  p.setPen(QPen(kInk, 1));
  p.drawLine(QPointF(12, 21.5), QPointF(13, 20));
}

void DialogueList(QPainter& p) {
  p.setPen(QPen(kInk, 1.2));
  p.setBrush(QColor(235, 238, 245));
  p.drawRect(QRectF(6.5, 2.5, 14, 11));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(3.5, 6.5, 14, 15));
  p.fillRect(QRectF(4, 7, 13, 2.5), QColor(60, 110, 190));
  for (int i = 0; i < 3; ++i) {
    // Row centres are 12.5, 15.5 and 18.5, which keeps the last one above the frame's lower edge
    // at 21.5.
    const qreal y = 12.5 + i * 3;
    p.fillRect(QRectF(5.5, y - 1, 2, 2), QColor(60, 110, 190));
    p.setPen(QPen(QColor(120, 130, 150), 1.2));
    p.drawLine(QPointF(9, y), QPointF(15, y));
  }
}

void Arrow(QPainter& p) {
  QPolygonF arrow;
  arrow << QPointF(3, 9) << QPointF(12, 9) << QPointF(12, 4) << QPointF(21, 12) << QPointF(12, 20) << QPointF(12, 15)
        << QPointF(3, 15);
  p.setPen(QPen(QColor(20, 110, 40), 1.2));
  p.setBrush(QColor(60, 170, 80));
  p.drawPolygon(arrow);
}

void UndoArrow(QPainter& p) {
  QPainterPath path;
  path.moveTo(6, 10);
  path.cubicTo(10, 4, 20, 6, 19, 14);
  path.cubicTo(18.5, 18, 15, 20, 11, 20);
  p.setPen(QPen(QColor(60, 110, 190), 2.4, Qt::SolidLine, Qt::RoundCap));
  // The curve is an open path; with a brush set, Qt would close it and fill the inside.
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  QPolygonF head;
  head << QPointF(3, 5) << QPointF(10, 12) << QPointF(2.5, 13.5);
  // Without an outline the head keeps exactly the size of its three points.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 110, 190));
  p.drawPolygon(head);
}

void Question(QPainter& p) {
  p.setPen(QPen(QColor(30, 70, 150), 1.2));
  p.setBrush(QColor(70, 120, 210));
  p.drawEllipse(QRectF(2.5, 2.5, 19, 19));
  QFont font(QStringLiteral("Arial"));
  // A size in pixels follows the 24-unit grid at both scales, while one in points would depend on
  // the resolution.
  font.setPixelSize(15);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRectF(2.5, 2.5, 19, 19), Qt::AlignCenter, QStringLiteral("?"));
}

void Letters(QPainter& p, const QString& text) {
  p.setPen(QPen(kInk, 1.2));
  p.setBrush(QColor(235, 238, 245));
  p.drawRoundedRect(QRectF(2.5, 2.5, 19, 19), 3, 3);
  QFont font(QStringLiteral("Arial"));
  // Two letters such as "XY" need the smaller size to fit the frame; a single "X" gets 13.
  font.setPixelSize(text.size() > 1 ? 9 : 13);
  font.setBold(true);
  p.setFont(font);
  p.drawText(QRectF(2.5, 2.5, 19, 19), Qt::AlignCenter, text);
}

QPixmap Draw(const std::function<void(QPainter&)>& draw, qreal scale) {
  // The bitmap has 24 times the scale in real pixels, so 48 at scale 2, and the device pixel ratio
  // maps the 24-unit coordinates onto them. The ratio must be set before the painter is opened.
  QPixmap pixmap(static_cast<int>(kSize * scale), static_cast<int>(kSize * scale));
  pixmap.setDevicePixelRatio(scale);
  // A new pixmap's contents are undefined, so it is cleared before anything is drawn.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  draw(p);
  return pixmap;
}

}  // namespace

QIcon ToolbarIcon(std::string_view imageKey) {
  // Built once, on the first call. The transparent comparison std::less<> lets a string_view be
  // looked up without making a string; keys match exactly, upper and lower case included.
  static const std::map<std::string, std::function<void(QPainter&)>, std::less<>> kDrawings = {
      {"New", [](QPainter& p) { Page(p, QRectF(5.5, 2.5, 13, 19)); }},
      {"Open", Folder},
      {"OpenExcel", Sheet},
      {"Save", Floppy},
      {"Print", Printer},
      {"Cut", Scissors},
      {"Copy", Copy},
      {"Paste", Paste},
      {"Clear", Cross},
      {"EditLastDlg", Dialogue},
      {"LastXDlgs", DialogueList},
      {"Submit", Arrow},
      {"Undo", UndoArrow},
      {"ChartGrid", [](QPainter& p) { Sheet(p); }},
      {"FillStyle", [](QPainter& p) { Letters(p, QStringLiteral("F")); }},
      {"LineStyle", [](QPainter& p) { Letters(p, QStringLiteral("L")); }},
      {"SymbolStyle", [](QPainter& p) { Letters(p, QStringLiteral("S")); }},
      {"XAxis", [](QPainter& p) { Letters(p, QStringLiteral("X")); }},
      {"YAxis", [](QPainter& p) { Letters(p, QStringLiteral("Y")); }},
      {"Axes", [](QPainter& p) { Letters(p, QStringLiteral("XY")); }},
      {"Titles", [](QPainter& p) { Letters(p, QStringLiteral("T")); }},
      {"Legend", [](QPainter& p) { Letters(p, QStringLiteral("Lg")); }},
      {"Help", Question},
  };
  const auto drawing = kDrawings.find(imageKey);
  if (drawing == kDrawings.end()) return {};
  QIcon icon;
  // Holding both sizes lets Qt take the sharper one on a high-resolution screen. The pictures are
  // painted anew at each call, as nothing is cached here.
  for (qreal scale : {1.0, 2.0}) icon.addPixmap(Draw(drawing->second, scale));
  return icon;
}

}  // namespace tolvar::shell
