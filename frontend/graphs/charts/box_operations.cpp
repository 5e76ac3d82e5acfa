#include "frontend/graphs/charts/box_plot.h"

namespace tolvar::graphs::charts {}  // namespace tolvar::graphs::charts
