// The chart-building services every chart drawn from data goes through.
#include "frontend/graphs/charts/chart_builder.h"

#include <gtest/gtest.h>

#include <cmath>

#include "frontend/graphs/charts/tests/memory_worksheet.h"
#include "frontend/graphs/model/house_style.h"

namespace tolvar::graphs::charts {
namespace {

// Captions pile up while axis titles are overwritten. The empty caption adds neither text nor a
// line break, so the three calls end in "First\nSecond" without a blank first line, and the bottom
// title reads "Count" just once. With the last argument true, the second argument "Level" goes to
// the left axis and the third, "Count", to the bottom one.
TEST(ChartBuilder, TitlesGoToTheirAxesAndHorizontalChartsExchangeThem) {
  Chart chart;
  SetDefaults(chart, false, 0);
  ChartBuilder b(chart);
  b.SetCaptionAndTitle("", "Level", "Count", false);
  EXPECT_EQ(chart.title.text, "");
  EXPECT_EQ(chart.bottom.title.text, "Level");
  EXPECT_EQ(chart.left.title.text, "Count");
  b.SetCaptionAndTitle("First", "Level", "Count", true);
  b.SetCaptionAndTitle("Second", "Level", "Count", true);
  EXPECT_EQ(chart.bottom.title.text, "Count");
  EXPECT_EQ(chart.left.title.text, "Level");
  EXPECT_EQ(chart.title.text, "First\nSecond") << "the header is emptied only by SetDefaults";
  EXPECT_EQ(chart.title.font.size, 14);
}

TEST(ChartBuilder, SeriesAreNumberedInOrderAndGapsAreTheOnlyMissingPoints) {
  Chart chart;
  ChartBuilder b(chart);
  // The return value is the zero-based index that later calls take as their series argument: 0, 1
  // and 2 exist here, so 7 throws.
  EXPECT_EQ(b.AddSeries(1, "a"), 0);
  EXPECT_EQ(b.AddSeries(5, "b"), 1);
  EXPECT_EQ(b.AddSeries(0, "c"), 2);
  EXPECT_THROW(b.AddSeries(3, "no such kind"), ChartError);
  EXPECT_THROW(b.AddValueToSeries(7, 1.0, "x"), ChartError);

  b.AddValueToSeries(0, std::nullopt, "empty");
  b.AddValueToSeries(0, -9999.0, "real");
  b.AddValueToSeries(0, 0.0, "zero");
  const Series& bars = chart.series[0];
  ASSERT_EQ(bars.points.size(), 3u);
  EXPECT_TRUE(bars.points[0].missing);
  EXPECT_EQ(bars.points[0].label, "empty") << "a gap keeps its category's place";
  EXPECT_FALSE(bars.points[1].missing) << "-9999 is a value like any other";
  EXPECT_EQ(bars.points[1].y, -9999.0);
  EXPECT_FALSE(bars.points[2].missing);
  // x is the position in the series and the gap counts too, so the third point stands at 2.
  EXPECT_EQ(bars.points[2].x, 2.0);
  EXPECT_FALSE(bars.marksVisible);

  b.AddValueToSeries(1, 3.0, "slice a");
  b.AddValueToSeries(1, 1.0, "slice b");
  EXPECT_TRUE(chart.series[1].marksVisible) << "pies show label and percent";
  EXPECT_NE(chart.series[1].points[0].colour, chart.series[1].points[1].colour);
}

TEST(ChartBuilder, ValuesFromDataUseTheEngineStatistics) {
  testing::MemoryWorksheet ws;
  ws.columns.AddVariate(1, "Yield", {2, 4, 4, 4, 5, 5, 7, 9, -9999});
  const tables::DataView data(ws.columns);
  const std::vector<std::int32_t> rows{1, 2, 3, 4, 5, 6, 7, 8, 9};
  const std::vector<std::int32_t> one{1};
  Chart chart;
  ChartBuilder b(chart);
  b.AddSeries(1, "stats");
  // An empty row list adds nothing at all, unlike the one-row variance at the end, which adds a
  // point marked missing.
  b.AddValueToSeriesFromData(0, {}, "none", tables::kMean, 1, data);
  EXPECT_TRUE(chart.series[0].points.empty()) << "no rows, no point";
  struct Case {
    std::int32_t code;
    double value;
  };
  // Row 9 holds the missing value -9999. The count takes it in (9), the other statistics leave it
  // out: the sum is 40, the mean 40 / 8 = 5, and the minimum stays 2. The squared deviations add
  // up to 32, divided by 8 - 1 = 7 for the variance; the median lies between 4 and 5.
  for (const Case c : {Case{tables::kCount, 9}, {tables::kSum, 40}, {tables::kMin, 2}, {tables::kMax, 9},
                       {tables::kMean, 5}, {tables::kVar, 32.0 / 7}, {tables::kStdDev, std::sqrt(32.0 / 7)},
                       {tables::kMedian, 4.5}, {7, 0}}) {
    b.AddValueToSeriesFromData(0, rows, "c", c.code, 1, data);
    EXPECT_NEAR(chart.series[0].points.back().y, c.value, 1e-12) << "code " << c.code;
  }
  b.AddValueToSeriesFromData(0, one, "one value", tables::kVar, 1, data);
  EXPECT_TRUE(chart.series[0].points.back().missing) << "the variance of one value does not exist";
}

}  // namespace
}  // namespace tolvar::graphs::charts
