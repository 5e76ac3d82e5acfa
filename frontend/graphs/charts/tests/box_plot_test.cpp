/*
 * Checks box plots at three depths: the summaries and options applied to charts built by hand, the
 * box statistics against results computed by R, and whole BOX messages drawn from an in-memory
 * worksheet. BoxChart supplies the hand-built charts, while Draw runs a message on a fresh chart
 * and returns the chart, the plot state and the outcome together. The projections Xs, Ys, Titles
 * and LabelTexts let the tests compare whole lists at once, so a missing, extra or misplaced
 * element fails as well as a wrong value.
 */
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
  // The lists go in as they are, so each test must write its values in ascending order. Series 0
  // is titled "box 0", series 1 "box 1" and so on, and the tests below expect those titles.
  Chart chart;
  SetDefaults(chart, false, 0);
  ChartBuilder builder(chart);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const std::int32_t s = builder.AddSeries(27, "box " + std::to_string(i));
    builder.SetSeriesValues(s, boxes[i]);
  }
  return chart;
}

// One projection of every element: Each(s.points, &ChartPoint::y).
template <typename Range, typename Member>
auto Each(const Range& range, Member member) {
  // The element type is deduced from the member pointer. front() stands inside decltype and is
  // never run, so an empty range is fine and gives an empty list.
  std::vector<std::decay_t<decltype(range.front().*member)>> out;
  for (const auto& element : range) out.push_back(element.*member);
  return out;
}
std::vector<double> Xs(const Series& s) { return Each(s.points, &ChartPoint::x); }
std::vector<double> Ys(const Series& s) { return Each(s.points, &ChartPoint::y); }
std::vector<std::string> Titles(const Chart& chart) { return Each(chart.series, &Series::title); }
std::vector<std::string> LabelTexts(const Axis& axis) { return Each(axis.customLabels, &CustomLabel::text); }

// ---- summaries -------------------------------------------------------------------------------

TEST(BoxSummary, ShortGroupsAreNotPadded) {
  // nullopt marks a figure that must not exist: the deviation of a single value, or confidence
  // limits for a group too small to have them.
  struct Case {
    std::vector<double> values;
    double median, mean;
    std::optional<double> stdDev, upper, lower;
  };
  // Deviations divide by n - 1: for 1, 2, 6 the squares around the mean 3 add up to 14, and 14 / 2
  // = 7. Where limits exist they are data values whose ranks add up to n + 1, such as ranks 7 and
  // 2 of 8 values, which hold 7 and 4 in the last case.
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
    // The group sizes all differ, so the size is enough to tell which case failed.
    SCOPED_TRACE(c.values.size());
    const BoxSummary s = SummariseBox(c.values);
    EXPECT_EQ(s.count, static_cast<std::int32_t>(c.values.size()));
    EXPECT_DOUBLE_EQ(*s.median, c.median);
    EXPECT_DOUBLE_EQ(*s.mean, c.mean);
    // Must stop the test on a mismatch, since the comparison below dereferences both sides.
    ASSERT_EQ(s.stdDev.has_value(), c.stdDev.has_value());
    if (c.stdDev) {
      EXPECT_DOUBLE_EQ(*s.stdDev, *c.stdDev);
    }
    EXPECT_EQ(s.upperLimit, c.upper);
    EXPECT_EQ(s.lowerLimit, c.lower);
  }
  // The values 1 to 30 equal their own ranks, so the expected limits 21 and 10 can be read as
  // ranks.
  std::vector<double> thirty;
  for (int i = 1; i <= 30; ++i) thirty.push_back(i);
  EXPECT_EQ(SummariseBox(thirty).upperLimit, 21);
  EXPECT_EQ(SummariseBox(thirty).lowerLimit, 10);
}

