/*
 * Prints a grid over as many pages as it needs. PaginateGrid measures in twips and cuts the
 * scrolling rows and columns into runs that fit beside the fixed and frozen ones; RenderGridPage
 * then draws those fixed and frozen cells again on each page, followed by the page's own run.
 * PrintGrid joins the two, converting the device's printable area to twips for the cutting and
 * passing its resolution on for the drawing.
 */
#include "platform/ui/grid/grid_printing.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tolvar::ui::grid {

using tolvar::grid::GridModel;

namespace {

constexpr double kTwipsPerInch = 1440.0;

// A hidden row counts as 0, so it takes no room in a run and is skipped when drawn.
std::int32_t RowTwips(const GridModel& grid, std::int32_t row) { return grid.RowHidden(row) ? 0 : grid.RowHeight(row); }
std::int32_t ColTwips(const GridModel& grid, std::int32_t col) { return grid.ColHidden(col) ? 0 : grid.ColWidth(col); }

// Cuts first..count-1 into runs that fit `room` each.
std::vector<std::pair<std::int32_t, std::int32_t>> Runs(std::int32_t first, std::int32_t count, std::int64_t room,
                                                        const auto& extent) {
  std::vector<std::pair<std::int32_t, std::int32_t>> runs;
  std::int32_t start = first;
  std::int64_t used = 0;
  for (std::int32_t i = first; i < count; ++i) {
    const std::int64_t size = extent(i);
    // A run is closed only when it already holds something, so an item larger than the room gets a
    // run to itself instead of an empty one before it. With room 100, sizes 60, 30, 20 and 150
    // give the runs 0-1, 2-2 and 3-3.
    if (used > 0 && used + size > room) {
      runs.emplace_back(start, i - 1);
      start = i;
      used = 0;
    }
    used += size;
  }
  if (start < count) runs.emplace_back(start, count - 1);
  return runs;
}

}  // namespace

std::vector<GridPage> PaginateGrid(const GridModel& grid, std::int32_t pageWidth, std::int32_t pageHeight) {
  // Fixed and frozen counts together may exceed the grid, hence the limit.
  const std::int32_t fixedRows = std::min(grid.FixedRows() + grid.FrozenRows(), grid.Rows());
  const std::int32_t fixedCols = std::min(grid.FixedCols() + grid.FrozenCols(), grid.Cols());
  std::int64_t fixedHeight = 0, fixedWidth = 0;
  for (std::int32_t r = 0; r < fixedRows; ++r) fixedHeight += RowTwips(grid, r);
  for (std::int32_t c = 0; c < fixedCols; ++c) fixedWidth += ColTwips(grid, c);
  // If the fixed rows fill the page, a room of 1 remains and each visible row lands on its own
  // page.
  const auto rows = Runs(fixedRows, grid.Rows(), std::max<std::int64_t>(1, pageHeight - fixedHeight),
                         [&](std::int32_t r) { return RowTwips(grid, r); });
  const auto cols = Runs(fixedCols, grid.Cols(), std::max<std::int64_t>(1, pageWidth - fixedWidth),
                         [&](std::int32_t c) { return ColTwips(grid, c); });
  std::vector<GridPage> pages;
  // A grid of fixed cells only still prints them once.
  const std::vector<std::pair<std::int32_t, std::int32_t>> noRun{{0, -1}};
  // Columns form the outer loop, so pages run down all the rows before moving right. The run {0,
  // -1} makes the loops in RenderGridPage add no rows or columns beyond the fixed ones.
  for (const auto& [c1, c2] : cols.empty() ? noRun : cols)
    for (const auto& [r1, r2] : rows.empty() ? noRun : rows) pages.push_back({r1, r2, c1, c2});
  return pages;
}

void RenderGridPage(QPainter& painter, const GridModel& grid, const GridPage& page, const GridLook& look, double dpi) {
  const auto px = [dpi](std::int64_t twips) { return static_cast<int>(std::lround(static_cast<double>(twips) * dpi / kTwipsPerInch)); };
  const std::int32_t fixedRows = std::min(grid.FixedRows() + grid.FrozenRows(), grid.Rows());
  const std::int32_t fixedCols = std::min(grid.FixedCols() + grid.FrozenCols(), grid.Cols());
  std::vector<std::int32_t> rows, cols;
  for (std::int32_t r = 0; r < fixedRows; ++r) rows.push_back(r);
  for (std::int32_t r = page.firstRow; r <= page.lastRow; ++r) rows.push_back(r);
  for (std::int32_t c = 0; c < fixedCols; ++c) cols.push_back(c);
  for (std::int32_t c = page.firstCol; c <= page.lastCol; ++c) cols.push_back(c);
  GridLook printLook = look;
  // Paper gets black on white whatever the screen theme, though colours set in a cell's style or
  // in the look's foreColor still win.
  printLook.palette.setColor(QPalette::Base, Qt::white);
  printLook.palette.setColor(QPalette::Text, Qt::black);
  const QFont gridFont = GridFont(grid, printLook);
  // As much room beside the text as on the screen: at a printer's resolution the screen's pixels
  // would leave the texts of neighbouring cells touching.
  const QMargins padding(px(kCellPaddingTwips), px(kCellPaddingTopTwips), px(kCellPaddingTwips),
                         px(kCellPaddingTopTwips));
  std::int64_t y = 0;
  for (const std::int32_t r : rows) {
    const std::int32_t h = RowTwips(grid, r);
    if (h == 0) continue;
    std::int64_t x = 0;
    for (const std::int32_t c : cols) {
      const std::int32_t w = ColTwips(grid, c);
      if (w == 0) continue;
      // Sizes come from rounded running totals, so neighbours meet without gaps. At 96 dpi, three
      // columns of 100 twips have edges at 0, 7, 13 and 20; rounding each width alone would give
      // 21.
      const QRect rect(px(x), px(y), px(x + w) - px(x), px(y + h) - px(y));
      PaintCell(painter, rect, grid, {r, c, r, c}, printLook, gridFont, CellState::Plain, padding);
      x += w;
    }
    y += h;
  }
}

int PrintGrid(const GridModel& grid, QPagedPaintDevice& device, const GridLook& look) {
  const double dpi = device.logicalDpiY();
  const QRect area = device.pageLayout().paintRectPixels(device.logicalDpiY());
  // At 96 dpi, 960 pixels become 14400 twips; fractions are dropped.
  const auto twips = [dpi](int pixels) { return static_cast<std::int32_t>(pixels * kTwipsPerInch / dpi); };
  const std::vector<GridPage> pages = PaginateGrid(grid, twips(area.width()), twips(area.height()));
  QPainter painter(&device);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    // The painter starts on the first page, so a new one is requested only from the second
    // onwards.
    if (i > 0) device.newPage();
    RenderGridPage(painter, grid, pages[i], look, dpi);
  }
  return static_cast<int>(pages.size());
}

}  // namespace tolvar::ui::grid
