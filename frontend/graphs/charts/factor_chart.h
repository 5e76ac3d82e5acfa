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

// ---- worksheet reading shared by the chart makers --------------------------------------------

// The level labels of a factor column (its label column's values, else "1", "2", ...); none
// for a column that is not a factor in use.
std::vector<std::string> FactorLabels(const worksheet::WorksheetView& view, std::int32_t column);
// The name a column's heading shows: its name, else "X" and its number; "" for a column not in use.
std::string ColumnNameEx(const worksheet::WorksheetView& view, std::int32_t column);
// The text without the blanks around it.
std::string_view TrimBlanks(std::string_view text);

}  // namespace tolvar::graphs::charts