// The line series still takes a place in each list, with count 0 and no figures, so the lists stay
// indexed by series number. The deviations are seeded with 7.0, a value these boxes would not
// produce, to show that GetSummaries leaves them alone.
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
  // A line stands between the boxes, so that position by series number can be told from position
  // by box count: the late box must land on 3, not 2.
  Chart chart = BoxChart({{1, 2}, {3, 4}});
  ChartBuilder(chart).AddSeries(0, "line");
  ChartBuilder(chart).AddSeries(27, "late box");
  PositionBoxes(chart);
  EXPECT_EQ(chart.series[1].box.position, 1);
  EXPECT_EQ(chart.series[2].box.position, 0);  // not a box: left alone
  EXPECT_EQ(chart.series[3].box.position, 3);

  const Rgb colour{10, 20, 30};
  // Taken before recolouring, to prove that the line keeps the fill it had.
  const Rgb lineFill = chart.series[2].fillColour;
  MakeAllBoxPlotsSameColor(chart, colour);
  EXPECT_EQ(chart.series[0].fillColour, colour);
  EXPECT_EQ(chart.series[3].fillColour, colour);
  EXPECT_EQ(chart.series[2].fillColour, lineFill);

  // The last argument chooses the axis: false puts the label on the bottom, true on the left. The
  // carriage return in the text must survive unchanged.
  AddCustomAxisLabel(chart, 1, "a\rb", false);
  AddCustomAxisLabel(chart, 2, "c", true);
  ASSERT_EQ(chart.bottom.customLabels.size(), 1u);
  EXPECT_EQ(chart.bottom.customLabels[0].value, 1);
  EXPECT_EQ(chart.bottom.customLabels[0].text, "a\rb");
  ASSERT_EQ(chart.left.customLabels.size(), 1u);
  EXPECT_EQ(chart.left.customLabels[0].text, "c");
}

TEST(BoxOperations, ProcessBoxplotOptionsAddsTheCompanionsInOrder) {
  // Three boxes for three situations: an ordinary one, one whose figures are all 0 and must not
  // pass for absent, and one of a single value, which has no confidence limits.
  Chart chart = BoxChart({{1, 2, 3, 4}, {0, 0, 0, 0, 0}, {5}});
  BoxPlotState state;
  BoxPlotOptions options;
  options.showMeans = options.connectMeans = options.connectMedians = options.showConfidenceLimits = true;
  options.oneLine = true;
  options.maxBoxWidth = 20;
  ProcessBoxplotOptions(chart, state, options, 0);
  // The second "box 0" to "box 2" are the dot series, one per box and titled like it. They come
  // before the means, which is why the means have index 6.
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
  // Each box gives its upper limit, then its lower: 4 and 1 for the first, 0 and 0 for the second.
  // The single value gives none, hence four points and not six.
  EXPECT_EQ(Ys(chart.series[9]), (std::vector<double>{4, 1, 0, 0}));
  EXPECT_TRUE(chart.series[9].pointer.visible);
  EXPECT_FALSE(chart.series[9].line.visible);
}

TEST(BoxOperations, ProcessBoxplotOptionsHorizontalProportionalWithoutOutliers) {
  // The first box has hinges that differ and a far value, 40. In the second both hinges are 3, so
  // its 9 must remain visible although outliers are switched off.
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
  // On horizontal boxes the means run along x and the box positions along y: 85 / 10 = 8.5 and 21
  // / 5 = 4.2.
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

TEST(BoxOperations, RemoveSeriesOfClassKeepsTheOthersInOrder) {
  Chart chart = BoxChart({{1}, {2}, {3}});
  BoxPlotState state;
  GetSummaries(chart, state);
  AddMeansSeries(chart, state, false, state.means, state.stdDevs, 0, 0);
  // No box here is horizontal, so nothing may go: three boxes and the means series make 4.
  RemoveSeriesOfClass(chart, SeriesKind::HorizontalBoxPlot);
  EXPECT_EQ(chart.series.size(), 4u);
  RemoveSeriesOfClass(chart, SeriesKind::BoxPlot);
  EXPECT_EQ(Titles(chart), (std::vector<std::string>{"Means"}));
  // The means series is itself of kind Line, so this empties the chart.
  RemoveSeriesOfClass(chart, SeriesKind::Line);
  EXPECT_TRUE(chart.series.empty());
}

// ---- R's boxplot.stats and fivenum as the oracle of the box statistics -------------------------

std::vector<double> Numbers(const std::string& text) {
  std::istringstream in(text);
  std::vector<double> numbers;
  for (double x; in >> x;) numbers.push_back(x);
  return numbers;
}

// The rows of tests/data/box_stats_r.csv (make_fixtures.sh), header left out; quoted fields.
std::vector<std::vector<std::string>> RFixture() {
  std::ifstream in(std::string(TOLVAR_SOURCE_DIR) + "/frontend/graphs/charts/tests/data/box_stats_r.csv");
  EXPECT_TRUE(in);
  std::vector<std::vector<std::string>> rows;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::istringstream fieldsIn(line);
    for (std::string field; std::getline(fieldsIn, field, ',');) {
      std::erase(field, '"');
      fields.push_back(field);
    }
    rows.push_back(std::move(fields));
  }
  return rows;
}

