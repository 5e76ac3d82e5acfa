#include "frontend/graphs/charts/wind_rose.h"

namespace tolvar::graphs::charts {}  // namespace tolvar::graphs::charts
