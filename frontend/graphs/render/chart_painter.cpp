/*
 * Turns a chart model into drawing calls on a QPainter, whether that paints a window, an image, an
 * SVG or a PDF page. The layout is computed first, with texts measured in the very fonts that
 * later paint them, and everything after that only places what the layout decided. Painting runs
 * from back to front: panel, titles, axes or polar frame, series, ring labels, legend. Function
 * tables, indexed by the row of a series' kind, choose how its data and its legend sample are
 * drawn. The export and page functions prepare a device and then go through the same painting
 * path.
 */
#include "frontend/graphs/render/chart_painter.h"

#include "platform/conventions/atomic_file.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPixmap>
#include <QPolygonF>
#include <QSvgGenerator>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>

namespace tolvar::graphs {
namespace {

// More points than this are drawn as a stamped picture of the symbol, not shape by shape.
constexpr std::size_t kStampedSymbolsFrom = 200;

QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

// Texts are sized in pixels from their points, as the layout measured them, whatever
// resolution the paint device claims.
QFont ChartFont(const Font& f, double pixelsPerPoint) {
  // An empty face falls back to the house family, as in the chart file.
  QFont font(f.face.empty() ? QString(kChartFontFamily) : QString::fromStdString(f.face));
  // Qt refuses a pixel size of 0 or less, so tiny texts stop at 1. A 10-point font at 96 dots per
  // inch has 96 / 72 = 1.333 pixels per point, so 13.33 rounds to 13.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(f.size * pixelsPerPoint))));
  font.setBold(f.bold);
  font.setItalic(f.italic);
  font.setUnderline(f.underline);
  return font;
}

// A label turned by `angle` degrees counter-clockwise about `anchor`, ending there or starting
// there, so that it hangs away from its axis.
void PaintTurnedText(QPainter& p, QPointF anchor, int angle, bool endsAtAnchor, double width, double height,
                     const QString& text) {
  // The anchor becomes the origin and the text box lies wholly to its left or right, centred on it
  // in height. Qt turns clockwise for positive angles, hence the minus sign. At 45 degrees, a text
  // that ends at the anchor climbs to it from the lower left.
  p.save();
  p.translate(anchor);
  p.rotate(-angle);
  if (endsAtAnchor) p.drawText(QRectF(-width, -height / 2, width, height), Qt::AlignRight | Qt::AlignVCenter, text);
  else p.drawText(QRectF(0, -height / 2, width, height), Qt::AlignLeft | Qt::AlignVCenter, text);
  p.restore();
}

// The built-in styles are only returned, but 5 to 7 also write their dash pattern into `pen`,
// which the caller must therefore keep. Lengths count in pen widths: style 6 on a pen 2 wide gives
// a dash of 12, a gap of 4, a dot of 2 and a gap of 4. Style 0 and unknown numbers are solid.
Qt::PenStyle PenStyleOf(int style, QPen& pen) {
  switch (style) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: pen.setDashPattern({1, 1}); return Qt::CustomDashLine;
    case 6: pen.setDashPattern({6, 2, 1, 2}); return Qt::CustomDashLine;
    case 7: pen.setDashPattern({6, 2, 1, 2, 1, 2}); return Qt::CustomDashLine;
    default: return Qt::SolidLine;
  }
}

QPen MakePen(Rgb colour, int style, double width) {
  QPen pen(ToQColor(colour));
  pen.setWidthF(width);
  const Qt::PenStyle s = PenStyleOf(style, pen);
  // Setting the pattern has already made the pen a custom dashed one, so only the built-in styles
  // are still to be set.
  if (s != Qt::CustomDashLine) pen.setStyle(s);
  // Qt's default square cap lengthens each dash by half the pen width at both ends. For the
  // pattern 1, 1 that would close the gaps completely and the line would look solid.
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

// Styles 2 to 7 are hatches in the given colour, which paint their lines and leave what lies
// behind visible between them. A number not listed here gives a solid fill.
QBrush FillBrush(Rgb colour, int fillStyle) {
  switch (fillStyle) {
    case kNoFill: return Qt::NoBrush;
    case 2: return QBrush(ToQColor(colour), Qt::HorPattern);
    case 3: return QBrush(ToQColor(colour), Qt::VerPattern);
    case 4: return QBrush(ToQColor(colour), Qt::FDiagPattern);
    case 5: return QBrush(ToQColor(colour), Qt::BDiagPattern);
    case 6: return QBrush(ToQColor(colour), Qt::CrossPattern);
    case 7: return QBrush(ToQColor(colour), Qt::DiagCrossPattern);
    default: return QBrush(ToQColor(colour));
  }
}

// The path is centred on the origin, so callers move the painter to the point first. y grows
// downwards, so -y is the top: an 8 by 8 Triangle runs (-4, 4), (4, 4), (0, -4) and points up.
// Polygons repeat their first corner because addPolygon does not close them, and the outline would
// lack a side.
QPainterPath SymbolPath(PointerShape shape, double w, double h) {
  QPainterPath path;
  const double x = w / 2, y = h / 2;
  switch (shape) {
    case PointerShape::Circle: path.addEllipse(QPointF(0, 0), x, y); break;
    case PointerShape::Triangle: path.addPolygon(QPolygonF({{-x, y}, {x, y}, {0, -y}, {-x, y}})); break;
    case PointerShape::DownTriangle: path.addPolygon(QPolygonF({{-x, -y}, {x, -y}, {0, y}, {-x, -y}})); break;
    case PointerShape::Diamond: path.addPolygon(QPolygonF({{0, -y}, {x, 0}, {0, y}, {-x, 0}, {0, -y}})); break;
    case PointerShape::Cross:
      path.moveTo(-x, 0), path.lineTo(x, 0), path.moveTo(0, -y), path.lineTo(0, y);
      break;
    case PointerShape::DiagonalCross:
      path.moveTo(-x, -y), path.lineTo(x, y), path.moveTo(-x, y), path.lineTo(x, -y);
      break;
    case PointerShape::Star:
      path.moveTo(-x, 0), path.lineTo(x, 0), path.moveTo(0, -y), path.lineTo(0, y);
      // The diagonals stop at 0.7 of the half sizes. In a symbol as wide as it is high, their
      // length is 0.7 times the root of 2, or 0.99 of the upright arms, so all arms look equally
      // long.
      path.moveTo(-x * 0.7, -y * 0.7), path.lineTo(x * 0.7, y * 0.7);
      path.moveTo(-x * 0.7, y * 0.7), path.lineTo(x * 0.7, -y * 0.7);
      break;
    case PointerShape::LeftTriangle: path.addPolygon(QPolygonF({{x, -y}, {x, y}, {-x, 0}, {x, -y}})); break;
    case PointerShape::RightTriangle: path.addPolygon(QPolygonF({{-x, -y}, {-x, y}, {x, 0}, {-x, -y}})); break;
    // The dot ignores the width and height: it is a circle of radius 1 at any scale.
    case PointerShape::SmallDot: path.addEllipse(QPointF(0, 0), 1, 1); break;
    case PointerShape::Rectangle: path.addRect(QRectF(-x, -y, w, h)); break;
    case PointerShape::Nothing: break;
  }
  return path;
}

// These shapes are strokes without an area, so PaintSymbol never gives them a brush. With a hidden
// outline nothing of them shows.
bool IsOpenShape(PointerShape shape) {
  return shape == PointerShape::Cross || shape == PointerShape::DiagonalCross || shape == PointerShape::Star;
}

// The width a symbol's outline is drawn with; 0 when it does not show.
double OutlineWidth(const Pointer& pointer, double scale) {
  // A visible outline is at least 1 wide, so a pen of 1 at scale 0.5 does not fade away.
  // PaintSymbols also needs this width to size its stamp.
  return pointer.outlinePen.visible ? std::max(1.0, pointer.outlinePen.width * scale) : 0;
}

// Draws at the painter's origin and leaves its own pen and brush set, so the caller must translate
// before and set its own colours afterwards.
void PaintSymbol(QPainter& p, const QPainterPath& path, const Pointer& pointer, double scale) {
  QPen outline(Qt::NoPen);
  if (pointer.outlinePen.visible) {
    outline = MakePen(pointer.outline, pointer.outlinePen.style, OutlineWidth(pointer, scale));
    // Solid: the ends of crosses and stars reach the symbol's edge; dashes keep their gaps.
    if (pointer.outlinePen.style == kSolidPen) outline.setCapStyle(Qt::SquareCap);
  }
  p.setPen(outline);
  // A filled symbol without a fill colour of its own takes its outline's colour, even when the
  // outline itself is hidden.
  p.setBrush(pointer.filled && !IsOpenShape(pointer.shape) ? QBrush(ToQColor(pointer.fill.value_or(pointer.outline))) : Qt::NoBrush);
  p.drawPath(path);
}

void PaintSymbols(QPainter& p, const Series& s, const PlacedSeries& placed, double scale) {
  if (s.pointer.shape == PointerShape::Nothing) return;
  // Both sizes are kept to at least one pixel, so small zooms do not shrink the symbols to
  // nothing.
  const double w = std::max(1.0, s.pointer.width * scale), h = std::max(1.0, s.pointer.height * scale);
  const QPainterPath path = SymbolPath(s.pointer.shape, w, h);
  std::size_t count = 0;
  for (const auto& run : placed.runs) count += run.size();
  // Many points on pixels (a picture, or the window on a raster backing store): draw the symbol
  // once and stamp it. SVG, PDF and print keep their shapes.
  if (count >= kStampedSymbolsFrom && p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster) {
    // The outline reaches half its width past the path on either side, so its whole width is
    // added, and 3 more leave room for soft edges. An 8 by 8 symbol with an outline of 1 gets a
    // stamp of 9 + 3 = 12 pixels.
    const int side = static_cast<int>(std::ceil(std::max(w, h) + OutlineWidth(s.pointer, scale))) + 3;
    QImage stamp(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before the symbol is drawn on it.
    stamp.fill(Qt::transparent);
    {
      // This painter lives in a block of its own so that it has finished with the stamp before the
      // stamp is drawn from.
      QPainter sp(&stamp);
      sp.setRenderHint(QPainter::Antialiasing);
      sp.translate(side / 2.0, side / 2.0);
      PaintSymbol(sp, path, s.pointer, scale);
    }
    const double half = side / 2.0;
    // Whole coordinates keep the stamp from being blurred between pixels. With a half side of 6, a
    // point at x = 100.3 is stamped from 94 instead of 94.3, so a symbol can sit up to half a
    // pixel off its point.
    for (const auto& run : placed.runs)
      for (const PointF& pt : run) p.drawImage(QPointF(std::round(pt.x - half), std::round(pt.y - half)), stamp);
    return;
  }
  // Each symbol is moved from the same starting state; without the save and restore the
  // translations would add up from point to point.
  for (const auto& run : placed.runs)
    for (const PointF& pt : run) {
      p.save();
      p.translate(pt.x, pt.y);
      PaintSymbol(p, path, s.pointer, scale);
      p.restore();
    }
}

// The scales a series is painted at: symbols and pens (pixels per 96-dpi pixel, with the zoom) and
// texts (pixels per point).
struct PaintScales {
  double pixelScale = 1;
  double pixelsPerPoint = 1;
};

// Every run is a polyline of its own, so the breaks between runs stay open instead of being
// bridged.
void PaintLine(QPainter& p, const Series& s, const PlacedSeries& placed, double scale) {
  p.setPen(MakePen(s.colour, s.line.style, std::max(1.0, s.line.width * scale)));
  p.setBrush(Qt::NoBrush);
  for (const auto& run : placed.runs) {
    // A single point makes no line; PaintSymbols still marks it when the symbols are visible.
    if (run.size() < 2) continue;
    QPolygonF polygon;
    polygon.reserve(static_cast<int>(run.size()));
    for (const PointF& pt : run) polygon.append(QPointF(pt.x, pt.y));
    p.drawPolyline(polygon);
  }
}

// Many points: the line without antialiasing keeps a 50,000-point chart fast.
void PaintLineAndSymbols(QPainter& p, const Series& s, const PlacedSeries& placed, const PaintScales& scales) {
  std::size_t count = 0;
  for (const auto& run : placed.runs) count += run.size();
  // The count covers all runs together: 4,999 points are still smoothed, 5,000 are not.
  p.setRenderHint(QPainter::Antialiasing, count < 5000);
  if (s.line.visible) PaintLine(p, s, placed, scales.pixelScale);
  // The hint stays with the painter, so it goes back on for the symbols and for whatever is
  // painted after this series. Symbols come after the line so that they lie on top of it.
  p.setRenderHint(QPainter::Antialiasing, true);
  if (s.pointer.visible) PaintSymbols(p, s, placed, scales.pixelScale);
}

// Each bar in its point's colour (a fill style without fill: the series' own).
void PaintBars(QPainter& p, const Series& s, const PlacedSeries& placed, const PaintScales&) {
  // The outline is 1 wide at every scale, so PaintBars needs none of the scales; the parameter is
  // there to fit the table of series paintings.
  p.setPen(s.outlineVisible ? QPen(ToQColor(s.outlineColour), 1) : QPen(Qt::NoPen));
  for (std::size_t k = 0; k < placed.bars.size(); ++k) {
    const Rect& r = placed.bars[k];
    // Bar k belongs to point k, so the layout must keep the bars in the order of the points. A bar
    // beyond the last point takes the series' fill colour instead of reading past the end.
    const Rgb colour = s.fillStyle == kNoFill ? s.fillColour : s.points.size() > k ? s.points[k].colour : s.fillColour;
    p.setBrush(FillBrush(colour, s.fillStyle));
    p.drawRect(QRectF(r.x, r.y, r.width, r.height));
  }
}

// Font and pen are the painter's current ones, so both must be set before the call.
void PaintText(QPainter& p, const QRectF& box, int flags, const std::string& text) {
  p.drawText(box, flags, QString::fromStdString(text));
}

// The width and height of a text of lines broken at LF.
QSizeF BlockSize(const QFontMetricsF& metrics, const QString& text) {
  // An empty text still splits into one empty line and so has the height of one line with no
  // width. Three lines in a font 16 high make a block of 48.
  const QStringList lines = text.split('\n');
  double widest = 0;
  for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
  return {widest, metrics.height() * lines.size()};
}

// A box: filled box between the hinges with its outline, the median across it, whiskers out to
// their ends with caps half the box's breadth, mild outliers as hollow and extreme ones as
// filled circles.
void PaintBoxes(QPainter& p, const Series& s, const PlacedSeries& placed, const PaintScales& scales) {
  const double scale = scales.pixelScale;
  const QColor outline = ToQColor(s.outlineColour);
  for (const PlacedBox& box : placed.boxes) {
    // Points along the box: (value pixel, offset across) in device pixels.
    auto at = [&](double along, double across) {
      // The same drawing code serves both directions by swapping the coordinates here. With the
      // centre at 50, at(120, -5) is (120, 45) in a horizontal box and (45, 120) in an upright
      // one.
      return box.horizontal ? QPointF(along, box.centre + across) : QPointF(box.centre + across, along);
    };
    const double half = box.halfWidth, cap = box.halfWidth / 2;
    // Whiskers, caps, median and outliers use the outline's colour even when the outline is
    // hidden; outlineVisible only governs the border of the box.
    p.setPen(QPen(outline, std::max(1.0, s.box.whiskerPenWidth * scale)));
    p.drawLine(at(box.lowerWhisker, 0), at(box.lowerHinge, 0));
    p.drawLine(at(box.upperHinge, 0), at(box.upperWhisker, 0));
    p.drawLine(at(box.lowerWhisker, -cap), at(box.lowerWhisker, cap));
    p.drawLine(at(box.upperWhisker, -cap), at(box.upperWhisker, cap));
    p.setPen(s.outlineVisible ? QPen(outline, std::max(1.0, s.box.outlinePenWidth * scale)) : QPen(Qt::NoPen));
    p.setBrush(FillBrush(s.fillColour, s.fillStyle));
    // On an upright box higher values usually have smaller y, so the upper hinge would give the
    // rectangle a negative height. Normalizing puts the corners in order.
    p.drawRect(QRectF(at(box.lowerHinge, -half), at(box.upperHinge, half)).normalized());
    // The median comes after the box, as the fill would cover it.
    p.setPen(QPen(outline, std::max(1.0, s.box.medianPenWidth * scale)));
    p.drawLine(at(box.median, -half), at(box.median, half));
    // A quarter of the box's breadth, kept between 2 and 4 scaled pixels. At scale 1 a half width
    // of 6 gives a radius of 3, and one of 20 gives 10, cut to 4.
    const double r = std::clamp(half / 2, 2 * scale, 4 * scale);
    p.setPen(QPen(outline, 1));
    p.setBrush(Qt::NoBrush);
    for (const double v : box.mild) p.drawEllipse(at(v, 0), r, r);
    p.setBrush(outline);
    for (const double v : box.extreme) p.drawEllipse(at(v, 0), r, r);
  }
}

QPolygonF Polygon(const std::vector<PointF>& run) {
  QPolygonF polygon;
  polygon.reserve(static_cast<int>(run.size()));
  for (const PointF& pt : run) polygon.append(QPointF(pt.x, pt.y));
  return polygon;
}

// Each run is one closed shape: drawPolygon joins its last point to the first. The winding rule
// keeps a shape filled where it passes over itself in the same direction, where the odd-even rule
// would leave a hole.
void PaintPolarShape(QPainter& p, const Series& s, const PlacedSeries& placed, const PaintScales&) {
  p.setPen(s.outlineVisible ? QPen(ToQColor(s.outlineColour), 1) : QPen(Qt::NoPen));
  p.setBrush(FillBrush(s.fillColour, s.fillStyle));
  for (const auto& run : placed.runs) p.drawPolygon(Polygon(run), Qt::WindingFill);
}

// Works in two passes, all slices and then all marks, so that no slice covers the mark or leader
// line of one before it. The caption comes last.
void PaintSlices(QPainter& p, const Series& s, const PlacedSeries& placed, const PaintScales& scales) {
  const double pixelsPerPoint = scales.pixelsPerPoint;
  p.setPen(s.outlineVisible ? QPen(ToQColor(s.outlineColour), 1) : QPen(Qt::NoPen));
  for (const PlacedSlice& slice : placed.slices) {
    const QRectF square(slice.centre.x - slice.radius, slice.centre.y - slice.radius, 2 * slice.radius,
                        2 * slice.radius);
    // Slices are never left empty: a style without fill is drawn solid here.
    p.setBrush(FillBrush(slice.colour, s.fillStyle == kNoFill ? kSolidFill : s.fillStyle));
    // Qt counts sixteenths of a degree counter-clockwise from three o'clock.
    const int start = static_cast<int>(std::lround((90 - slice.startBearing) * 16));
    // Bearings run clockwise from twelve o'clock, against Qt's direction, so the span is negative.
    // A slice from bearing 0 with a sweep of 90 starts at 1440 and spans -1440, the quarter from
    // twelve to three o'clock.
    const int span = static_cast<int>(std::lround(-slice.sweep * 16));
    // A lone slice that fills the pie is drawn as a circle, because drawPie would add a radius
    // line to it. The small tolerance catches sweeps that rounding left just short of 360.
    if (slice.sweep >= 360 - 1e-9) p.drawEllipse(square);
    else p.drawPie(square, start, span);
  }
  p.setFont(ChartFont(SizedFont(10), pixelsPerPoint));
  const QFontMetricsF metrics(p.font());
  for (const PlacedSlice& slice : placed.slices) {
    if (slice.mark.empty()) continue;
    // The leader line starts on the rim halfway through the slice. With bearing 0 and sweep 180
    // the middle is 90 degrees, where the sine is 1 and the cosine 0: the rightmost point of the
    // circle.
    const double middle = (slice.startBearing + slice.sweep / 2) * std::numbers::pi / 180;
    const QPointF rim(slice.centre.x + slice.radius * std::sin(middle),
                      slice.centre.y - slice.radius * std::cos(middle));
    const QPointF anchor(slice.markAnchor.x, slice.markAnchor.y);
    p.setPen(QPen(QColor(0, 0, 0), 1));
    p.drawLine(rim, anchor);
    const QString text = QString::fromStdString(slice.mark);
    const double w = metrics.horizontalAdvance(text) + 2, h = metrics.height();
    // The text starts 2 away from the anchor on the outer side and is aligned towards it, so the
    // leader line ends beside the text and not under it.
    const QRectF box = slice.markOnLeft ? QRectF(anchor.x() - w - 2, anchor.y() - h / 2, w, h)
                                        : QRectF(anchor.x() + 2, anchor.y() - h / 2, w, h);
    p.drawText(box, (slice.markOnLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, text);
  }
  // A caption box without width means that the series has no caption to paint.
  if (placed.captionBox.width > 0) {
    p.setFont(ChartFont(SizedFont(12), pixelsPerPoint));
    const Rect& c = placed.captionBox;
    PaintText(p, QRectF(c.x, c.y, c.width, c.height), Qt::AlignHCenter | Qt::AlignTop, s.title);
  }
}

// The polar frame behind the series: spokes when the bottom axis' grid is on, rings when the
// left axis' is, and the outer circle.
void PaintPolarGrid(QPainter& p, const Chart& chart, const PolarLayout& polar) {
  const QPointF centre(polar.centre.x, polar.centre.y);
  p.setBrush(Qt::NoBrush);
  if (chart.bottom.gridVisible) {
    p.setPen(MakePen(chart.bottom.gridColour, chart.bottom.gridStyle, 1));
    // Spokes use bearings as the slices do: 0 points up and 90 to the right, which is why x takes
    // the sine and y the negative cosine.
    for (const double bearing : polar.spokes) {
      const double b = bearing * std::numbers::pi / 180;
      p.drawLine(centre, centre + QPointF(polar.radius * std::sin(b), -polar.radius * std::cos(b)));
    }
  }
  if (chart.left.gridVisible) {
    p.setPen(MakePen(chart.left.gridColour, chart.left.gridStyle, 1));
    // A ring's tick position is its radius in pixels, measured from the centre, not a place on the
    // page.
    for (const Tick& ring : polar.rings) p.drawEllipse(centre, ring.position, ring.position);
  }
  // The outer circle is drawn even when both grids are off.
  p.setPen(QPen(QColor(0, 0, 0), 1));
  p.drawEllipse(centre, polar.radius, polar.radius);
}

// The rings' labels over the series, each on a light backing so that it reads on a wedge too.
void PaintRingLabels(QPainter& p, const PolarLayout& polar, double pixelsPerPoint) {
  for (const PlacedText& label : polar.ringLabels) {
    const QRectF box(label.box.x, label.box.y, label.box.width, label.box.height);
    // The backing has no border, and its pen must be replaced before the text, which is drawn with
    // the pen too.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 210));
    p.drawRoundedRect(box, 2, 2);
    p.setFont(ChartFont(label.font, pixelsPerPoint));
    p.setPen(ToQColor(label.font.colour));
    PaintText(p, box, Qt::AlignCenter, label.text);
  }
}

using SeriesPaint = void (*)(QPainter&, const Series&, const PlacedSeries&, const PaintScales&);

// How each painting of the series kinds' table draws a placed series, by SeriesPainting.
constexpr std::array<SeriesPaint, kSeriesPaintingCount> kSeriesPaints{PaintLineAndSymbols, PaintBars, PaintBoxes,
                                                                      PaintSlices, PaintPolarShape};

// Must run before the series are painted, as they are meant to lie over the grid and the axis
// lines. The tick positions come from the layout; only the room taken by the labels is worked out
// here, to place the titles.
void PaintAxes(QPainter& p, const Chart& chart, const ChartLayout& layout, double scale) {
  const Rect& plot = layout.plot;
  const QColor black(0, 0, 0);
  const double tick = 4 * scale;
  // Grids first, behind the series.
  auto grid = [&](const Axis& axis, const AxisLayout& al, bool vertical) {
    // `vertical` describes the axis, not its lines: the left axis' grid runs across the plot and
    // the bottom axis' grid runs up it. The right axis draws no grid.
    if (!axis.gridVisible) return;
    p.setPen(MakePen(axis.gridColour, axis.gridStyle, 1));
    for (const Tick& t : al.ticks) {
      if (vertical) p.drawLine(QPointF(plot.x, t.position), QPointF(plot.Right(), t.position));
      else p.drawLine(QPointF(t.position, plot.y), QPointF(t.position, plot.Bottom()));
    }
  };
  grid(chart.left, layout.left, true);
  grid(chart.bottom, layout.bottom, false);

  p.setPen(QPen(black, 1));
  p.setBrush(Qt::NoBrush);
  if (chart.left.axisLineVisible) p.drawLine(QPointF(plot.x, plot.y), QPointF(plot.x, plot.Bottom()));
  if (chart.bottom.axisLineVisible) p.drawLine(QPointF(plot.x, plot.Bottom()), QPointF(plot.Right(), plot.Bottom()));
  // The right line depends on whether the axis is in use, not on an axisLineVisible flag as the
  // other two do.
  if (layout.right.used) p.drawLine(QPointF(plot.Right(), plot.y), QPointF(plot.Right(), plot.Bottom()));

  const double pps = layout.pixelsPerPoint;
  // Bottom labels.
  double labelsBottom = plot.Bottom() + tick;
  // From here labelsBottom grows to the lowest edge of any label, and the bottom title is placed
  // under it. Each label branch below must therefore raise it by the height it really takes.
  const int bottomAngle = chart.bottom.labelAngle;
  for (const Tick& t : layout.bottom.ticks) {
    // The font is set for each tick, as a tick carries its own, and before BlockSize, which
    // measures with the painter's font.
    p.setFont(ChartFont(t.font, pps));
    const QSizeF block = BlockSize(QFontMetricsF(p.font()), QString::fromStdString(t.text));
    const double h = block.height(), w = block.width();
    p.setPen(black);
    p.drawLine(QPointF(t.position, plot.Bottom()), QPointF(t.position, plot.Bottom() + tick));
    p.setPen(ToQColor(t.font.colour));
    if (bottomAngle == 90) {
      p.save();
      p.translate(t.position + h / 2 - 2, plot.Bottom() + tick + 2);
      p.rotate(-90);
      PaintText(p, QRectF(-w, 0, w, h), Qt::AlignRight | Qt::AlignTop, t.text);
      p.restore();
      // Turned upright, a label takes its width downwards. With a tick of 4 and a text 60 wide the
      // labels end 4 + 2 + 60 = 66 below the plot.
      labelsBottom = std::max(labelsBottom, plot.Bottom() + tick + 2 + w);
    } else if (bottomAngle == 0) {
      // The box reaches 200 to either side of the tick, so centring in it centres the text on the
      // tick.
      PaintText(p, QRectF(t.position - 200, plot.Bottom() + tick, 400, h), Qt::AlignHCenter | Qt::AlignTop, t.text);
      labelsBottom = std::max(labelsBottom, plot.Bottom() + tick + h);
    } else {
      const double radians = bottomAngle * std::numbers::pi / 180;
      // A positive sine, as at 45 degrees, makes the label end at its tick and hang to the lower
      // left; a negative one, as at 315, makes it start there and hang to the lower right. The
      // anchor sinks by h * c / 2 so that the turned text's upper corner stays clear of the tick.
      const double s = std::sin(radians), c = std::fabs(std::cos(radians));
      PaintTurnedText(p, QPointF(t.position, plot.Bottom() + tick + 2 + h * c / 2), bottomAngle, s > 0, w, h,
                      QString::fromStdString(t.text));
      // This is the height of the turned block. At 45 degrees a text 60 wide and 16 high takes
      // 42.4 + 11.3, about 53.7, below the tick and its gap of 2.
      labelsBottom = std::max(labelsBottom, plot.Bottom() + tick + 2 + w * std::fabs(s) + h * c);
    }
  }
  // Left and right labels.
  auto verticalLabels = [&](const Axis& axis, const AxisLayout& al, bool right) {
    for (const Tick& t : al.ticks) {
      p.setFont(ChartFont(t.font, pps));
      const QSizeF block = BlockSize(QFontMetricsF(p.font()), QString::fromStdString(t.text));
      const double h = block.height();
      p.setPen(black);
      if (right) p.drawLine(QPointF(plot.Right(), t.position), QPointF(plot.Right() + tick, t.position));
      else p.drawLine(QPointF(plot.x - tick, t.position), QPointF(plot.x, t.position));
      p.setPen(ToQColor(t.font.colour));
      if (axis.labelAngle != 0) {
        const double w = block.width();
        const QPointF anchor = right ? QPointF(plot.Right() + tick + 2, t.position) : QPointF(plot.x - tick - 2, t.position);
        // A label must lie outside the plot whichever way it reads. At 30 degrees the cosine is
        // positive, so it ends at its tick on the left axis and starts there on the right; at 180
        // degrees both are reversed.
        const bool readsRightwards = std::cos(axis.labelAngle * std::numbers::pi / 180) >= 0;
        PaintTurnedText(p, anchor, axis.labelAngle, readsRightwards != right, w, h, QString::fromStdString(t.text));
      } else if (right) {
        // The box is far wider than a label needs, so the alignment alone puts the text beside its
        // tick, and the width is not measured.
        PaintText(p, QRectF(plot.Right() + tick + 2, t.position - h / 2, 1000, h), Qt::AlignLeft | Qt::AlignVCenter,
                  t.text);
      } else {
        PaintText(p, QRectF(plot.x - tick - 2 - 1000, t.position - h / 2, 1000, h), Qt::AlignRight | Qt::AlignVCenter,
                  t.text);
      }
    }
  };
  verticalLabels(chart.left, layout.left, false);
  if (layout.right.used) verticalLabels(chart.right, layout.right, true);

  // Axis titles.
  if (layout.bottom.titleShown) {
    p.setFont(ChartFont(chart.bottom.title.font, pps));
    p.setPen(ToQColor(chart.bottom.title.font.colour));
    const double h = QFontMetricsF(p.font()).height();
    PaintText(p, QRectF(plot.x, labelsBottom + 2, plot.width, h), Qt::AlignHCenter | Qt::AlignTop,
              chart.bottom.title.text);
  }
  auto verticalTitle = [&](const TextStyle& title, bool shown, double x, bool right) {
    if (!shown) return;
    p.setFont(ChartFont(title.font, pps));
    p.setPen(ToQColor(title.font.colour));
    const double h = QFontMetricsF(p.font()).height();
    p.save();
    // After the turn the box's width runs along the axis, so it takes the plot's height, and the
    // title is centred on the middle of the plot. The left title reads upwards and the right one
    // downwards.
    p.translate(x, plot.y + plot.height / 2);
    p.rotate(right ? 90 : -90);
    PaintText(p, QRectF(-plot.height / 2, -h / 2, plot.height, h), Qt::AlignCenter, title.text);
    p.restore();
  };
  // The title is centred on x, so half its height is added to keep its edge 8 inside the area: a
  // font 16 high is centred at 16.
  verticalTitle(chart.left.title, layout.left.titleShown,
                layout.area.x + 8 + QFontMetricsF(ChartFont(chart.left.title.font, pps)).height() / 2, false);
  if (layout.right.used) {
    // The left title is placed from the area's edge, but the right one follows its labels, so
    // their widest text has to be found first.
    double widest = 0;
    for (const Tick& t : layout.right.ticks)
      widest = std::max(widest, QFontMetricsF(ChartFont(t.font, pps)).horizontalAdvance(QString::fromStdString(t.text)));
    verticalTitle(chart.right.title, layout.right.titleShown,
                  plot.Right() + tick + widest + 6 + QFontMetricsF(ChartFont(chart.right.title.font, pps)).height() / 2,
                  true);
  }
}

// One line in its box, cut with "…" where it is wider.
void PaintElided(QPainter& p, const QRectF& box, const QString& text) {
  // The sample can take more room than the entry has, which makes the width negative; it then
  // counts as 0.
  const QString shown = QFontMetricsF(p.font()).elidedText(text, Qt::ElideRight, std::max(0.0, box.width()));
  p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, shown);
}

// A line series' sample: a stretch of its line with a symbol on it; `mid` is the entry's middle.
void PaintLineSample(QPainter& p, const Series& s, const QRectF& sample, double mid, double scale) {
  // Line and symbol each follow their own visibility, as in the plot, so a series of symbols alone
  // shows no line here.
  if (s.line.visible) {
    p.setPen(MakePen(s.colour, s.line.style, std::max(1.0, s.line.width * scale)));
    p.drawLine(QPointF(sample.left(), mid), QPointF(sample.right(), mid));
  }
  if (s.pointer.visible) {
    p.save();
    p.translate(sample.center());
    PaintSymbol(p, SymbolPath(s.pointer.shape, s.pointer.width * scale, s.pointer.height * scale), s.pointer, scale);
    p.restore();
  }
}

// A filled series' sample: a box in its fill with its outline.
void PaintFilledSample(QPainter& p, const Series& s, const QRectF& sample, double, double) {
  // The border shows here whether or not the series' outline is visible, so that a series without
  // fill still has a box to see. A sample of 20 by 12 leaves a box of 14 by 10.
  p.setPen(QPen(ToQColor(s.outlineColour), 1));
  p.setBrush(FillBrush(s.fillColour, s.fillStyle));
  p.drawRect(sample.adjusted(3, 1, -3, -1));
}

using LegendPaint = void (*)(QPainter&, const Series&, const QRectF& sample, double mid, double scale);

// The legend's samples by LegendSample.
constexpr std::array<LegendPaint, kLegendSampleCount> kLegendSamples{PaintLineSample, PaintFilledSample};

void PaintLegend(QPainter& p, const Chart& chart, const ChartLayout& layout, double scale) {
  // Without entries not even the frame is drawn.
  if (layout.legend.empty()) return;
  const double pps = layout.pixelsPerPoint;
  const Rect& box = layout.legendBox;
  p.setPen(QPen(QColor(0, 0, 0), 1));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(box.x, box.y, box.width, box.height));
  // Set once for all entries: nothing in the loop changes the font.
  p.setFont(ChartFont(SizedFont(chart.legend.fontSize), pps));
  for (const LegendEntry& entry : layout.legend) {
    const Series& s = chart.series[entry.series];
    const Rect& r = entry.box;
    double x = r.x;
    const double mid = r.y + r.height / 2;
    // An entry with a point stands for one slice and has neither a check box nor a sample from the
    // table, so it ends with its own text and goes on to the next entry.
    if (entry.point != kNoPoint) {  // a pie slice
      const QRectF sample(x, mid - 6 * scale, 20 * scale, 12 * scale);
      const ChartPoint& point = s.points[entry.point];
      Rgb colour = point.colour;
      // The colour the slice was really placed with wins over the point's own, so legend and pie
      // agree. The point's colour stays when no placed slice matches.
      for (const PlacedSeries& placed : layout.series)
        for (const PlacedSlice& slice : placed.slices)
          if (placed.series == entry.series && slice.point == entry.point) colour = slice.colour;
      p.setPen(QPen(ToQColor(s.outlineColour), 1));
      p.setBrush(ToQColor(colour));
      p.drawRect(sample.adjusted(3, 1, -3, -1));
      p.setPen(QColor(0, 0, 0));
      PaintElided(p, QRectF(sample.right() + 4, r.y, r.Right() - sample.right() - 4, r.height),
                  QString::fromStdString(point.label).trimmed());
      continue;
    }
    if (chart.legend.checkBoxes) {
      // The box keeps 2 free above and below in a low row: a row 12 high at scale 1 gives a side
      // of 8, and any row of 14 or more gives 10.
      const double side = std::min(r.height - 4, 10 * scale);
      const QRectF check(x, mid - side / 2, side, side);
      p.setPen(QPen(QColor(0, 0, 0), 1));
      p.setBrush(Qt::white);
      p.drawRect(check);
      // A hidden series keeps its entry, with an empty box.
      if (s.shown) {
        p.drawLine(QPointF(check.left() + 2, check.center().y()), QPointF(check.center().x(), check.bottom() - 2));
        p.drawLine(QPointF(check.center().x(), check.bottom() - 2), QPointF(check.right() - 2, check.top() + 2));
      }
      x += side + 4;
    }
    const QRectF sample(x, mid - 6 * scale, 20 * scale, 12 * scale);
    kLegendSamples[static_cast<std::size_t>(KindRow(s.kind).legend)](p, s, sample, mid, scale);
    // The sample may have left another pen behind, and the title is drawn with the pen.
    p.setPen(QColor(0, 0, 0));
    PaintElided(p, QRectF(sample.right() + 4, r.y, r.Right() - sample.right() - 4, r.height),
                QString::fromStdString(s.title));
  }
}

}  // namespace

// Measures with ChartFont, the function that also sets the painted fonts, so the boxes of the
// layout fit the texts drawn in them. The resolution is captured by value because the returned
// functions are used after this call has ended.
TextMeasure FontMeasure(double dotsPerInch) {
  auto metrics = [dotsPerInch](const Font& font) { return QFontMetricsF(ChartFont(font, dotsPerInch / 72.0)); };
  return {[metrics](std::string_view text, const Font& font) {
            // The length is passed along because a string_view need not end in a zero byte.
            return metrics(font).horizontalAdvance(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
          },
          [metrics](const Font& font) { return metrics(font).height(); }};
}

ChartLayout PaintChart(const Chart& chart, QPainter& painter, const QRectF& area, double dotsPerInch, int zoomPercent) {
  // A zoom outside 10 to 1000 percent is pulled back into that range. At 144 dots per inch and 200
  // percent the pixel scale becomes 1.5 * 2 = 3.
  const double zoom = std::clamp(zoomPercent, 10, 1000) / 100.0;
  // Font points are given to Qt against the device's own resolution; symbols and pens scale with
  // the device's pixels per 96-dpi pixel.
  const double pixelScale = dotsPerInch / 96.0 * zoom;
  // Small pictures (tiled windows) write their texts smaller, down to six tenths of their size;
  // what still does not fit the layout leaves out.
  const double textScale = std::clamp(std::min(area.width() / 480.0, area.height() / 300.0), 0.6, 1.0);
  // An area of 384 by 300 gives a text scale of 0.8, and one of 240 by 300 is held at 0.6. The
  // same product goes into the measure and into the pixels per point of the next line; if they
  // differed, texts would no longer fit their boxes.
  TextMeasure measure = FontMeasure(dotsPerInch * zoom * textScale);
  ChartLayout layout = LayOutChart(chart, area.width(), area.height(), measure, dotsPerInch * zoom * textScale / 72.0);

  painter.save();
  // The layout knows only a width and a height and counts from 0, so the origin moves to the
  // area's corner. The returned layout is relative to that corner too.
  painter.translate(area.topLeft());
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.fillRect(QRectF(0, 0, area.width(), area.height()), ToQColor(chart.panelColour));

  // A box without height means the layout gave the title no room, and the foot works the same way.
  if (layout.titleBox.height > 0) {
    painter.setFont(ChartFont(chart.title.font, layout.pixelsPerPoint));
    painter.setPen(ToQColor(chart.title.font.colour));
    const Rect& t = layout.titleBox;
    PaintText(painter, QRectF(t.x, t.y, t.width, t.height), Qt::AlignHCenter | Qt::AlignTop, chart.title.text);
  }
  if (layout.footBox.height > 0) {
    painter.setFont(ChartFont(chart.foot.font, layout.pixelsPerPoint));
    painter.setPen(ToQColor(chart.foot.font.colour));
    const Rect& f = layout.footBox;
    PaintText(painter, QRectF(f.x, f.y, f.width, f.height), Qt::AlignHCenter | Qt::AlignTop, chart.foot.text);
  }
  if (layout.shape == ChartShape::Cartesian) PaintAxes(painter, chart, layout, pixelScale);
  if (layout.shape == ChartShape::Polar) PaintPolarGrid(painter, chart, layout.polar);

  // This inner save holds only the clip of the series, which must be gone again before the legend
  // is drawn outside the plot.
  painter.save();
  const Rect& plot = layout.plot;
  // Symbols on the edge of the scale stay whole; pies and roses keep their marks outside.
  const double reach = 8 * pixelScale;
  if (layout.shape == ChartShape::Cartesian)
    painter.setClipRect(QRectF(plot.x - reach, plot.y - reach, plot.width + 2 * reach, plot.height + 2 * reach));
  const PaintScales scales{pixelScale, layout.pixelsPerPoint};
  // Later series are painted over earlier ones.
  for (const PlacedSeries& placed : layout.series) {
    const Series& s = chart.series[placed.series];
    // The enum's value is the index, so the table must list its functions in the order of
    // SeriesPainting.
    kSeriesPaints[static_cast<std::size_t>(KindRow(s.kind).painting)](painter, s, placed, scales);
  }
  painter.restore();
  if (layout.shape == ChartShape::Polar) PaintRingLabels(painter, layout.polar, layout.pixelsPerPoint);
  PaintLegend(painter, chart, layout, pixelScale);
  painter.restore();
  return layout;
}

// The size goes in through the path; PaintSymbol does not read the pointer's width and height,
// which are 0 here. At 0.7 of the side, a picture of 20 pixels holds a symbol of 14 with 3 free
// all round for the outline.
QImage SymbolPicture(PointerShape shape, int pixels) {
  QImage picture(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(pixels / 2.0, pixels / 2.0);
  const double size = pixels * 0.7;
  PaintSymbol(painter, SymbolPath(shape, size, size), Pointer{true, shape, 0, 0, {}, false, {}}, 1);
  return picture;
}

// The chart is laid out at screen resolution and the painter enlarges it, so lines with a fixed
// width of 1 grow along with the texts. At 300 dots per inch the scale is 3.125, and an area of
// 3000 by 1500 is laid out as 960 by 480.
ChartLayout PaintChartOnPage(const Chart& chart, QPainter& painter, const QRectF& area, double dotsPerInch) {
  constexpr double kScreenDotsPerInch = 96;
  const double scale = dotsPerInch / kScreenDotsPerInch;
  painter.save();
  painter.translate(area.topLeft());
  painter.scale(scale, scale);
  ChartLayout layout =
      PaintChart(chart, painter, QRectF(0, 0, area.width() / scale, area.height() / scale), kScreenDotsPerInch);
  painter.restore();
  return layout;
}

QImage RenderChartImage(const Chart& chart, QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.setDotsPerMeterX(3780);  // 96 dots per inch
  image.setDotsPerMeterY(3780);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintChart(chart, painter, QRectF(0, 0, size.width(), size.height()), 96);
  return image;
}

// Goes by the ending alone, ignoring case and surrounding blanks, so "Plot.PNG " is a PNG.
// `format` is left as it was when the result is false.
bool PictureFormatOf(const QString& path, PictureFormat& format) {
  const QString lower = path.trimmed().toLower();
  if (lower.endsWith(".png")) format = PictureFormat::Png;
  else if (lower.endsWith(".svg")) format = PictureFormat::Svg;
  else if (lower.endsWith(".pdf")) format = PictureFormat::Pdf;
  else return false;
  return true;
}

bool ExportChart(const Chart& chart, PictureFormat format, const QString& path, QSize size, std::string& error) {
  // Drawn whole first, then written over the file as every file is.
  QBuffer file;
  file.open(QIODevice::WriteOnly);
  bool painted = true;
  switch (format) {
    case PictureFormat::Png: painted = RenderChartImage(chart, size).save(&file, "PNG"); break;
    case PictureFormat::Svg: {
      QSvgGenerator svg;
      svg.setOutputDevice(&file);
      // Size and view box are equal, so one unit of the drawing is one pixel of the requested
      // size, and the resolution matches the 96 passed to PaintChart.
      svg.setSize(size);
      svg.setViewBox(QRect(QPoint(0, 0), size));
      svg.setResolution(96);
      svg.setTitle(QString::fromStdString(chart.title.text));
      QPainter painter;
      painted = painter.begin(&svg);
      if (painted) PaintChart(chart, painter, QRectF(0, 0, size.width(), size.height()), 96);
      // The buffer holds the complete document only once the painter has ended, so this must come
      // before its bytes are read.
      painter.end();
      break;
    }
    case PictureFormat::Pdf: {
      QPdfWriter pdf(&file);
      // The same 300 is passed to PaintChartOnPage below; the two must change together or the
      // chart's texts and pens get the wrong size.
      pdf.setResolution(300);
      pdf.setPageSize(QPageSize(QPageSize::A4));
      pdf.setPageOrientation(QPageLayout::Landscape);
      pdf.setTitle(QString::fromStdString(chart.title.text));
      QPainter painter;
      painted = painter.begin(&pdf);
      if (painted) {
        const QRect page = painter.viewport();
        const double aspect = static_cast<double>(size.height()) / std::max(size.width(), 1);
        // The chart takes the full page width and the height that keeps its proportions, up to the
        // page's own. On a page of 3000 by 2000, a size of 800 by 600 would need 2250 and gets
        // 2000; the chart is then laid out flatter, not narrower.
        const double w = page.width(), h = std::min<double>(page.height(), w * aspect);
        PaintChartOnPage(chart, painter, QRectF(0, 0, w, h), 300);
      }
      painter.end();
      break;
    }
  }
  // Leaves before the target is touched, so a failed drawing does not replace an existing file.
  if (!painted) {
    error = "the picture could not be drawn";
    return false;
  }
  const QByteArray& bytes = file.data();
  try {
    conv::WriteFileAtomically(path.toStdString(),
                              std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  } catch (const conv::FileWriteError& failure) {
    // Only write errors become a message; other exceptions pass on to the caller.
    error = failure.reason();
    return false;
  }
  return true;
}

}  // namespace tolvar::graphs