TEST(BoxStatistics, EqualRsBoxplotStatsAndFivenum) {
  const auto rows = RFixture();
  ASSERT_EQ(rows.size(), 30u);
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 7u);
    SCOPED_TRACE(row[0] + " coef " + row[1]);
    const double coef = std::stod(row[1]);
    const std::vector<double> values = Numbers(row[2]);
    // In R a coefficient of 0 stretches the whiskers to the extremes, which is a constant of its
    // own here.
    const BoxStatistics box = ComputeBoxStatistics(values, coef == 0 ? kWhiskersToExtremes : coef);
    const std::vector<double> stats = Numbers(row[3]), out = Numbers(row[4]), extreme = Numbers(row[5]),
                              fivenum = Numbers(row[6]);
    // Listed in the order of R's stats: lower whisker, lower hinge, median, upper hinge, upper
    // whisker. Only the middle three are also held against fivenum, whose ends are the minimum and
    // maximum and differ from the whiskers when there are outliers.
    const std::vector<double> ours{box.lowerWhisker, box.lowerHinge, box.median, box.upperHinge, box.upperWhisker};
    ASSERT_EQ(stats.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(ours[i], stats[i]) << i;
    EXPECT_DOUBLE_EQ(box.lowerHinge, fivenum[1]);
    EXPECT_DOUBLE_EQ(box.median, fivenum[2]);
    EXPECT_DOUBLE_EQ(box.upperHinge, fivenum[3]);
    // R returns its outliers as one list, while here mild and extreme ones are kept apart. They
    // are joined and sorted before comparing, so the fixture's outliers must be in ascending
    // order.
    std::vector<double> outliers = box.mild;
    outliers.insert(outliers.end(), box.extreme.begin(), box.extreme.end());
    std::sort(outliers.begin(), outliers.end());
    ASSERT_EQ(outliers.size(), out.size());
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_DOUBLE_EQ(outliers[i], out[i]);
    ASSERT_EQ(box.extreme.size(), extreme.size());
    for (std::size_t i = 0; i < extreme.size(); ++i) EXPECT_DOUBLE_EQ(box.extreme[i], extreme[i]);
  }
}

// ---- the BOX message ---------------------------------------------------------------------------

