#pragma once
// Wind roses: the ROS message, how often the wind came from each sector, split by classes, with
// the calms as a central disc. No Qt.

#include <string>
#include <string_view>

#include "frontend/graphs/charts/chart_context.h"
#include "frontend/graphs/model/chart.h"

namespace tolvar::graphs::charts {

// Draws the ROS message line into a chart fresh from SetDefaults(chart, false, ...); the caption
// is `baseCaption`, ": " and the graph title.
ChartOutcome CreateWindrose(std::string_view line, const ChartSources& sources, const std::string& baseCaption,
                            Chart& chart);

}  // namespace tolvar::graphs::charts
