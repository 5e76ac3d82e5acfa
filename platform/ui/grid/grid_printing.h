#pragma once
// Printing a grid: its cells laid out on pages, the fixed rows repeated at the top of every
// page and the fixed columns at its left, the rest cut into pages down and then across.
// The print dialogue renders through this onto a printer or a PDF writer.

#include <QMarginsF>

#include <cstdint>
#include <vector>

#include "platform/grid/grid_model.h"
#include "platform/ui/grid/grid_painter.h"

class QPagedPaintDevice;
class QPainter;

namespace tolvar::ui::grid {

// The scrollable rows and columns one page shows (fixed ones come on every page).
struct GridPage {
  std::int32_t firstRow = 0, lastRow = -1;
  std::int32_t firstCol = 0, lastCol = -1;
  friend bool operator==(const GridPage&, const GridPage&) = default;
};

// Cuts the grid into pages of `pageWidth` x `pageHeight` twips. A row or column larger than a
// page gets a page of its own.
std::vector<GridPage> PaginateGrid(const tolvar::grid::GridModel& grid, std::int32_t pageWidth,
                                   std::int32_t pageHeight);

// Draws page `page` with its top left corner at the painter's origin, in device pixels of
// `dpi` per inch.
void RenderGridPage(QPainter& painter, const tolvar::grid::GridModel& grid, const GridPage& page, const GridLook& look,
                    double dpi);

// Prints every page onto `device` (a printer or a PDF writer), one grid page a device page,
// inside its margins. Returns the number of pages.
int PrintGrid(const tolvar::grid::GridModel& grid, QPagedPaintDevice& device, const GridLook& look);

}  // namespace tolvar::ui::grid
