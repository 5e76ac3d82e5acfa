/*
 * Converts window rectangles between twips and ten-thousandths of a reference area, and computes
 * the cascade and tile arrangements. GeometryFromRect makes the stored form; PlaceChildWindowRect
 * reverses it, then shifts the result by a cascade step that CascadePlaces wraps. The two layout
 * functions take one flag per window and return rectangles only for the normal ones, each with its
 * index in that list. Nothing is kept between calls.
 */
#include "frontend/dialogues/support/model/window_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tolvar::dialogues {
namespace {

constexpr double kWhole = 10000.0;

// The clamp comes before the cast because converting a double outside the target type's range is
// undefined behaviour.
std::int16_t ToShort(double value) {
  const double r = std::nearbyint(value);  // halves to even
  return static_cast<std::int16_t>(std::clamp(r, double(std::numeric_limits<std::int16_t>::min()),
                                              double(std::numeric_limits<std::int16_t>::max())));
}

std::int32_t ToTwips(double value) {
  const double r = std::nearbyint(value);
  return static_cast<std::int32_t>(std::clamp(r, double(std::numeric_limits<std::int32_t>::min()),
                                              double(std::numeric_limits<std::int32_t>::max())));
}

// Multiplying by the double kWhole first keeps the product out of 32-bit arithmetic and keeps the
// fraction for the rounding. A reference of 0 gives 0 instead of a division by zero.
double Ratio(std::int32_t part, std::int32_t whole) { return whole == 0 ? 0.0 : part * kWhole / whole; }

}  // namespace

WindowGeometry GeometryFromRect(const WindowRect& w, std::int32_t referenceWidth, std::int32_t referenceHeight) {
  return {ToShort(Ratio(w.left, referenceWidth)), ToShort(Ratio(w.top, referenceHeight)),
          ToShort(Ratio(w.width, referenceWidth)), ToShort(Ratio(w.height, referenceHeight))};
}

std::int32_t CascadePlaces(const WindowRect& window, std::int32_t areaWidth, std::int32_t areaHeight) {
  // Step k keeps at least half the width when left + 350 k + width / 2 <= areaWidth; the same
  // for the height.
  const std::int32_t across = areaWidth - window.left - window.width / 2;
  const std::int32_t down = areaHeight - window.top - window.height / 2;
  const std::int32_t room = std::min(across, down);
  if (room < 0) return 1;
  // The 1 added is the unshifted place. A window of 6000 x 4000 at 0, 0 in an area of 10000 x 8000
  // has 7000 to spare across and 6000 down; 6000 / 350 is 17, so there are 18 places and index 18
  // is back at the first.
  return std::clamp(room / kCascadeStep + 1, 1, kCascadeWrap);
}

WindowRect PlaceChildWindowRect(const WindowGeometry& g, std::int32_t referenceWidth, std::int32_t referenceHeight,
                                std::int32_t cascadeIndex) {
  const WindowGeometry use = g.height == 0 ? WindowGeometry{0, 0, 10000, 10000} : g;
  const double w = referenceWidth, h = referenceHeight;
  WindowRect r{ToTwips(w * use.left / kWhole), ToTwips(h * use.top / kWhole), ToTwips(w * use.width / kWhole),
               ToTwips(h * use.height / kWhole)};
  if (referenceWidth <= 0 || referenceHeight <= 0) return r;  // no area to keep it in yet
  // A negative index means no shift, as its remainder could be negative too. CascadePlaces gives
  // at least 1, so the remainder is defined.
  const std::int32_t k = cascadeIndex < 0 ? 0 : cascadeIndex % CascadePlaces(r, referenceWidth, referenceHeight);
  r.left += kCascadeStep * k;
  r.top += kCascadeStep * k;
  // Inside the area: cut at its right and bottom edges, and back in from beyond them.
  r.width = std::min(r.width, referenceWidth - std::max(r.left, 0));
  r.height = std::min(r.height, referenceHeight - std::max(r.top, 0));
  r.left = std::clamp(r.left, 0, referenceWidth - r.width);
  r.top = std::clamp(r.top, 0, referenceHeight - r.height);
  return r;
}

std::vector<PlacedWindow> CascadeLayout(const std::vector<bool>& normal, std::int32_t areaWidth,
                                        std::int32_t areaHeight) {
  std::vector<PlacedWindow> placed;
  const auto n = static_cast<std::int32_t>(normal.size());
  if (n == 0) return placed;
  // The size leaves room for the steps of all n windows, minimised ones included: three windows in
  // an area 10000 wide are 9300 wide, and the third, at 700, ends exactly at the edge.
  const std::int32_t height = areaHeight - kCascadeStep * (n - 1);
  const std::int32_t width = areaWidth - kCascadeStep * (n - 1);
  std::int32_t step = 0;
  for (std::size_t i = 0; i < normal.size(); ++i) {
    if (!normal[i]) continue;  // minimised windows use no step
    placed.push_back({i, {kCascadeStep * step, kCascadeStep * step, width, height}});
    ++step;
  }
  return placed;
}

TileGrid TileGridFor(std::int32_t n, bool oneColumn) {
  if (n <= 0) return {};
  if (oneColumn) return {n, 1};
  const auto rows = static_cast<std::int32_t>(std::nearbyint(std::sqrt(static_cast<double>(n))));
  // Adding rows - 1 makes the integer division round up: 7 windows give 3 rows and (7 + 2) / 3 = 3
  // columns.
  return {rows, (n + rows - 1) / rows};
}

std::vector<PlacedWindow> TileLayout(const std::vector<bool>& normal, bool oneColumn, bool reverse,
                                     std::int32_t areaWidth, std::int32_t areaHeight) {
  std::vector<PlacedWindow> placed;
  const auto n = static_cast<std::int32_t>(normal.size());
  const TileGrid grid = TileGridFor(n, oneColumn);
  // An empty list gives a grid of no rows, which must leave before the divisions below.
  if (grid.rows == 0) return placed;
  const std::int32_t cellHeight = areaHeight / grid.rows;
  const std::int32_t cellWidth = areaWidth / grid.columns;
  for (std::int32_t i = 1; i <= grid.rows; ++i) {
    for (std::int32_t j = 1; j <= grid.columns; ++j) {
      std::int32_t k = (i - 1) * grid.columns + j;
      if (reverse) k = n - k + 1;
      // The grid can have more cells than windows. Three windows in 2 x 2 leave cell 4 over: k is
      // 4 in order, and 3 - 4 + 1 = 0 in reverse, hence both bounds.
      if (k < 1 || k > n || !normal[static_cast<std::size_t>(k - 1)]) continue;
      placed.push_back({static_cast<std::size_t>(k - 1), {(j - 1) * cellWidth, (i - 1) * cellHeight, cellWidth, cellHeight}});
    }
  }
  return placed;
}

std::string DisplayOffCommand(bool worksheetMinimised) { return worksheetMinimised ? ":DED OFF" : ":DED ON"; }

}  // namespace tolvar::dialogues
