// Factor charts from the FPL message: items, series layout, titles, gaps, errors, and the cells
// against pandas groupby on a weighted, filtered and clustered worksheet.
#include "frontend/graphs/charts/factor_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "frontend/graphs/charts/tests/chart_maker_testing.h"
#include "frontend/graphs/model/house_style.h"
#include "platform/conventions/numbers.h"

namespace tolvar::graphs::charts {
namespace {

// Site X1 (Low, Mid, High), Year X2 (2001, 2002), Yield X3, a filter X4, a weight X5.
struct SiteWorksheet : testing::MemoryWorksheet {
  // Eight rows, read down the columns: row 1 is Low, 2001, yield 2. Factor values are level
  // numbers counted from 1, so Site 3 is High. -9999 marks a missing value: row 7 has no yield and
  // row 8 no filter value. The expected numbers in the tests below are worked out from these rows,
  // so changing one value here moves several of them.
  SiteWorksheet() {
    columns.AddFactor(1, "Site", {1, 1, 1, 2, 2, 3, 3, 3}, {"Low", "Mid", "High"});
    columns.AddFactor(2, "Year", {1, 2, 1, 1, 2, 1, 1, 2}, {"2001", "2002"});
    columns.AddVariate(3, "Yield", {2, 4, 6, -1, 1, 5, -9999, 9});
    columns.AddVariate(4, "Keep", {1, -1, 0, 1, 1, 1, 1, -9999});
    columns.AddVariate(5, "Weight", {1, 1, 1, 1, 1, 1, 1, 1});
  }
};

using testing::Drawn;

Drawn DrawFactorChart(const testing::MemoryWorksheet& ws, const std::string& line) {
  return testing::DrawMessage(HandleFactorPlotCommand, ws, line, "Graph3");
}

// A gap becomes nullopt and not its y, so that comparing with an expected list tells a missing
// point from a real 0.
std::vector<std::optional<double>> Values(const Series& s) {
  std::vector<std::optional<double>> v;
  for (const ChartPoint& p : s.points) v.push_back(p.missing ? std::nullopt : std::optional<double>(p.y));
  return v;
}

std::vector<std::string> Labels(const Series& s) {
  std::vector<std::string> v;
  for (const ChartPoint& p : s.points) v.push_back(p.label);
  return v;
}

// The count needs no data column: Low has rows 1 to 3, Mid 4 and 5, High 6 to 8, hence 3, 2, 3.
// The series is titled with the reference from the message (X1), while the axis and the caption
// use the column's name (Site).
TEST(FactorChart, OneFactorDrawsOneSeriesOfItsLevels) {
  const SiteWorksheet ws;
  const Drawn d = DrawFactorChart(ws, "FPL X1;STA 1;BAR");
  ASSERT_TRUE(d.outcome.Drawn()) << d.outcome.error;
  EXPECT_EQ(d.outcome.caption, "Graph3: Factor plot of Site");
  ASSERT_EQ(d.chart.series.size(), 1u);
  const Series& s = d.chart.series[0];
  EXPECT_EQ(s.kind, SeriesKind::Bar);
  EXPECT_EQ(s.title, "X1");
  EXPECT_EQ(Labels(s), (std::vector<std::string>{"Low", "Mid", "High"}));
  EXPECT_EQ(Values(s), (std::vector<std::optional<double>>{3, 2, 3}));
  EXPECT_EQ(d.chart.bottom.title.text, "Site");
  EXPECT_EQ(d.chart.left.title.text, "Count");
  EXPECT_EQ(d.chart.left.valueFormat, "0.###");
  EXPECT_EQ(d.chart.title.text, "");
  EXPECT_FALSE(d.chart.legend.visible);
}

TEST(FactorChart, ClusterFactorRunsAlongTheAxisWithOneSeriesPerCategoryLevel) {
  const SiteWorksheet ws;
  const Drawn d = DrawFactorChart(ws, "FPL X1;BY X2;STA 1;BAR");
  ASSERT_TRUE(d.outcome.Drawn()) << d.outcome.error;
  EXPECT_EQ(d.outcome.caption, "Graph3: Factor plot of Site by Year");
  ASSERT_EQ(d.chart.series.size(), 3u);
  // Outer index is the Site level (the series), inner index the Year (the point). High has rows 6
  // and 7 in 2001 and row 8 in 2002, hence {2, 1}; the missing yield of row 7 plays no part in a
  // count.
  const std::vector<std::vector<std::optional<double>>> counts{{2, 1}, {1, 1}, {2, 1}};
  for (std::size_t level = 0; level < 3; ++level) {
    EXPECT_EQ(d.chart.series[level].title, (std::vector<std::string>{"Low", "Mid", "High"}[level]));
    EXPECT_EQ(Labels(d.chart.series[level]), (std::vector<std::string>{"2001", "2002"}));
    EXPECT_EQ(Values(d.chart.series[level]), counts[level]) << level;
  }
  EXPECT_EQ(d.chart.bottom.title.text, "Year");
  EXPECT_TRUE(d.chart.legend.visible);

  // A title item changes more than the title: although BY X2 is still given, the caption loses "by
  // Year" and the bottom axis is named after the category column, not the cluster column.
  const Drawn titled = DrawFactorChart(ws, R"(FPL X1;BY X2;STA 1;TIT "  My  Chart ";BAR)");
  EXPECT_EQ(titled.outcome.caption, "Graph3: Factor plot of Site");
  EXPECT_EQ(titled.chart.bottom.title.text, "Site");
  EXPECT_EQ(titled.chart.title.text, "  My  Chart ") << "the title keeps its case and blanks";
}

TEST(FactorChart, ItemsSetKindStatisticAndTitles) {
  const SiteWorksheet ws;
  struct Case {
    const char* line;
    SeriesKind kind;
    const char* bottom;
    const char* left;
  };
  // Without a kind item a line is drawn, and LIN and POI give the line kind too. Of several kind
  // items the last one wins, wherever it stands: "bar;pie" is a pie, and PIE before FPL gives way
  // to HBA. Case and blanks around items do not matter. Codes 1 and 2 leave the data column out of
  // the axis title, and HBA exchanges the two titles.
  for (const Case& c : {
           Case{"FPL X1;STA 4", SeriesKind::Line, "Site", "Mean"},
           Case{"FPL X1;STA 4,X3;LIN", SeriesKind::Line, "Site", "Mean of Yield"},
           Case{"FPL X1;STA 4 , 'yield';POI", SeriesKind::Line, "Site", "Mean of Yield"},
           Case{"FPL X1;STA 2,X3;BAR", SeriesKind::Bar, "Site", "%"},
           Case{"FPL X1;STA 1,X3;BAR", SeriesKind::Bar, "Site", "Count"},
           Case{"FPL X1;STA 9,X3;HBA", SeriesKind::HorizontalBar, "Std Deviation of Yield", "Site"},
           Case{"fpl x1 ;  sta 8,x3 ; bar;pie", SeriesKind::Pie, "Site", "Variance of Yield"},
           Case{"PIE;FPL X1;HBA;STA 5,X3", SeriesKind::HorizontalBar, "Median of Yield", "Site"},
       }) {
    const Drawn d = DrawFactorChart(ws, c.line);
    ASSERT_TRUE(d.outcome.Drawn()) << c.line << ": " << d.outcome.error;
    EXPECT_EQ(d.chart.series[0].kind, c.kind) << c.line;
    EXPECT_EQ(d.chart.bottom.title.text, c.bottom) << c.line;
    EXPECT_EQ(d.chart.left.title.text, c.left) << c.line;
    EXPECT_EQ(d.chart.left.valueFormat, "0.###") << c.line;
  }
  // Halves round to the even code: 4.5 and 3.5 both give the mean.
  const Drawn mean = DrawFactorChart(ws, "FPL X1;STA 4,X3;BAR");
  for (const char* line : {"FPL X1;STA 4.5,X3;BAR", "FPL X1;STA 3.5,X3;BAR"}) {
    const Drawn d = DrawFactorChart(ws, line);
    // The whole chart is compared because the values alone would not tell the mean from code 5,
    // the median: both give 4, 0 and 7 on this worksheet. Only the left title, "Mean of Yield"
    // against "Median of Yield", shows which code was used.
    EXPECT_EQ(d.chart, mean.chart) << line;
  }
  // Low is (2 + 4 + 6) / 3 = 4, Mid (-1 + 1) / 2 = 0, and High (5 + 9) / 2 = 7, its missing yield
  // being left out of the sum and the divisor.
  EXPECT_EQ(Values(mean.chart.series[0]), (std::vector<std::optional<double>>{4, 0, 7}));
  // No statistic, or a mean without a data column: every point a gap, under an empty caption.
  for (const char* line : {"FPL X1;BAR", "FPL X1;STA 0;BAR", "FPL X1;STA 4;BAR"}) {
    const Drawn d = DrawFactorChart(ws, line);
    ASSERT_TRUE(d.outcome.Drawn()) << line;
    for (const ChartPoint& p : d.chart.series[0].points) EXPECT_TRUE(p.missing) << line;
  }
  EXPECT_EQ(DrawFactorChart(ws, "FPL X1;BAR").chart.left.title.text, "");
}

TEST(FactorChart, PieShowsItsMarksAndListsItsSlices) {
  const SiteWorksheet ws;
  const Drawn d = DrawFactorChart(ws, "FPL 'site';STA 1;PIE");
  ASSERT_TRUE(d.outcome.Drawn()) << d.outcome.error;
  // The reference is put into capitals and keeps its apostrophes, yet 'site' still finds the
  // column Site, as names match in any case.
  EXPECT_EQ(d.chart.series[0].title, "'SITE'");
  EXPECT_TRUE(d.chart.series[0].marksVisible);
  EXPECT_TRUE(d.chart.legend.listsSlices);
  EXPECT_FALSE(DrawFactorChart(ws, "FPL X1;STA 1;BAR").chart.series[0].marksVisible);
}

TEST(FactorChart, ZeroIsAValueAndOnlyCellsWithoutRowsOrStatisticAreGaps) {
  const SiteWorksheet ws;
  // Mid's yields -1 and 1 have the mean 0; Mid in 2002 holds one yield, whose variance does not
  // exist; High in 2001 has its second yield missing.
  const Drawn mean = DrawFactorChart(ws, "FPL X1;STA 4,X3;BAR");
  EXPECT_FALSE(mean.chart.series[0].points[1].missing);
  EXPECT_EQ(mean.chart.series[0].points[1].y, 0.0);
  const Drawn variance = DrawFactorChart(ws, "FPL X1;BY X2;STA 8,X3;BAR");
  EXPECT_EQ(Values(variance.chart.series[1]), (std::vector<std::optional<double>>{std::nullopt, std::nullopt}));
  // Low in 2001 has the yields 2 and 6 around a mean of 4, so the variance is (4 + 4) / 1 = 8; in
  // 2002 it has the single yield 4 and therefore a gap.
  EXPECT_EQ(Values(variance.chart.series[0]), (std::vector<std::optional<double>>{8, std::nullopt}));
  // The filter keeps 1 and -1 only: High keeps rows 6 and 7, Low rows 1 and 2.
  const Drawn filtered = DrawFactorChart(ws, "FPL X1;BY X2;FIL X4;STA 1;BAR");
  EXPECT_EQ(Values(filtered.chart.series[0]), (std::vector<std::optional<double>>{1, 1}));
  // Row 8 is High's only row in 2002 and its filter value is missing, so the cell has no rows left
  // and is a gap, not a count of 0.
  EXPECT_EQ(Values(filtered.chart.series[2]), (std::vector<std::optional<double>>{2, std::nullopt}));
  // Weights of 0 give a count of 0, still a bar.
  SiteWorksheet zero;
  // The index is the column number, so this replaces the weights of X5. A weighted count is the
  // sum of the weights: Low 0 + 0 + 0 = 0, Mid 2, High 3. Low still has its rows, which is what
  // makes its 0 a point.
  zero.columns.columns[5].values = {0, 0, 0, 1, 1, 1, 1, 1};
  EXPECT_EQ(Values(DrawFactorChart(zero, "FPL X1;WEI X5;STA 1;BAR").chart.series[0]),
            (std::vector<std::optional<double>>{0, 2, 3}));
}

TEST(FactorChart, PercentagesAreOfTheWeightOfEveryRowOfTheCategoryColumn) {
  SiteWorksheet ws;
  ws.columns.columns[5].values = {1, 2, 1, 2, 1, 1, 2, -9999};  // total 10: a missing weight weighs 0
  const Drawn d = DrawFactorChart(ws, "FPL X1;WEI 'weight';FIL X4;STA 2;BAR");
  ASSERT_TRUE(d.outcome.Drawn()) << d.outcome.error;
  // The filter drops rows 3 and 8, which leaves Low 1 + 2, Mid 2 + 1 and High 1 + 2, each 3 of 10.
  // The shares add up to 90 because row 3, though filtered out, still counts in the total;
  // dividing by the filtered weight of 9 would give 33.3 each.
  EXPECT_EQ(Values(d.chart.series[0]), (std::vector<std::optional<double>>{30, 30, 30}));
}

TEST(FactorChart, FaultyMessagesAndColumnsAreRefusedWithAMessage) {
  SiteWorksheet ws;
  ws.columns.AddVariate(6, "Nothing", {0, 0, 0, 0, 0, 0, 0, 0});
  ws.columns.AddVariate(7, "Negative", {1, 1, -2, 1, 1, 1, 1, 1});
  struct Case {
    const char* line;
    const char* reason;
  };
  // A category name that matches no column is reported as not being a factor, whereas an unknown
  // data or weight column is reported as a reference to no column in use. The message repeats the
  // reference or item in capitals ('NONE'), but the text of a title as it was typed.
  for (const Case& c : {
           Case{"FPL X3;STA 1;BAR", "a category column that is not a factor (X3)"},
           Case{"FPL 'none';STA 1;BAR", "a category column that is not a factor ('NONE')"},
           Case{"FPL X1;BY X3;STA 1;BAR", "a cluster column that is not a factor (X3)"},
           Case{"FPL X1;WEI X6;STA 2;BAR", "a total weight of 0, of which no percentage can be taken"},
           Case{"FPL X1;WEI X7;STA 1;BAR", "negative weights in the weight column (X7); weights must be 0 or more"},
           Case{"FPL X1;STA;BAR", "an item without a value (STA)"},
           Case{"FPL;STA 1", "an item without a value (FPL)"},
           Case{"FPL X1;STA 1;FIL", "an item without a value (FIL)"},
           Case{R"(FPL X1;STA 1;TIT "Open)", R"(a title item without two double quotes (TIT "Open))"},
           Case{"FPL X1;STA 4,X9;BAR", "a reference to no column in use (X9)"},
           Case{"FPL X1;WEI 'mass';STA 1;BAR", "a reference to no column in use ('MASS')"},
           Case{"FPL X1;STA 1E12;BAR", "a statistic code out of range (STA 1E12)"},
       }) {
    const Drawn d = DrawFactorChart(ws, c.line);
    EXPECT_EQ(d.outcome.error, CommandErrorMessage(c.reason)) << c.line;
    // A refused message must leave the chart exactly as SetDefaults made it, so faults have to be
    // found before anything is written to it, or the changes undone.
    EXPECT_EQ(d.chart, testing::FreshChart()) << c.line << ": nothing half-made";
  }
}

TEST(FactorChart, ManyRowsAndCountsBeyondSixteenBits) {
  testing::MemoryWorksheet ws;
  // 40,000 is above 32,767, the largest signed 16-bit number, so a narrow row index or counter
  // would show up here. The second level gets the remaining 50,175 - 40,000 = 10,175 rows.
  std::vector<double> levels(50'175);
  for (std::size_t i = 0; i < levels.size(); ++i) levels[i] = i < 40'000 ? 1 : 2;
  ws.columns.AddFactor(1, "", std::move(levels), {"a", "b"});
  const Drawn d = DrawFactorChart(ws, "FPL X1;STA 1;BAR");
  ASSERT_TRUE(d.outcome.Drawn()) << d.outcome.error;
  EXPECT_EQ(Values(d.chart.series[0]), (std::vector<std::optional<double>>{40'000, 10'175}));
  // The column has no name, so the caption falls back on its reference.
  EXPECT_EQ(d.outcome.caption, "Graph3: Factor plot of X1");
}

// pandas groupby on the rows repeated by their integer weights, the filter and missing data
// applied, of every statistic; a cell pandas has not got is a gap.
TEST(FactorChart, CellsMatchPandasGroupby) {
  testing::MemoryWorksheet ws;
  std::vector<double> category, cluster, value, weight, filter;
  for (const auto& r : testing::ReadChartPeerCsv("factor_data.csv")) {
    for (auto [column, field] : {std::pair{&category, 0}, {&cluster, 1}, {&value, 2}, {&weight, 3}, {&filter, 4}})
      column->push_back(conv::CDbl(r[static_cast<std::size_t>(field)]));
  }
  ws.columns.AddFactor(1, "Plot", category, {"A", "B", "C", "D"});
  ws.columns.AddFactor(2, "Block", cluster, {"I", "II"});
  ws.columns.AddVariate(3, "Yield", value);
  ws.columns.AddVariate(4, "Weight", weight);
  ws.columns.AddVariate(5, "Keep", filter);
  // Each statistic is drawn once, keyed by its code, and the expected rows then look up their
  // chart. The lookup uses at(), which throws on a code that was not drawn, where operator[] would
  // quietly add an empty chart.
  std::map<std::int32_t, Drawn> charts;
  for (std::int32_t code = 1; code <= 9; ++code)
    charts[code] = DrawFactorChart(ws, "FPL X1;BY X2;WEI X4;FIL X5;STA " + std::to_string(code) + ",X3;BAR");
  std::size_t compared = 0;
  for (const auto& r : testing::ReadChartPeerCsv("factor_expected.csv")) {
    // The file counts levels and blocks from 1, the chart from 0. The category level picks the
    // series and the block picks the point within it.
    const auto level = std::stoul(r[0]) - 1, block = std::stoul(r[1]) - 1;
    const std::int32_t code = std::stoi(r[2]);
    const Drawn& d = charts.at(code);
    ASSERT_TRUE(d.outcome.Drawn()) << d.outcome.error;
    const ChartPoint& p = d.chart.series.at(level).points.at(block);
    // A line ending in a comma gives an empty fourth field, one without that comma only three
    // fields; both mean that a gap is expected.
    if (r.size() < 4 || r[3].empty()) {
      EXPECT_TRUE(p.missing) << "level " << level << " block " << block << " code " << code;
      continue;
    }
    const double expected = conv::CDbl(r[3]);
    EXPECT_FALSE(p.missing) << "level " << level << " block " << block << " code " << code;
    // The tolerance is relative above 1 and absolute below it: 1e-10 for an expected 100, but
    // 1e-12 for 0.2, so that values near 0 are not held to an impossible precision.
    EXPECT_NEAR(p.y, expected, 1e-12 * std::max(1.0, std::fabs(expected)))
        << "level " << level << " block " << block << " code " << code;
    ++compared;
  }
  // An expected file without rows or with gaps only would pass the loop unnoticed; at least one
  // number must have been compared.
  EXPECT_GT(compared, 0u);
  // A weight named in apostrophes weighs as its reference does.
  const Drawn byName = DrawFactorChart(ws, "FPL X1;BY X2;WEI 'weight';FIL X5;STA 5,X3;BAR");
  // Equality of the whole chart also shows that the way the weight was named leaves no trace in
  // titles or labels.
  EXPECT_EQ(byName.chart, charts.at(5).chart);
}

}  // namespace
}  // namespace tolvar::graphs::charts