// X1 and X2 variates over 12 rows, X3 with missing values, X5 a factor a, b, X6 a factor p, q,
// r, X7 a factor with a level that no row holds, X8 a variate with no values but missing ones.
struct BoxWorksheet : testing::MemoryWorksheet {
  BoxWorksheet() {
    columns.AddVariate(1, "", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    columns.AddVariate(2, "Weight", {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
    columns.AddVariate(3, "Yield", {5, -9999, 7, -9998, 9, 0, -9997, 1, 2, 3, 4, 6});
    // X5 splits the rows into 1 to 6 and 7 to 12 while X6 cycles through its three levels, so each
    // pair of levels holds exactly two rows.
    columns.AddFactor(5, "Variety", {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2}, {"a", "b"});
    columns.AddFactor(6, "", {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3}, {"p", "q", "r"});
    columns.AddFactor(7, "Site", {1, 1, 3, 3, 1, 3, 1, 1, 3, 3, 1, 3}, {"n", "m", "s"});
    columns.AddVariate(8, "Empty", {-9999, -9999});
  }
};

struct BoxPlotDrawn {
  Chart chart;
  BoxPlotState state;
  ChartOutcome outcome;
};

// The presentation mode goes both to the chart defaults and to the sources, so the two cannot
// disagree. Without a generator the dots are not jittered.
BoxPlotDrawn Draw(const testing::MemoryWorksheet& ws, std::string_view line, std::mt19937* jitter = nullptr,
           int presentationMode = 0) {
  BoxPlotDrawn d;
  SetDefaults(d.chart, false, presentationMode);
  d.outcome = CreateBoxPlot(line, ws.Sources(jitter, presentationMode), "Graph3", d.chart, d.state);
  return d;
}

TEST(CreateBoxPlot, TwoFactorsGiveBoxesByLevelPairs) {
  const BoxWorksheet ws;
  const BoxPlotDrawn d = Draw(ws, "BOX X1;BY X5,X6");
  ASSERT_TRUE(d.outcome.Drawn()) << d.outcome.error;
  EXPECT_EQ(d.outcome.caption, "Box Plot of X1 by Variety and X6: Graph3");
  EXPECT_EQ(Titles(d.chart), (std::vector<std::string>{"a - p", "a - q", "a - r", "b - p", "b - q", "b - r"}));
  // The colour follows the second factor and starts again at each level of the first, so p, q and
  // r look the same under a and b.
  const int palette[] = {8, 9, 10, 8, 9, 10};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(d.chart.series[i].kind, SeriesKind::BoxPlot);
    EXPECT_EQ(d.chart.series[i].fillColour, PaletteColour(palette[i]));
    EXPECT_EQ(d.chart.series[i].box.position, static_cast<double>(i));
    EXPECT_EQ(d.chart.series[i].box.width, 15);
  }
  // Series 4 is b - q: rows 7 to 12 belong to b, and of these rows 8 and 11 hold q. X1 equals its
  // row number, so the values are 8 and 11.
  EXPECT_EQ(Ys(d.chart.series[4]), (std::vector<double>{8, 11}));
  EXPECT_EQ(LabelTexts(d.chart.bottom), (std::vector<std::string>{"a\rp", "a\rq", "a\rr", "b\rp", "b\rq", "b\rr"}));
  EXPECT_EQ(d.chart.bottom.customLabels[0].font.size, 12);
  EXPECT_EQ(d.chart.bottom.labelAngle, 90);
  EXPECT_EQ(d.chart.bottom.title.text, "Variety and X6");
  EXPECT_EQ(d.chart.left.title.text, "X1");
  EXPECT_EQ(d.chart.left.valueFormat, "0.###");
  EXPECT_FALSE(d.chart.bottom.automatic);
  // The axis leaves one position free on either side of the boxes, which stand at 0 to 5.
  EXPECT_EQ(d.chart.bottom.minimum, -1);
  EXPECT_EQ(d.chart.bottom.maximum, 6);
  EXPECT_FALSE(d.chart.legend.visible);
  EXPECT_EQ(d.state.counts, (std::vector<std::int32_t>(6, 2)));
  EXPECT_EQ(d.state.means[5], 10.5);
}

TEST(CreateBoxPlot, ColumnsByAFactorAndTheCaption) {
  const BoxWorksheet ws;
  const BoxPlotDrawn d = Draw(ws, "BOX X1,X2,X3;BY X5");
  ASSERT_TRUE(d.outcome.Drawn()) << d.outcome.error;
  // With three columns the expected caption holds the names of the first and the last; the series
  // titles carry all three.
  EXPECT_EQ(d.outcome.caption, "Box Plot of X1, Yield by Variety: Graph3");
  EXPECT_EQ(Titles(d.chart),
            (std::vector<std::string>{"a - X1", "a - Weight", "a - Yield", "b - X1", "b - Weight", "b - Yield"}));
  // Here the colour follows the column within each level: the third column takes palette colour 10
  // and the second takes 9, under a as under b.
  EXPECT_EQ(d.chart.series[2].fillColour, PaletteColour(10));
  EXPECT_EQ(d.chart.series[4].fillColour, PaletteColour(9));
  EXPECT_EQ(d.chart.left.title.text, "");
  // Missing codes never reach a box; 0 is a value.
  EXPECT_EQ(Ys(d.chart.series[2]), (std::vector<double>{0, 5, 7, 9}));
  EXPECT_EQ(Ys(d.chart.series[5]), (std::vector<double>{1, 2, 3, 4, 6}));
}

TEST(CreateBoxPlot, OneColumnBoxesAreCyanAndLevelsWithoutRowsCloseUp) {
  const BoxWorksheet ws;
  // The name is quoted and in lower case, yet must find the column "Weight". Level m of X7 has no
  // row, so s moves up to position 1 and the axis ends at 2 instead of 3.
  const BoxPlotDrawn d = Draw(ws, "BOX 'weight';BY X7");
  ASSERT_TRUE(d.outcome.Drawn()) << d.outcome.error;
  EXPECT_EQ(Titles(d.chart), (std::vector<std::string>{"n", "s"}));
  EXPECT_EQ(LabelTexts(d.chart.bottom), (std::vector<std::string>{"n", "s"}));
  EXPECT_EQ(d.chart.series[1].box.position, 1);
  EXPECT_EQ(d.chart.series[0].fillColour, (Rgb{0, 255, 255}));
  EXPECT_EQ(d.chart.bottom.maximum, 2);
  const BoxPlotDrawn plain = Draw(ws, "BOX X2");
  EXPECT_EQ(Titles(plain.chart), (std::vector<std::string>{"Weight"}));
  EXPECT_EQ(plain.chart.series[0].fillColour, (Rgb{0, 255, 255}));
  EXPECT_EQ(plain.outcome.caption, "Box Plot of Weight: Graph3");
}

TEST(CreateBoxPlot, OptionsAndTheSeriesTheyLeave) {
  struct Case {
    const char* line;
    std::vector<std::string> titles;
    const char* caption;
  };
  const std::vector<std::string> box{"Weight"};
  // A null caption is not checked. DOT adds a dot series beside the box, and with NOS the dots
  // stand alone and the caption changes to "Dot Plot". The limits come before the connected
  // medians although CON precedes NOT in the message. SUM, HIG, OUT, an unknown key and a bare BY
  // add no series and raise no error, and of two BY items the last one counts.
  const Case cases[] = {
      {"BOX X2;DOT;NOS", {"Weight"}, "Dot Plot of Weight: Graph3"},
      {"BOX X2;LIN", {"Weight"}, "Box Plot of Weight: Graph3"},
      {"BOX X2;DOT", {"Weight", "Weight"}, "Box Plot of Weight: Graph3"},
      {"BOX X2;MEA", {"Weight", "Means"}, nullptr},
      {"BOX X2;MEA 1", {"Weight", "Means", "Means Connected"}, nullptr},
      {"BOX X2;CON;NOT", {"Weight", "Median Confidence Limits", "Medians Connected"}, nullptr},
      {"BOX X2;SUM;HIG;OUT;XYZ;BY", {"Weight"}, nullptr},
      {"box x2;dot;nos", {"Weight"}, "Dot Plot of Weight: Graph3"},
      {"box x2;by x5", {"a", "b"}, "Box Plot of Weight by Variety: Graph3"},
      {"BOX X2;BY X6;BY X5", {"a", "b"}, "Box Plot of Weight by Variety: Graph3"},
  };
  const BoxWorksheet ws;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const BoxPlotDrawn d = Draw(ws, c.line);
    ASSERT_TRUE(d.outcome.Drawn()) << d.outcome.error;
    EXPECT_EQ(Titles(d.chart), c.titles);
    if (c.caption) {
      EXPECT_EQ(d.outcome.caption, c.caption);
    }
  }
  const BoxPlotDrawn dots = Draw(ws, "BOX X2;DOT;NOS");
  EXPECT_EQ(dots.chart.series[0].kind, SeriesKind::Line);
  EXPECT_EQ(Ys(dots.chart.series[0]).size(), 12u);
  EXPECT_TRUE(dots.chart.series[0].pointer.visible);
  const BoxPlotDrawn lines = Draw(ws, "BOX X2;LIN");
  // LIN reduces the twelve values to five: minimum, lower hinge, median, upper hinge and maximum.
  // The hinges are the medians of 1 to 6 and of 7 to 12, 3.5 and 9.5.
  EXPECT_EQ(Ys(lines.chart.series[0]), (std::vector<double>{1, 3.5, 6.5, 9.5, 12}));
}

TEST(CreateBoxPlot, MeansWithDeviationMultiples) {
  struct Case {
    const char* line;
    std::size_t pointsPerBox;
  };
  // A box has its mean mark alone, or the mean with one or two pairs of deviation marks. SDE
  // without a number gives one pair, SDE 3 gives two just as SDE 2 does, and the order of MEA and
  // SDE makes no difference.
  const Case cases[] = {{"BOX X2;MEA", 1},
                        {"BOX X2;MEA;SDE", 3},
                        {"BOX X2;SDE 1;MEA", 3},
                        {"BOX X2;MEA;SDE 3", 5},
                        {"BOX X2;SDE 2;MEA", 5}};
  const BoxWorksheet ws;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const BoxPlotDrawn d = Draw(ws, c.line);
    ASSERT_EQ(d.chart.series.size(), 2u);
    EXPECT_EQ(d.chart.series[1].points.size(), c.pointsPerBox);
    EXPECT_EQ(d.chart.series[1].points[0].y, 6.5);
    EXPECT_EQ(d.state.meansSeriesIndex, 1);
    EXPECT_EQ(d.chart.series[1].pointer.width, 15);
  }
  const BoxPlotDrawn d = Draw(ws, "BOX X2;MEA;SDE 3");
  // The squares of 1 to 12 around their mean 6.5 add up to 143, and 143 / 11 = 13.
  const double sd = std::sqrt(13.0);
  EXPECT_EQ(Ys(d.chart.series[1]), (std::vector<double>{6.5, 6.5 + sd, 6.5 - sd, 6.5 + 2 * sd, 6.5 - 2 * sd}));
}

