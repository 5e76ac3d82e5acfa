#pragma once
// One printout: rich text, a grid or a picture laid out on the pages of a printer, a PDF writer
// or the preview, under a running line on every page: "Tolvar+ Printout on 05-Mar-07" at the
// left and "Page 1", "Page 2", ... at the right.

#include <QDate>
#include <QImage>
#include <QPageLayout>
#include <QSizeF>

#include <functional>
#include <memory>
#include <string>

#include "platform/grid/grid_model.h"
#include "platform/ui/grid/grid_printing.h"

class QPagedPaintDevice;
class QPainter;
class QRectF;
class QTextDocument;

namespace tolvar::ui::printing {

inline constexpr const char* kDocumentName = "Tolvar+ Printing";

// "dd-mmm-yy" with English month names whatever the locale: 05-Mar-07.
std::string DayMonthYear(const QDate& day);
// "Tolvar+ Printout on 05-Mar-07"
std::string RunningLineText(const QDate& day);

class Printout {
 public:
  enum class Kind { RichText = 1, Table = 2, Picture = 3, Drawing = 4 };

  // Paints into `area` of the painter's device, whose resolution is `dotsPerInch`: texts in
  // points come out at their size on paper, lines sharp at any resolution.
  using Painting = std::function<void(QPainter& painter, const QRectF& area, double dotsPerInch)>;

  // A copy of the document as it is now: later edits of the window do not show. Its lines wrap
  // at the page's width whether or not the window wraps them.
  static Printout RichText(const QTextDocument& document);
  // The grid itself, drawn as the grid draws itself; it must outlive the printout.
  static Printout Table(const tolvar::grid::GridModel& grid, const grid::GridLook& look);
  static Printout Picture(QImage picture);
  // A drawing of the proportions of `shape` (a window's size), as large as the page allows, at
  // its top and centred across; painted at the device's resolution, never through a picture.
  static Printout Drawing(Painting paint, QSizeF shape);

  Printout(Printout&&) noexcept;
  Printout& operator=(Printout&&) noexcept;
  ~Printout();

  Kind GetKind() const { return kind_; }
  // The pages the printout takes on `device` with its page layout.
  int PageCount(QPagedPaintDevice& device);
  // Paints pages `fromPage` to `toPage` (from 1; 0 for the first or the last) onto `device`
  // through `painter`, which is active on it, each under the running line of `day`. Returns the
  // number of pages painted.
  int Paint(QPagedPaintDevice& device, QPainter& painter, const QDate& day, int fromPage = 0, int toPage = 0);

 private:
  Printout() = default;
  struct Frame;
  Frame FrameOn(QPagedPaintDevice& device) const;
  int LayOut(QPagedPaintDevice& device, const Frame& frame);
  void PaintPage(QPainter& painter, const Frame& frame, int page);

  Kind kind_ = Kind::RichText;
  std::unique_ptr<QTextDocument> document_;
  const tolvar::grid::GridModel* grid_ = nullptr;
  grid::GridLook look_;
  std::vector<grid::GridPage> gridPages_;
  QImage picture_;
  Painting drawing_;
  QSizeF shape_;
};

}  // namespace tolvar::ui::printing
