#pragma once
// Box and dot plots: the BOX message drawn from worksheet columns, and the box plot operations
// that lay boxes out, add their companion series (median limits, means, connecting lines,
// quartile lines, dots) and change their look. The table window's data chart uses the public
// ones after it has filled its own box series. No Qt.

#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/graphs/charts/chart_context.h"
#include "frontend/graphs/model/chart.h"
#include "frontend/tables/engine/column_source.h"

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

// The widest box a BOX message may ask for (its WID item), in pixels at 100 %: a wider one would
// no longer fit any plot.
inline constexpr int kMaxBoxWidth = 500;

// The box options of the table window's data chart.
struct BoxPlotOptions {
  bool oneLine = false, showMeans = false, connectMeans = false, connectMedians = false, horizontal = false,
       proportional = false, showOutliers = true, showConfidenceLimits = false;
  std::int32_t maxBoxWidth = 15;
};

// A grouping factor of a box plot: its column and number of levels (values 1 to levels).
struct BoxFactor {
  std::int32_t column = 0;
  std::size_t levels = 1;
};

// The rows of a worksheet sorted into the groups of a box plot, once for every column drawn:
// group level1 x (levels of factor 2) + level2. Without a factor every row of a column is one
// group; with factors, the rows of factor 1's length whose factor values are level numbers.
class BoxGrouping {
 public:
  BoxGrouping(const tables::DataView& data, std::span<const BoxFactor> factors);
  std::size_t Groups() const { return groups_; }
  // The values of `column` in each group, ascending, missing codes left out.
  std::vector<std::vector<double>> Values(std::int32_t column) const;

 private:
  const tables::DataView& data_;
  bool grouped_ = false;
  std::size_t groups_ = 1;
  std::vector<std::int32_t> groupOfRow_;  // -1: in no group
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

// ---- the parts CreateBoxPlot and the template toolbar's box plot button put together -----------
// `presentationMode` 1 thickens lines and markers.

// The summaries of one box from its values in ascending order: no standard deviation below two
// values, no median limits below four (the ranks round((n + 1) / 2 +- 1.96 sqrt(n) / 2), halves
// to even, must fall inside 1..n).
struct BoxSummary {
  std::optional<double> median, mean, stdDev, upperLimit, lowerLimit;
  std::int32_t count = 0;
};
BoxSummary SummariseBox(std::span<const double> sorted);
// Appends one box's summaries as the state's next entry.
void AppendSummary(BoxPlotState& state, const BoxSummary& summary);

// A marker series "Median Confidence Limits": at each box with both limits, its upper and lower
// limit.
void AddMedianConfidenceLimits(Chart& chart, bool horizontal, const std::vector<std::optional<double>>& upper,
                               const std::vector<std::optional<double>>& lower);
// A marker series "Means": each box's mean and, for `multiple` 1 or 2, the mean plus and minus
// that many standard deviations (none where the deviation does not exist). Its index becomes
// the state's meansSeriesIndex.
void AddMeansSeries(Chart& chart, BoxPlotState& state, bool horizontal, const std::vector<std::optional<double>>& means,
                    const std::vector<std::optional<double>>& stdDevs, int multiple, int presentationMode);
enum class ConnectingLine { Means = 4, Medians = 16 };
// A line "Means Connected" or "Medians Connected" through the boxes' values; a horizontal line
// series when the boxes lie.
void AddConnectingLine(Chart& chart, ConnectingLine kind, bool horizontal, const std::vector<std::optional<double>>& values,
                       int presentationMode);
// For each box, a line with marks through its minimum, hinges, median and maximum.
void DrawBoxQuartiles(Chart& chart, int presentationMode);
// Every box `width` pixels broad (and the means marks with them), or, `proportional`, the box
// with most values `width` broad and the others by their counts.
void SetBoxWidths(Chart& chart, const BoxPlotState& state, int width, bool proportional);
// Whiskers to the extremes and no outlier marks, on every box whose hinges differ.
void SetWhiskersAndOutliers(Chart& chart);
void SetBoxPenWidths(Chart& chart, int presentationMode);
// The boxes turned to lie along the bottom axis, labelled on the left axis by their titles.
void MakeBoxesHorizontal(Chart& chart);
// The category axis from -1 to `boxCount`, its custom labels at 12 points (labels of two lines
// too).
void FormatBoxCategoryAxis(Chart& chart, std::int32_t boxCount);
// For each box, its values as dots at its position, spread across w per cent of the step between
// boxes (w the box width) by `jitter` when there is one.
void AddDotSeries(Chart& chart, BoxPlotState& state, std::mt19937* jitter, int presentationMode);
// Removes every series of the kind; SeriesKind::Line removes every series.
void RemoveSeriesOfClass(Chart& chart, SeriesKind kind);

}  // namespace tolvar::graphs::charts