TEST(CreateBoxPlot, ShortGroupsAreDrawnFromTheirOwnValues) {
  testing::MemoryWorksheet ws;
  // Three rows fall in level 1 and one in level 2, so neither group is large enough for confidence
  // limits, and the second has no deviation either.
  ws.columns.AddVariate(1, "", {1, 2, 6, 5});
  ws.columns.AddFactor(2, "", {1, 1, 1, 2}, {"three", "one"});
  const BoxPlotDrawn d = Draw(ws, "BOX X1;BY X2;NOT;MEA;SDE 2");
  ASSERT_TRUE(d.outcome.Drawn()) << d.outcome.error;
  EXPECT_EQ(Ys(d.chart.series[0]), (std::vector<double>{1, 2, 6}));
  EXPECT_EQ(Ys(d.chart.series[1]), (std::vector<double>{5}));
  EXPECT_EQ(d.state.counts, (std::vector<std::int32_t>{3, 1}));
  EXPECT_EQ(d.state.means, (std::vector<std::optional<double>>{3, 5}));
  EXPECT_DOUBLE_EQ(*d.state.stdDevs[0], std::sqrt(7.0));
  EXPECT_FALSE(d.state.stdDevs[1]);
  EXPECT_TRUE(d.state.showNotches);
  // The notch series is still added at index 2, only without points, so the means come at index 3.
  EXPECT_TRUE(d.chart.series[2].points.empty());  // no notch for either
  // The lone value gets its mean mark and no deviation marks.
  EXPECT_EQ(Ys(d.chart.series[3]), (std::vector<double>{3, 3 + std::sqrt(7.0), 3 - std::sqrt(7.0),
                                                        3 + 2 * std::sqrt(7.0), 3 - 2 * std::sqrt(7.0), 5}));
}

