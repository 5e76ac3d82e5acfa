#include "frontend/graphs/charts/chart_builder.h"

namespace tolvar::graphs::charts {}  // namespace tolvar::graphs::charts
