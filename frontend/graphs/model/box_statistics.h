#pragma once
// The statistics a box series draws from its sorted values: hinges and median as R's fivenum,
// whiskers to the furthest values within `whiskerLength` hinge spreads of the hinges (as R's
// boxplot.stats with coef = whiskerLength), mild outliers beyond the whiskers up to 3 spreads,
// extreme outliers further out (boxplot.stats' out with coef = 3). A whisker length of
// kWhiskersToExtremes or more reaches the smallest and largest values and leaves no outliers.
// No Qt.

#include <span>
#include <vector>

#include "frontend/graphs/model/chart.h"

namespace tolvar::graphs {

struct BoxStatistics {
  double lowerWhisker = 0, lowerHinge = 0, median = 0, upperHinge = 0, upperWhisker = 0;
  std::vector<double> mild, extreme;  // ascending
  friend bool operator==(const BoxStatistics&, const BoxStatistics&) = default;
};

// `sorted` ascending and not empty.
BoxStatistics ComputeBoxStatistics(std::span<const double> sorted, double whiskerLength);

// The values of a box series, ascending (its points' y values, gaps left out).
std::vector<double> BoxValues(const Series& box);

}  // namespace tolvar::graphs