TEST(CreateBoxPlot, WidthsTitlesAndHorizontalBoxes) {
  const BoxWorksheet ws;
  // The semicolon inside the quotes must stay in the title and not start a new item.
  const BoxPlotDrawn wide = Draw(ws, "BOX X1,X2;WID 20.5;TIT \"Heights; cm\"");
  ASSERT_TRUE(wide.outcome.Drawn()) << wide.outcome.error;
  EXPECT_EQ(wide.chart.series[0].box.width, 20);  // 20.5 halves to even
  EXPECT_EQ(wide.chart.title.text, "Heights; cm");
  EXPECT_EQ(wide.outcome.caption, "Box Plot of X1, Weight: Graph3");

  // A width in exponent form is read whole; none, or a negative one, gives no box breadth.
  for (const auto& [line, width] : {std::pair{"BOX X1;WID 1.5e2", 150}, {"BOX X1;WID -3", 0}, {"BOX X1;WID 500", 500}}) {
    const BoxPlotDrawn drawn = Draw(ws, line);
    ASSERT_TRUE(drawn.outcome.Drawn()) << line << ": " << drawn.outcome.error;
    EXPECT_EQ(drawn.chart.series[0].box.width, width) << line;
  }

  // PRI sets the width as WID does, here to 11. Lying boxes move the category labels, the fixed
  // range and the category title to the left axis, while the bottom axis stays automatic.
  const BoxPlotDrawn lying = Draw(ws, "BOX X2;BY X5;HOR;PRI 11");
  ASSERT_TRUE(lying.outcome.Drawn()) << lying.outcome.error;
  EXPECT_EQ(lying.chart.series[1].kind, SeriesKind::HorizontalBoxPlot);
  EXPECT_EQ(lying.chart.series[1].box.width, 11);
  EXPECT_EQ(LabelTexts(lying.chart.left), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(lying.chart.bottom.customLabels.empty());
  EXPECT_TRUE(lying.chart.bottom.automatic);
  EXPECT_FALSE(lying.chart.left.automatic);
  EXPECT_EQ(lying.chart.left.maximum, 2);
  EXPECT_EQ(lying.chart.left.title.text, "Variety");
  EXPECT_EQ(lying.chart.bottom.title.text, "Weight");

  testing::MemoryWorksheet counts;
  std::vector<double> values, levels;
  // The largest group gets the full width of 15 and the others their share of it: 15 x 10 / 20 =
  // 7.5 rounds to 8, and 15 x 5 / 20 = 3.75 rounds to 4.
  const int groupSizes[] = {10, 20, 5};
  for (int level = 1; level <= 3; ++level) {
    for (int i = 0; i < groupSizes[level - 1]; ++i) {
      values.push_back(i);
      levels.push_back(level);
    }
  }
  counts.columns.AddVariate(1, "", values);
  counts.columns.AddFactor(2, "", levels, {"x", "y", "z"});
  const BoxPlotDrawn proportional = Draw(counts, "BOX X1;BY X2;PRO;WID 15");
  std::vector<int> widths;
  for (const Series& s : proportional.chart.series) widths.push_back(s.box.width);
  EXPECT_EQ(widths, (std::vector<int>{8, 15, 4}));
}

TEST(CreateBoxPlot, LyingDotsAndWhiskersToTheExtremes) {
  const BoxWorksheet ws;
  std::mt19937 generator(3);
  const BoxPlotDrawn dots = Draw(ws, "BOX X2,X1;HOR;DOT;JIT;NOS", &generator);
  ASSERT_TRUE(dots.outcome.Drawn()) << dots.outcome.error;
  EXPECT_TRUE(dots.state.boxesHorizontal);
  ASSERT_EQ(Titles(dots.chart), (std::vector<std::string>{"Weight", "X1"}));
  EXPECT_EQ(Xs(dots.chart.series[1]), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  // Lying dots keep their values on x and are jittered along y around their position 1. The spread
  // is the box width over 200 to either side: 15 / 200 = 0.075, with the upper end excluded.
  for (const double y : Ys(dots.chart.series[1])) {
    EXPECT_GE(y, 1 - 0.075);
    EXPECT_LT(y, 1 + 0.075);
  }

  testing::MemoryWorksheet ws2;
  // X1 has hinges that differ, so WHI takes its whiskers out to -50 and 90. In X2 both hinges are
  // 4, and the box must keep the factor 1.5 and show its 30.
  ws2.columns.AddVariate(1, "", {-50, 1, 2, 3, 4, 5, 6, 90});
  ws2.columns.AddVariate(2, "", {4, 4, 4, 4, 4, 30});
  const BoxPlotDrawn whiskers = Draw(ws2, "BOX X1,X2;WHI");
  EXPECT_EQ(whiskers.chart.series[0].box.whiskerLength, kWhiskersToExtremes);
  EXPECT_FALSE(whiskers.chart.series[0].box.extremeOutliersVisible);
  EXPECT_EQ(whiskers.chart.series[1].box.whiskerLength, 1.5);  // equal hinges keep their outliers
  EXPECT_TRUE(whiskers.chart.series[1].box.extremeOutliersVisible);
}

TEST(CreateBoxPlot, BrokenLinesAreErrorMessages) {
  // Each line breaks one rule: no blank after a key, a title without two quotes, a column that is
  // not there, an empty entry in the column list, a BY column that is not a factor, a column of
  // missing values, no column at all, and widths beyond the range, 501 being the first whole
  // number refused.
  const char* lines[] = {"BOX X1;WID20",  "BOX X1;TIT no title",   "BOX X1;TIT \"half", "BOX X9",
                         "BOX 'Nothing'", "BOX X1,;BY X5",         "BOX X1;BY X2",      "BOX X8",
                         "BOX",           "BOX X1;WID 99999999999", "BOX X1;WID 1e300", "BOX X1;WID 501"};
  const BoxWorksheet ws;
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    const BoxPlotDrawn d = Draw(ws, line);
    EXPECT_FALSE(d.outcome.Drawn());
    EXPECT_TRUE(d.outcome.caption.empty());
    // rfind with start 0 can match only at the beginning, so this tests for the prefix.
    EXPECT_EQ(d.outcome.error.rfind("An error in the command has caused ", 0), 0u) << d.outcome.error;
  }
}

TEST(CreateBoxPlot, JitterSpreadsDotsAcrossTheBoxWidthRepeatably) {
  const BoxWorksheet ws;
  const auto offsets = [&](std::mt19937* generator, const char* line) {
    const BoxPlotDrawn d = Draw(ws, line, generator);
    std::vector<double> xs;
    // The last series holds the dots of X2, whose box stands at position 1; subtracting 1 leaves
    // the bare jitter.
    for (const ChartPoint& p : d.chart.series.back().points) xs.push_back(p.x - 1);
    return xs;
  };
  // Two generators with one seed, because drawing advances a generator: using the first twice
  // would give other offsets the second time.
  std::mt19937 first(7), second(7);
  const std::vector<double> jittered = offsets(&first, "BOX X1,X2;WID 10;DOT;JIT;NOS");
  EXPECT_EQ(jittered, offsets(&second, "BOX X1,X2;WID 10;DOT;JIT;NOS"));
  ASSERT_EQ(jittered.size(), 12u);
  EXPECT_NE(jittered, std::vector<double>(12, 0.0));
  for (const double x : jittered) {
    EXPECT_GE(x, -0.05);
    EXPECT_LT(x, 0.05);
  }
  // Jitter needs both a generator and the JIT item. This call lacks the generator and the next one
  // lacks the item, and both must leave the dots on their box.
  EXPECT_EQ(offsets(nullptr, "BOX X1,X2;WID 10;DOT;JIT;NOS"), std::vector<double>(12, 0.0));
  std::mt19937 unused(7);
  EXPECT_EQ(offsets(&unused, "BOX X1,X2;WID 10;DOT;NOS"), std::vector<double>(12, 0.0));
  // Presentation mode thickens the dots.
  const BoxPlotDrawn shown = Draw(ws, "BOX X1;DOT", nullptr, 1);
  EXPECT_EQ(shown.chart.series[1].pointer.width, 6);
  EXPECT_EQ(shown.chart.series[0].box.medianPenWidth, 3);
}

TEST(CreateBoxPlot, FiftyThousandRows) {
  testing::MemoryWorksheet ws;
  const std::int32_t rows = 50175;
  std::vector<double> values, levels;
  for (std::int32_t row = 1; row <= rows; ++row) {
    values.push_back(row);
    // Rows are dealt to the three levels in turn, 50175 / 3 = 16725 each. Level 1 gets the
    // multiples of 3, so its largest value is 50175 and its median is the 8363rd of them, 3 x 8363
    // = 25089.
    levels.push_back(row % 3 + 1);
  }
  ws.columns.AddVariate(1, "", values);
  ws.columns.AddFactor(2, "", levels, {"a", "b", "c"});
  const BoxPlotDrawn d = Draw(ws, "BOX X1;BY X2;NOT");
  ASSERT_TRUE(d.outcome.Drawn()) << d.outcome.error;
  EXPECT_EQ(d.state.counts, (std::vector<std::int32_t>{16725, 16725, 16725}));
  EXPECT_EQ(d.chart.series[0].points.back().y, 50175);
  EXPECT_EQ(d.state.medians[0], 25089);
}

}  // namespace
}  // namespace tolvar::graphs::charts
