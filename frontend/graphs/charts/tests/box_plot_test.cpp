#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "frontend/graphs/charts/box_plot.h"
#include "frontend/graphs/charts/chart_builder.h"
#include "frontend/graphs/charts/tests/memory_worksheet.h"
#include "frontend/graphs/model/box_statistics.h"
#include "frontend/graphs/model/house_style.h"

namespace tolvar::graphs::charts {
namespace {

// A chart fresh from SetDefaults holding one vertical box per list of values (ascending).
Chart BoxChart(const std::vector<std::vector<double>>& boxes) {
  Chart chart;
  SetDefaults(chart, false, 0);
  ChartBuilder builder(chart);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const std::int32_t s = builder.AddSeries(27, "box " + std::to_string(i));
    builder.SetSeriesValues(s, boxes[i]);
  }
  return chart;
}

std::vector<double> Xs(const Series& s) {
  std::vector<double> xs;
  for (const ChartPoint& p : s.points) xs.push_back(p.x);
  return xs;
}
std::vector<double> Ys(const Series& s) {
  std::vector<double> ys;
  for (const ChartPoint& p : s.points) ys.push_back(p.y);
  return ys;
}
std::vector<std::string> Titles(const Chart& chart) {
  std::vector<std::string> titles;
  for (const Series& s : chart.series) titles.push_back(s.title);
  return titles;
}

// ---- summaries -------------------------------------------------------------------------------

TEST(BoxSummary, ShortGroupsAreNotPadded) {
  struct Case {
    std::vector<double> values;
    double median, mean;
    std::optional<double> stdDev, upper, lower;
  };
  const Case cases[] = {
      {{1, 2, 6}, 2, 3, std::sqrt(7.0), std::nullopt, std::nullopt},
      {{5}, 5, 5, std::nullopt, std::nullopt, std::nullopt},
      {{1, 2}, 1.5, 1.5, std::sqrt(0.5), std::nullopt, std::nullopt},  // ranks 3 and 0: no limits
      {{1, 2, 3, 4}, 2.5, 2.5, std::sqrt(5.0 / 3), 4, 1},
      {{1, 2, 3, 4, 5}, 3, 3, std::sqrt(2.5), 5, 1},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 5.5, 5.5, std::sqrt(55.0 / 6), 9, 2},
      {{2, 4, 4, 4, 5, 5, 7, 9}, 4.5, 5, std::sqrt(32.0 / 7), 7, 4},  // ranks 7 and 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values.size());
    const BoxSummary s = SummariseBox(c.values);
    EXPECT_EQ(s.count, static_cast<std::int32_t>(c.values.size()));
    EXPECT_DOUBLE_EQ(*s.median, c.median);
    EXPECT_DOUBLE_EQ(*s.mean, c.mean);
    ASSERT_EQ(s.stdDev.has_value(), c.stdDev.has_value());
    if (c.stdDev) {
      EXPECT_DOUBLE_EQ(*s.stdDev, *c.stdDev);
    }
    EXPECT_EQ(s.upperLimit, c.upper);
    EXPECT_EQ(s.lowerLimit, c.lower);
  }
  std::vector<double> thirty;
  for (int i = 1; i <= 30; ++i) thirty.push_back(i);
  EXPECT_EQ(SummariseBox(thirty).upperLimit, 21);
  EXPECT_EQ(SummariseBox(thirty).lowerLimit, 10);
}

TEST(BoxOperations, GetSummariesReadsBoxSeriesOnlyAndKeepsTheDeviations) {
  Chart chart = BoxChart({{1, 2, 6}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}});
  ChartBuilder(chart).AddSeries(0, "line");
  BoxPlotState state;
  state.stdDevs = {7.0};
  GetSummaries(chart, state);
  EXPECT_EQ(state.counts, (std::vector<std::int32_t>{3, 10, 0}));
  EXPECT_EQ(state.medians, (std::vector<std::optional<double>>{2, 5.5, std::nullopt}));
  EXPECT_EQ(state.means, (std::vector<std::optional<double>>{3, 5.5, std::nullopt}));
  EXPECT_EQ(state.upperLimits, (std::vector<std::optional<double>>{std::nullopt, 9, std::nullopt}));
  EXPECT_EQ(state.lowerLimits, (std::vector<std::optional<double>>{std::nullopt, 2, std::nullopt}));
  EXPECT_EQ(state.stdDevs, (std::vector<std::optional<double>>{7.0}));
}

// ---- public operations ---------------------------------------------------------------------

