#pragma once
// Box and dot plots: the BOX message drawn from worksheet columns, and the box plot operations
// that lay boxes out, add their companion series (median limits, means, connecting lines,
// quartile lines, dots) and change their look. The table window's data chart uses the public
// ones after it has filled its own box series. No Qt.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/graphs/charts/chart_context.h"
#include "frontend/graphs/model/chart.h"

namespace tolvar::graphs::charts {

// A graph window's box plot summaries, entry k for box k (series k); a new window's are empty.
// A statistic that does not exist (the standard deviation of one value, the median limits of
// fewer than three) is empty.
struct BoxPlotState {
  std::vector<std::optional<double>> medians, means, stdDevs, upperLimits, lowerLimits;
  std::vector<std::int32_t> counts;
  std::int32_t meansSeriesIndex = 0;  // 0: no means series
  bool showNotches = false;
  bool boxesHorizontal = false;
};

// The box options of the table window's data chart.
struct BoxPlotOptions {
  bool oneLine = false, showMeans = false, connectMeans = false, connectMedians = false, horizontal = false,
       proportional = false, showOutliers = true, showConfidenceLimits = false;
  std::int32_t maxBoxWidth = 15;
};

// Draws the BOX message line into a chart fresh from SetDefaults(chart, false, ...); the
// caption is the plot's description, ": " and `graphName`.
ChartOutcome CreateBoxPlot(std::string_view line, const ChartSources& sources, const std::string& graphName,
                           Chart& chart, BoxPlotState& state);

// Each box series stands at the category position equal to its series index.
void PositionBoxes(Chart& chart);
// A custom label on the bottom axis, or the left axis when `horizontal`.
void AddCustomAxisLabel(Chart& chart, double position, const std::string& label, bool horizontal);
void MakeAllBoxPlotsSameColor(Chart& chart, Rgb colour);
// Recomputes the summaries from the box series (standard deviations are kept).
void GetSummaries(const Chart& chart, BoxPlotState& state);
void ProcessBoxplotOptions(Chart& chart, BoxPlotState& state, const BoxPlotOptions& options, int presentationMode);

}  // namespace tolvar::graphs::charts
