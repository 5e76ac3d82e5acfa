#pragma once
// The services through which every chart drawn from data is assembled, over a Chart fresh from
// SetDefaults(chart, false, ...): series numbered 0, 1, 2, ... as they are added, labelled
// points and gaps, axis titles and the header. The table window fills series through it as its
// ChartSeriesTarget. No Qt.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/graphs/model/chart.h"
#include "frontend/tables/engine/statistics.h"
#include "frontend/tables/window/model/table_data.h"

namespace tolvar::graphs::charts {

// A chart that cannot be drawn; what() is the sentence the user is shown.
class ChartError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ChartBuilder final : public tables::window::ChartSeriesTarget {
 public:
  explicit ChartBuilder(Chart& chart) : chart_(chart) {}
  Chart& Target() { return chart_; }

  // Bottom axis xTitle and left axis yTitle, exchanged when `horizontal`; a non-empty title
  // becomes a header line (14-point, in `fontColour`, else red 1, green 0, blue 0).
  void SetCaptionAndTitle(std::string_view title, std::string_view xTitle, std::string_view yTitle,
                          bool horizontal, std::optional<Rgb> fontColour = std::nullopt);
  // A new series of a class (0, 1, 2, 5, 22, 27, 28, 37); its number. ChartError for any other.
  std::int32_t AddSeries(std::int32_t seriesClass, const std::string& title) override;
  // One point in the series colour, or a gap keeping its label's place; value marks (label and
  // per cent) are shown on a pie and hidden elsewhere.
  void AddValueToSeries(std::int32_t series, std::optional<double> value, const std::string& label) override;
  // Every value at once, unlabelled (a box series' values, ascending).
  void SetSeriesValues(std::int32_t series, const std::vector<double>& values) override;
  // One point computed over worksheet rows, unweighted, by table engine statistic code: 0 count,
  // 1 sum, 2 minimum, 3 maximum, 4 mean, 5 variance, 6 standard deviation, 16 median of column
  // `column`; any other code gives 0. No rows: no point. A statistic that does not exist (the
  // variance of one value) is a gap.
  void AddValueToSeriesFromData(std::int32_t series, tables::RowList rows, const std::string& label,
                                std::int32_t stats, std::int32_t column, const tables::DataView& data);

  Series& SeriesAt(std::int32_t series);  // ChartError when there is no such series

 private:
  Chart& chart_;
};

}  // namespace tolvar::graphs::charts