TEST(BoxOperations, PositionsColoursAndLabels) {
  Chart chart = BoxChart({{1, 2}, {3, 4}});
  ChartBuilder(chart).AddSeries(0, "line");
  ChartBuilder(chart).AddSeries(27, "late box");
  PositionBoxes(chart);
  EXPECT_EQ(chart.series[1].box.position, 1);
  EXPECT_EQ(chart.series[2].box.position, 0);  // not a box: left alone
  EXPECT_EQ(chart.series[3].box.position, 3);

  const Rgb colour{10, 20, 30};
  const Rgb lineFill = chart.series[2].fillColour;
  MakeAllBoxPlotsSameColor(chart, colour);
  EXPECT_EQ(chart.series[0].fillColour, colour);
  EXPECT_EQ(chart.series[3].fillColour, colour);
  EXPECT_EQ(chart.series[2].fillColour, lineFill);

  AddCustomAxisLabel(chart, 1, "a\rb", false);
  AddCustomAxisLabel(chart, 2, "c", true);
  ASSERT_EQ(chart.bottom.customLabels.size(), 1u);
  EXPECT_EQ(chart.bottom.customLabels[0].value, 1);
  EXPECT_EQ(chart.bottom.customLabels[0].text, "a\rb");
  ASSERT_EQ(chart.left.customLabels.size(), 1u);
  EXPECT_EQ(chart.left.customLabels[0].text, "c");
}

TEST(BoxOperations, ProcessBoxplotOptionsAddsTheCompanionsInOrder) {
  Chart chart = BoxChart({{1, 2, 3, 4}, {0, 0, 0, 0, 0}, {5}});
  BoxPlotState state;
  BoxPlotOptions options;
  options.showMeans = options.connectMeans = options.connectMedians = options.showConfidenceLimits = true;
  options.oneLine = true;
  options.maxBoxWidth = 20;
  ProcessBoxplotOptions(chart, state, options, 0);
  EXPECT_EQ(Titles(chart), (std::vector<std::string>{"box 0", "box 1", "box 2", "box 0", "box 1", "box 2", "Means",
                                                      "Means Connected", "Medians Connected", "Median Confidence Limits"}));
  EXPECT_EQ(state.meansSeriesIndex, 6);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(chart.series[static_cast<std::size_t>(i)].box.width, 20);
  EXPECT_EQ(chart.series[6].pointer.width, 20);  // the means marks as broad as the boxes
  // Dots without jitter stand at their box.
  EXPECT_EQ(Xs(chart.series[3]), (std::vector<double>{0, 0, 0, 0}));
  EXPECT_EQ(Ys(chart.series[5]), (std::vector<double>{5}));
  // Multiple 0: one mark per box, the mean only.
  EXPECT_EQ(Ys(chart.series[6]), (std::vector<double>{2.5, 0, 5}));
  EXPECT_EQ(chart.series[7].colour, PaletteColour(9));
  EXPECT_EQ(chart.series[8].colour, PaletteColour(12));
  EXPECT_EQ(Ys(chart.series[8]), (std::vector<double>{2.5, 0, 5}));
  // Limits of 0 are limits: the all-zero box keeps its notch marks.
  EXPECT_EQ(Xs(chart.series[9]), (std::vector<double>{0, 0, 1, 1}));
  EXPECT_EQ(Ys(chart.series[9]), (std::vector<double>{4, 1, 0, 0}));
  EXPECT_TRUE(chart.series[9].pointer.visible);
  EXPECT_FALSE(chart.series[9].line.visible);
}

TEST(BoxOperations, ProcessBoxplotOptionsHorizontalProportionalWithoutOutliers) {
  Chart chart = BoxChart({{1, 2, 3, 4, 5, 6, 7, 8, 9, 40}, {3, 3, 3, 3, 9}});
  BoxPlotState state;
  BoxPlotOptions options;
  options.horizontal = options.proportional = options.showMeans = options.connectMedians = true;
  options.showOutliers = false;
  ProcessBoxplotOptions(chart, state, options, 1);
  EXPECT_EQ(chart.series[0].kind, SeriesKind::HorizontalBoxPlot);
  ASSERT_EQ(chart.left.customLabels.size(), 2u);
  EXPECT_EQ(chart.left.customLabels[1].text, "box 1");
  EXPECT_TRUE(chart.bottom.customLabels.empty());
  EXPECT_EQ(chart.series[0].box.width, 15);
  EXPECT_EQ(chart.series[1].box.width, 8);  // 15 / 10 x 5 = 7.5, halves to even
  EXPECT_EQ(chart.series[2].pointer.height, 15);  // means marks lie across a horizontal box
  EXPECT_EQ(chart.series[2].pointer.width, 2);
  EXPECT_EQ(Xs(chart.series[2]), (std::vector<double>{8.5, 4.2}));
  EXPECT_EQ(Ys(chart.series[2]), (std::vector<double>{0, 1}));
  EXPECT_EQ(chart.series[3].kind, SeriesKind::HorizontalLine);
  EXPECT_EQ(chart.series[3].line.width, 3);
  // Outliers hidden only where the hinges differ.
  EXPECT_EQ(chart.series[0].box.whiskerLength, kWhiskersToExtremes);
  EXPECT_FALSE(chart.series[0].box.mildOutliersVisible);
  EXPECT_TRUE(chart.series[1].box.mildOutliersVisible);
  EXPECT_EQ(chart.series[1].box.whiskerLength, 1.5);
}

}  // namespace
}  // namespace tolvar::graphs::charts
