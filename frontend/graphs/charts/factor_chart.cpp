#include "frontend/graphs/charts/factor_chart.h"

namespace tolvar::graphs::charts {}  // namespace tolvar::graphs::charts
