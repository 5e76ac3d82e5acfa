/*
 * Computes the numbers a box plot is drawn from. BoxValues gathers and sorts a series' y values,
 * and ComputeBoxStatistics takes such a sorted list and reads hinges, median, whiskers and
 * outliers off it by position. The list must be ascending and hold at least one value.
 */
#include "frontend/graphs/model/box_statistics.h"

#include <algorithm>
#include <cmath>

namespace tolvar::graphs {

namespace {

// R's fivenum: the value at a 1-based fractional depth, halves averaged.
double AtDepth(std::span<const double> x, double depth) {
  // A whole depth makes both indices equal and returns that value itself; depth 2.5 averages the
  // 2nd and 3rd.
  const auto lo = static_cast<std::size_t>(std::floor(depth)) - 1;
  const auto hi = static_cast<std::size_t>(std::ceil(depth)) - 1;
  return 0.5 * (x[lo] + x[hi]);
}

}  // namespace

BoxStatistics ComputeBoxStatistics(std::span<const double> x, double whiskerLength) {
  BoxStatistics s;
  const double n = static_cast<double>(x.size());
  // For 1, 2, 3, 4, 12 this gives 2, so the hinges are 2 and 4.
  const double n4 = std::floor((n + 3) / 2) / 2;
  s.lowerHinge = AtDepth(x, n4);
  s.median = AtDepth(x, (n + 1) / 2);
  s.upperHinge = AtDepth(x, n + 1 - n4);
  s.lowerWhisker = x.front();
  s.upperWhisker = x.back();
  if (whiskerLength >= kWhiskersToExtremes) return s;
  const double spread = s.upperHinge - s.lowerHinge;
  const double low = s.lowerHinge - whiskerLength * spread, high = s.upperHinge + whiskerLength * spread;
  const double lowExtreme = s.lowerHinge - 3 * spread, highExtreme = s.upperHinge + 3 * spread;
  bool first = true;
  for (const double v : x) {
    // A value exactly on a limit still counts as inside. With hinges 2 and 4 and length 1.5 the
    // upper limits are 7 and 10, so 12 is extreme and the upper whisker ends at 4.
    if (v < low || v > high) {
      (v < lowExtreme || v > highExtreme ? s.extreme : s.mild).push_back(v);
      continue;
    }
    if (first) s.lowerWhisker = v;
    first = false;
    s.upperWhisker = v;
  }
  return s;
}

// The result is empty when the points are all gaps, which ComputeBoxStatistics cannot take.
std::vector<double> BoxValues(const Series& box) {
  std::vector<double> values;
  values.reserve(box.points.size());
  for (const ChartPoint& p : box.points)
    if (!p.missing) values.push_back(p.y);
  std::sort(values.begin(), values.end());
  return values;
}

}  // namespace tolvar::graphs
