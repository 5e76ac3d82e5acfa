/*
 * Lays out a text document, a grid, an image or a drawing on the pages of a paged device and
 * paints them under a running line. The static makers fill in the fields their kind needs; nothing
 * is measured until a device is known. Paint then works out the page's frame, lays the content out
 * for that device and paints page by page. PaintPage relies on what LayOut left behind, the
 * document's page size or the grid's page list, so layout must come first and on the same device.
 * PageCount runs the same layout, and Paint does it afresh.
 */
#include "platform/ui/printing/printout.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace tolvar::ui::printing {
namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kRunningLinePoints = 9.0;

QFont RunningLineFont() {
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(kRunningLinePoints);
  return font;
}

}  // namespace

// The day must be valid: month() - 1 picks the name, so March, 3, takes index 2, while an invalid
// QDate has month 0 and no entry.
std::string DayMonthYear(const QDate& day) {
  static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%s-%02d", day.day(), kMonths[static_cast<std::size_t>(day.month() - 1)],
                day.year() % 100);
  return text;
}

std::string RunningLineText(const QDate& day) { return "Tolvar+ Printout on " + DayMonthYear(day); }

// Where the running line and the body stand on a page, in device pixels.
struct Printout::Frame {
  QRectF line;  // the running line
  QRectF body;  // what is printed
  double dpi = 72;
};

Printout Printout::RichText(const QTextDocument& document) {
  Printout printout;
  printout.kind_ = Kind::RichText;
  // The clone has no parent, so the unique_ptr is its sole owner, and the wrap mode, paint device
  // and page size set on it later never reach the window's document.
  printout.document_.reset(document.clone());
  // A window that does not wrap its lines (the output window) would have them cut at the edge
  // of the paper: on paper every line wraps, at a word where it can.
  QTextOption option = printout.document_->defaultTextOption();
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  printout.document_->setDefaultTextOption(option);
  return printout;
}

Printout Printout::Table(const tolvar::grid::GridModel& grid, const grid::GridLook& look) {
  Printout printout;
  printout.kind_ = Kind::Table;
  printout.grid_ = &grid;
  printout.look_ = look;
  return printout;
}

Printout Printout::Picture(QImage picture) {
  Printout printout;
  printout.kind_ = Kind::Picture;
  printout.picture_ = std::move(picture);
  return printout;
}

Printout Printout::Drawing(Painting paint, QSizeF shape) {
  Printout printout;
  printout.kind_ = Kind::Drawing;
  printout.drawing_ = std::move(paint);
  // A shape without width or height has no proportions to keep, so 4:3 stands in.
  printout.shape_ = shape.isEmpty() ? QSizeF(4, 3) : shape;
  return printout;
}

// Defined here, where QTextDocument is complete: the header only declares it, and the unique_ptr
// needs the full type to delete it.
Printout::Printout(Printout&&) noexcept = default;
Printout& Printout::operator=(Printout&&) noexcept = default;
Printout::~Printout() = default;

Printout::Frame Printout::FrameOn(QPagedPaintDevice& device) const {
  Frame frame;
  frame.dpi = device.logicalDpiY();
  // The paint device's pixels start at the printable area's corner.
  const QRect area(QPoint(0, 0), device.pageLayout().paintRectPixels(device.logicalDpiY()).size());
  // Measured against the device, so the line's height is in its pixels; Paint must draw with this
  // same font for the text to fit.
  const QFontMetricsF metrics(RunningLineFont(), &device);
  const double lineHeight = metrics.height();
  frame.line = QRectF(area.left(), area.top(), area.width(), lineHeight);
  const double gap = lineHeight;
  // One blank line's height separates the two: with a line of 40 pixels on an area 3000 high, the
  // body starts at 80 and is 2920 high. The floor of 1 keeps the body from vanishing on a tiny
  // page.
  frame.body = QRectF(area.left(), area.top() + lineHeight + gap, area.width(),
                      std::max(1.0, area.height() - lineHeight - gap));
  return frame;
}

