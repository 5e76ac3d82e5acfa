#pragma once
// Factor charts: the FPL message, one statistic of worksheet data per level of a factor,
// optionally weighted, filtered and clustered, as bars, horizontal bars, a pie or a line. No Qt.

#include <string>
#include <string_view>

#include "frontend/graphs/charts/chart_context.h"
#include "frontend/graphs/model/chart.h"

namespace tolvar::graphs::charts {

// Draws the FPL message line into a chart fresh from SetDefaults(chart, false, ...); the caption
// is `baseCaption`, ": " and the graph title.
ChartOutcome HandleFactorPlotCommand(std::string_view line, const ChartSources& sources,
                                     const std::string& baseCaption, Chart& chart);

}  // namespace tolvar::graphs::charts
