/*
 * Adds up the visible column widths and row heights and turns them into a window size as a share
 * of the main area.
 */
#include "frontend/tables/window/model/window_size.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tolvar::tables::window {
namespace {

// A main area of zero gives 0 instead of a division by zero, and the clamp keeps the cast within
// 16 bits.
std::int16_t Share(double length, double whole) {
  if (whole <= 0) return 0;
  const double share = std::nearbyint(length / whole * 10000);
  return static_cast<std::int16_t>(std::clamp(share, 0.0, static_cast<double>(std::numeric_limits<std::int16_t>::max())));
}

}  // namespace

TableWindowSpan SpanForTable(const grid::GridModel& fg, const FrameTwips& frame) {
  double w = 0, h = 0;
  for (std::int32_t c = 0; c < fg.Cols(); ++c) {
    if (!fg.ColHidden(c)) w += fg.ColWidth(c);
  }
  for (std::int32_t r = 0; r < fg.Rows(); ++r) {
    if (!fg.RowHidden(r)) h += fg.RowHeight(r);
  }
  w = std::nearbyint(frame.outerWidth + w - frame.clientWidth + kTableMarginTwips);
  h = std::nearbyint(frame.outerHeight + h - frame.clientHeight + kTableMarginTwips);
  // Cut before the share is taken, so the share is at most 10000.
  w = std::min(w, frame.mainWidth);
  h = std::min(h, frame.mainHeight);
  return {Share(w, frame.mainWidth), Share(h, frame.mainHeight)};
}

}  // namespace tolvar::tables::window
