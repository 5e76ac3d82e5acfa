#pragma once
// Factor charts: the FPL message, one statistic of worksheet data per level of a factor,
// optionally weighted, filtered and clustered, as bars, horizontal bars, a pie or a line. No Qt.
//
// A cell (category level, cluster level) holds the rows of those levels that the filter keeps
// (1 or -1) and whose data value is present; its value is the table engine's weighted statistic
// over them. A cell without rows, or whose statistic does not exist (the variance of one case),
// is a gap; a statistic of 0 is a point of 0.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/graphs/charts/chart_context.h"
#include "frontend/graphs/model/chart.h"

namespace tolvar::graphs::charts {

// Draws the FPL message line into a chart fresh from SetDefaults(chart, false, ...); the caption
// is `baseCaption`, ": " and the graph title. A refused message leaves the chart as it was.
ChartOutcome HandleFactorPlotCommand(std::string_view line, const ChartSources& sources,
                                     const std::string& baseCaption, Chart& chart);

}  // namespace tolvar::graphs::charts