int Printout::LayOut(QPagedPaintDevice& device, const Frame& frame) {
  switch (kind_) {
    case Kind::RichText:
      // The layout must know the device before the page size is set, since font sizes in points
      // become pixels at its resolution, and the page breaks follow from them.
      document_->documentLayout()->setPaintDevice(&device);
      document_->setPageSize(frame.body.size());
      return std::max(1, document_->pageCount());
    case Kind::Table: {
      // The grid is paginated in twips: 600 pixels at 300 dpi are 2 inches, 2880 twips. The cast
      // rounds down, so a page never comes out larger than the body.
      const auto twips = [&](double pixels) { return static_cast<std::int32_t>(pixels * kTwipsPerInch / frame.dpi); };
      gridPages_ = grid::PaginateGrid(*grid_, twips(frame.body.width()), twips(frame.body.height()));
      // A grid that yields no pages still counts as one, which PaintPage leaves empty under the
      // running line.
      return std::max(1, static_cast<int>(gridPages_.size()));
    }
    case Kind::Picture:
    case Kind::Drawing: return 1;
  }
  return 1;
}

int Printout::PageCount(QPagedPaintDevice& device) { return LayOut(device, FrameOn(device)); }

void Printout::PaintPage(QPainter& painter, const Frame& frame, int page) {
  painter.save();
  switch (kind_) {
    case Kind::RichText: {
      // The laid-out document is one tall strip with its pages stacked. With pages 1000 high, page
      // index 2 is the strip from 2000 to 3000, moved up by 2000 to the body's top. The clip is
      // set after the translation, so it is in the document's coordinates and hides the
      // neighbouring pages.
      const double height = document_->pageSize().height();
      const QRectF clip(0, page * height, frame.body.width(), height);
      painter.translate(frame.body.left(), frame.body.top() - page * height);
      painter.setClipRect(clip);
      QAbstractTextDocumentLayout::PaintContext context;
      context.clip = clip;
      // Text without a colour of its own takes the palette's, which on a dark screen theme could
      // be too pale for paper.
      context.palette.setColor(QPalette::Text, Qt::black);
      document_->documentLayout()->draw(&painter, context);
      break;
    }
    case Kind::Table:
      if (page < static_cast<int>(gridPages_.size())) {
        painter.translate(frame.body.topLeft());
        grid::RenderGridPage(painter, *grid_, gridPages_[static_cast<std::size_t>(page)], look_, frame.dpi);
      }
      break;
    case Kind::Picture:
      if (!picture_.isNull()) {
        QSizeF size = picture_.size();
        // Enlarges as well as shrinks: 400 by 200 in a body of 600 by 900 becomes 600 by 300.
        size.scale(frame.body.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRectF(frame.body.left() + (frame.body.width() - size.width()) / 2, frame.body.top(),
                                 size.width(), size.height()),
                          picture_);
      }
      break;
    case Kind::Drawing:
      if (drawing_) {
        QSizeF size = shape_;
        size.scale(frame.body.size(), Qt::KeepAspectRatio);
        const QRectF area(frame.body.left() + (frame.body.width() - size.width()) / 2, frame.body.top(), size.width(),
                          size.height());
        painter.setClipRect(area);
        drawing_(painter, area, frame.dpi);
      }
      break;
  }
  painter.restore();
}

int Printout::Paint(QPagedPaintDevice& device, QPainter& painter, const QDate& day, int fromPage, int toPage) {
  const Frame frame = FrameOn(device);
  const int pages = LayOut(device, frame);
  // Both ends are forced into the pages there are, and the last is never before the first: of 3
  // pages, 0 to 0 gives 1 to 3, and 5 to 2 gives page 3 alone. At least one page is therefore
  // painted.
  const int first = std::clamp(fromPage <= 0 ? 1 : fromPage, 1, pages);
  const int last = std::clamp(toPage <= 0 ? pages : toPage, first, pages);
  const QString left = QString::fromStdString(RunningLineText(day));
  for (int page = first; page <= last; ++page) {
    // The active painter already stands on a first page; a break before it would put out a blank
    // sheet.
    if (page > first) device.newPage();
    painter.save();
    painter.setFont(RunningLineFont());
    painter.setPen(Qt::black);
    painter.drawText(frame.line, Qt::AlignLeft | Qt::AlignVCenter, left);
    // The number is the page's place in the whole printout, not in the chosen range.
    painter.drawText(frame.line, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Page %1").arg(page));
    painter.restore();
    PaintPage(painter, frame, page - 1);
  }
  return last - first + 1;
}

}  // namespace tolvar::ui::printing
