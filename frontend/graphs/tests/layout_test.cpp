// The layout step: axis ranges, nice ticks and their label texts, the plot rectangle, and
// points mapped into it, for a table of axis cases.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "frontend/graphs/model/house_style.h"
#include "frontend/graphs/model/layout.h"
#include "frontend/graphs/model/series_kinds.h"
#include "frontend/graphs/tests/chart_fixtures.h"
#include "platform/conventions/dates.h"

namespace tolvar::graphs {
namespace {

// Stands in for the limits of data without a single usable value. NiceStep and ScaleAxis must
// still give a finite step and range for it.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Reduces ticks to their texts, so that one comparison checks the number, the order and the
// wording of the labels. Positions are checked separately where they matter.
std::vector<std::string> Texts(const std::vector<Tick>& ticks) {
  std::vector<std::string> texts;
  for (const Tick& t : ticks) texts.push_back(t.text);
  return texts;
}

// 0.013 is 1.3 times 0.01, and the next of 1, 2 and 5 is 2, so the step is 0.02. A value that is
// already nice, such as 1, stays as it is. Neither 0 nor NaN has a power of ten to work with, and
// both give 1.
TEST(NiceStepTest, RoundsUpToOneTwoOrFiveTimesAPowerOfTen) {
  const std::pair<double, double> cases[] = {{0.7, 1}, {1, 1}, {1.2, 2}, {3, 5}, {7, 10}, {0.013, 0.02},
                                             {4.2e-7, 5e-7}, {3.3e12, 5e12}, {0, 1}, {kNaN, 1}};
  for (const auto& [raw, step] : cases) EXPECT_DOUBLE_EQ(NiceStep(raw), step) << raw;
}

TEST(AxisScaleTest, AxisCasesGiveTheirRangesTicksAndLabels) {
  // low and high are the data's extremes, given to ScaleAxis. dates tells AxisTicks that the
  // values are day serials to be written with the date format.
  struct Case {
    const char* what;
    Axis axis;
    double low, high;
    bool dates;
    std::vector<std::string> labels;
  };
  Axis automatic;
  automatic.valueFormat = "0.###";
  Axis fixed = automatic;
  // The three flags are separate: one for the axis as a whole and one for each end. All must be
  // off for both limits to hold. With 5 intervals from 0 to 100 the ticks then stand 20 apart,
  // whatever the data are.
  fixed.automatic = fixed.automaticMinimum = fixed.automaticMaximum = false;
  fixed.minimum = 0, fixed.maximum = 100, fixed.intervals = 5;
  Axis fixedFactor = fixed;
  // Limits halfway between the factor's levels with 3 intervals put the ticks at 0.5, 1.5, 2.5 and
  // 3.5, that is, between the levels 1, 2 and 3.
  fixedFactor.minimum = 0.5, fixedFactor.maximum = 3.5, fixedFactor.intervals = 3;
  Axis histogram = automatic;
  // The maximum stays automatic here. Data up to 37 give a raw step of 37 / 5 = 7.4, rounded up to
  // 10, so the axis runs from the fixed 0 to 40.
  histogram.automatic = false, histogram.automaticMinimum = false, histogram.minimum = 0;
  Axis percent = automatic;
  percent.valueFormat = "#0.00%";
  Axis sig = automatic;
  // The quoted 0 is literal text and the digits all follow the point, so the mantissa lies below
  // 1: 12000 is written 0.120E+5 and not 1.200E+4.
  sig.valueFormat = "\"0\".000E+";
  Axis dated = automatic;
  dated.dateTimeFormat = "dd-mmm-yy";
  Axis days = automatic;
  // Day numbers are written as dates of a leap year: day 60 is 29 Feb, and day 80 therefore 20
  // Mar. In a year of 365 days both would come out one day later.
  days.dayOfYear = true, days.dayAxisFormat = "Day of year";
  Axis house = automatic;
  house.valueFormat = "#0.#";
  // Crossing 0 shows the usual way to a range: 7.3 / 5 = 1.46 gives step 2, and the ends go
  // outward to the multiples -4 and 6. Data without a spread get a range made for them: 4.4 to 5.6
  // around 5, -1 to 1 around 0, and 0 to 1 when every value is missing.
  const Case cases[] = {
      {"crossing 0", automatic, -3.2, 4.1, false, {"-4", "-2", "0", "2", "4", "6"}},
      {"tiny (a format too coarse gives way to plain numbers)", automatic, 0.00012, 0.00047, false, {"0.0001", "0.0002", "0.0003", "0.0004", "0.0005"}},
      {"huge", automatic, 2.1e9, 7.9e9, false, {"2000000000", "4000000000", "6000000000", "8000000000"}},
      {"single value", automatic, 5, 5, false, {"4.4", "4.6", "4.8", "5", "5.2", "5.4", "5.6"}},
      {"single zero", automatic, 0, 0, false, {"-1", "-0.5", "0", "0.5", "1"}},
      {"all missing", automatic, kNaN, kNaN, false, {"0", "0.2", "0.4", "0.6", "0.8", "1"}},
      {"fixed with intervals", fixed, 3, 40, false, {"0", "20", "40", "60", "80", "100"}},
      {"factor axis", fixedFactor, 1, 3, false, {"0.5", "1.5", "2.5", "3.5"}},
      {"histogram from 0", histogram, 2, 37, false, {"0", "10", "20", "30", "40"}},
      {"percent", percent, 0.1, 0.4, false, {"10.00%", "20.00%", "30.00%", "40.00%"}},
      {"significant figures", sig, 12000, 16000, false, {"0.120E+5", "0.130E+5", "0.140E+5", "0.150E+5", "0.160E+5"}},
      {"dates", dated, conv::DateSerial(2004, 3, 1), conv::DateSerial(2004, 3, 4), true,
       {"01-Mar-04", "02-Mar-04", "03-Mar-04", "04-Mar-04"}},
      {"day of year", days, 30, 90, false, {"20 Jan", "9 Feb", "29 Feb", "20 Mar", "9 Apr"}},
      {"house format", house, 0, 2, false, {"0", "0.5", "1", "1.5", "2"}},
      {"beyond 15 digits (one exponent form for the axis)", house, 0, 1e15, false,
       {"0", "2E+14", "4E+14", "6E+14", "8E+14", "1E+15"}},
      {"beyond 15 digits below 0", automatic, -1.2e15, 0, false,
       {"-1.5E+15", "-1E+15", "-5E+14", "0"}},
  };
  for (const Case& c : cases) {
    const AxisRange range = ScaleAxis(c.axis, c.low, c.high, 5);
    EXPECT_EQ(Texts(AxisTicks(c.axis, range, c.dates)), c.labels) << c.what;
    // Any comparison with NaN is false, so the all-missing case can be judged by its labels alone.
    // For the others the range must cover the data at both ends.
    if (!std::isnan(c.low)) {
      EXPECT_LE(range.minimum, c.low) << c.what;
      EXPECT_GE(range.maximum, c.high) << c.what;
    }
  }
}

// The spread of 3.5e-7 over 4 intervals gives a raw step of 0.875e-7, rounded up to 1e-7. This
// format can tell such ticks apart and is kept, whereas "0.###" would write them all as 0 and
// gives way to plain numbers.
TEST(AxisScaleTest, TinyMagnitudesKeepTheirDigitsUnderAFormatThatShowsThem) {
  Axis axis;
  axis.valueFormat = "0.00E+00";
  const AxisRange range = ScaleAxis(axis, 1.2e-7, 4.7e-7, 4);
  EXPECT_EQ(Texts(AxisTicks(axis, range, false)), (std::vector<std::string>{"1.00E-07", "2.00E-07", "3.00E-07",
                                                                            "4.00E-07", "5.00E-07"}));
}

// The increment is multiplied by 1, 2, 5 and so on until the ticks fit the target. On 0 to 50 with
// target 4 the step must be at least 12.5, which is 5 times 2.5. With target 2 it must be at least
// 25, and 7 needs the factor 5, giving 35.
TEST(AxisScaleTest, AnIncrementIsTheStepAndGrowsByNiceMultiplesWhenTicksWouldCrowd) {
  struct Case {
    double increment;
    int targetTicks;
    double step;
  };
  // An increment of 0 means none was given, and the step is then the nice one for 50 / 5. An
  // increment of 100 is wider than the whole axis and is still kept as it stands.
  const Case cases[] = {{5, 12, 5}, {5, 5, 10}, {2.5, 4, 12.5}, {7, 2, 35}, {0, 5, 10}, {100, 5, 100}};
  for (const Case& c : cases) {
    Axis axis;
    axis.automatic = axis.automaticMinimum = axis.automaticMaximum = false;
    axis.minimum = 0, axis.maximum = 50, axis.increment = c.increment;
    EXPECT_DOUBLE_EQ(ScaleAxis(axis, 3, 40, c.targetTicks).step, c.step) << c.increment << " " << c.targetTicks;
  }
  // The same rule through the whole layout: at a height of 800 there is room for 11 labels, so the
  // increment of 5 must arrive unmultiplied.
  Chart chart;
  chart.left.automatic = false, chart.left.automaticMinimum = chart.left.automaticMaximum = false;
  chart.left.minimum = 0, chart.left.maximum = 50, chart.left.increment = 5;
  Series s;
  s.points = {{1, 10, "", {}, false}, {2, 40, "", {}, false}};
  chart.series = {s};
  const ChartLayout layout = LayOutChart(chart, 640, 800, TextMeasure::Estimate(96.0 / 72.0));
  EXPECT_EQ(Texts(layout.left.ticks),
            (std::vector<std::string>{"0", "5", "10", "15", "20", "25", "30", "35", "40", "45", "50"}));
}

TEST(LayoutTest, TheLabelStyleChoosesTextsValuesOrNothing) {
  struct Case {
    AxisLabelStyle style;
    std::vector<std::string> bottom, left;
  };
  // The data run from 10 to 30, and the axis goes one step of 5 further at each end.
  const std::vector<std::string> values{"5", "10", "15", "20", "25", "30", "35"};
  const Case cases[] = {
      {AxisLabelStyle::Auto, {"May", "Jun", "Jul"}, {"Low", "High"}},
      {AxisLabelStyle::Text, {"May", "Jun", "Jul"}, {"Low", "High"}},
      // Ends with a margin; the bottom's "4.5" gives way to the left's "5" in the corner.
      {AxisLabelStyle::Value, {"5", "5.5", "6", "6.5", "7", "7.5"}, values},
      {AxisLabelStyle::None, {}, {}},
  };
  for (const Case& c : cases) {
    Chart chart;
    Series s;
    s.points = {{5, 10, "May", {}, false}, {6, 20, "Jun", {}, false}, {7, 30, "Jul", {}, false}};
    chart.series = {s};
    chart.bottom.labelStyle = chart.left.labelStyle = c.style;
    // The points' own labels serve the bottom axis. The left axis takes its texts from
    // customLabels, and just two of the three data values, 10 and 30, have one.
    chart.left.customLabels = {{10, "Low", {}}, {30, "High", {}}};
    const ChartLayout layout = LayOutChart(chart, 640, 400, TextMeasure::Estimate(1));
    EXPECT_EQ(Texts(layout.bottom.ticks), c.bottom) << static_cast<int>(c.style);
    EXPECT_EQ(Texts(layout.left.ticks), c.left) << static_cast<int>(c.style);
  }
  // Text on an axis with nothing but values writes nothing.
  Chart plain;
  Series s;
  s.points = {{5, 10, "", {}, false}, {7, 30, "", {}, false}};
  plain.series = {s};
  plain.left.labelStyle = AxisLabelStyle::Text;
  EXPECT_TRUE(LayOutChart(plain, 640, 400, TextMeasure::Estimate(1)).left.ticks.empty());
}

// A label needs more depth the steeper it stands, so the plot must lose height at each angle from
// 0 to 90.
TEST(LayoutTest, TurnedLabelsTakeTheRoomTheirAngleGives) {
  Chart chart;
  Series s;
  s.points = {{1, 10, "a long point label", {}, false}, {2, 20, "another long one", {}, false}};
  chart.series = {s};
  // Starts larger than any plot here, so the first angle passes and sets the mark. After the loop
  // it holds the height at 90 degrees, which the checks for 270 and for the bold font are measured
  // against.
  double previous = 1e9;
  for (const int angle : {0, 30, 45, 90}) {
    chart.bottom.labelAngle = angle;
    const ChartLayout layout = LayOutChart(chart, 800, 600, TextMeasure::Estimate(1));
    EXPECT_LT(layout.plot.height, previous) << "bottom labels at " << angle;
    previous = layout.plot.height;
  }
  chart.bottom.labelAngle = 270;
  EXPECT_DOUBLE_EQ(LayOutChart(chart, 800, 600, TextMeasure::Estimate(1)).plot.height, previous) << "270 as deep as 90";
  // A bold label font is measured as drawn.
  Chart bold = chart;
  // The copied chart still stands at 270. Setting it back to 90 leaves the bold font as the one
  // difference from the height in previous.
  bold.bottom.labelAngle = 90;
  bold.bottom.labelFont.bold = true;
  EXPECT_LT(LayOutChart(bold, 800, 600, TextMeasure::Estimate(1)).plot.height, previous);
}

// Four points of which the second is flagged missing: the last value in each point's braces is
// that flag. The line must therefore break after the first point.
Chart Scatter() {
  Chart chart;
  chart.title.text = "Weight";
  chart.bottom.title.text = "Height";
  chart.left.title.text = "Weight";
  chart.bottom.valueFormat = chart.left.valueFormat = "0.###";
  Series s;
  s.points = {{1.5, 20, "", {}, false}, {2.5, 40, "", {}, true}, {3.5, 60, "", {}, false}, {4.5, 80, "", {}, false}};
  chart.series.push_back(s);
  return chart;
}

// The missing second point splits the series into runs of 1 and 2 points. It is left out of both,
// so no line is drawn across the gap.
TEST(LayoutTest, PointsMapIntoThePlotAndAMissingPointBreaksTheLine) {
  const ChartLayout layout = LayOutChart(Scatter(), 800, 500, TextMeasure::Estimate(96.0 / 72.0));
  ASSERT_EQ(layout.series.size(), 1u);
  const auto& runs = layout.series[0].runs;
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].size(), 1u);
  EXPECT_EQ(runs[1].size(), 2u);
  const Rect& plot = layout.plot;
  EXPECT_GT(plot.x, 8);
  EXPECT_LT(plot.Right(), 800);
  EXPECT_GT(plot.y, layout.titleBox.Bottom());
  for (const auto& run : runs)
    for (const PointF& p : run) {
      // The small allowance takes up rounding in the mapping. A point exactly on the edge of the
      // plot still counts as inside.
      EXPECT_GE(p.x, plot.x - 1e-9);
      EXPECT_LE(p.x, plot.Right() + 1e-9);
      EXPECT_GE(p.y, plot.y - 1e-9);
      EXPECT_LE(p.y, plot.Bottom() + 1e-9);
    }
  // Pixel rows count downward, so the left axis has its minimum at the bottom of the plot, while
  // the bottom axis has its maximum at the right.
  EXPECT_DOUBLE_EQ(layout.left.Map(layout.left.range.minimum), plot.Bottom());
  EXPECT_DOUBLE_EQ(layout.bottom.Map(layout.bottom.range.maximum), plot.Right());
  // Neighbouring bottom labels do not overlap.
  const TextMeasure measure = TextMeasure::Estimate(96.0 / 72.0);
  for (std::size_t k = 1; k < layout.bottom.ticks.size(); ++k) {
    const Tick& a = layout.bottom.ticks[k - 1];
    const Tick& b = layout.bottom.ticks[k];
    // Labels are centred on their ticks, so half a width on each side must stay clear of the
    // neighbour. Each tick is measured in its own font.
    EXPECT_LT(a.position + measure.width(a.text, a.font) / 2, b.position - measure.width(b.text, b.font) / 2);
  }
}

TEST(LayoutTest, HistogramBarsStandOnZeroAndTheLegendKeepsReferenceLinesOut) {
  Chart chart;
  chart.legend.visible = true;
  Series bars;
  bars.kind = SeriesKind::Histogram;
  bars.title = "Yield";
  // x is the left edge of a bar and the label its centre: edges 0, 2 and 4 give a width of 2 and
  // the centres 1, 3 and 5. Neighbouring bars therefore touch.
  bars.points = {{0, 3, "1", {}, false}, {2, 5, "3", {}, false}, {4, 1, "5", {}, false}};
  Series reference;
  reference.inLegend = false;
  reference.points = {{0, 4, "", {}, false}, {6, 4, "", {}, false}};
  // The reference line comes first and the bars second. The single legend entry must then point at
  // index 1, which shows that entries keep the series' place in the chart and are not numbered
  // anew.
  chart.series = {reference, bars};
  const ChartLayout layout = LayOutChart(chart, 640, 400, TextMeasure::Estimate(1));
  ASSERT_EQ(layout.legend.size(), 1u);
  EXPECT_EQ(layout.legend[0].series, 1u);
  EXPECT_GE(layout.legendBox.x, layout.plot.Right());
  // The legend takes its own width from the plot, once.
  EXPECT_LT(layout.legendBox.x - layout.plot.Right(), 24.0);  // a margin or two between them
  const PlacedSeries& placed = layout.series[1];
  ASSERT_EQ(placed.bars.size(), 3u);
  EXPECT_DOUBLE_EQ(placed.bars[0].Bottom(), layout.left.Map(0));
  EXPECT_NEAR(placed.bars[1].x, placed.bars[0].Right(), 1e-9);
  // The bottom axis is labelled by the bars' centre labels.
  EXPECT_EQ(Texts(layout.bottom.ticks), (std::vector<std::string>{"1", "3", "5"}));
}

// One box of 1 .. 9, 20 and 40: hinges 3.5 and 8.5 (fivenum), median 6, whiskers 1 and 9 within
// 1.5 spreads, 20 a mild outlier (within 3 spreads), 40 an extreme one.
Series KnownBox(SeriesKind kind) {
  // The values are not in order, 40 being first, so the layout has to sort them before it takes
  // hinges. The hinge spread is 8.5 - 3.5 = 5, which puts the limits above the box at 8.5 + 7.5 =
  // 16 and 8.5 + 15 = 23.5. 20 falls between them and 40 beyond both.
  return testing::BoxSeries(kind, "Yield", 2, {40, 1, 2, 3, 4, 5, 6, 7, 8, 9, 20}, {255, 255, 0});
}

// Automatic axes leave a margin beyond the extreme values: the outermost dots, the lowest whisker
// cap and the tallest bar stand clear of the axis lines and the frame; bars still stand on 0.
TEST(LayoutTest, AutomaticAxesLeaveAMarginBeyondTheExtremes) {
  const TextMeasure measure = TextMeasure::Estimate(96.0 / 72.0);
  constexpr double kClear = 3;  // pixels

  Chart scatter;
  Series dots;
  dots.line.visible = false;
  dots.points = {{1, 10, "", {}, false}, {5, 20, "", {}, false}, {10, 30, "", {}, false}};
  scatter.series = {dots};
  const ChartLayout a = LayOutChart(scatter, 640, 400, measure);
  // The runs hold the points' positions even with the line switched off, because the dots are
  // placed from them too.
  for (const PointF& p : a.series.at(0).runs.at(0)) {
    EXPECT_GT(p.x, a.plot.x + kClear);
    EXPECT_LT(p.x, a.plot.Right() - kClear);
    EXPECT_GT(p.y, a.plot.y + kClear);
    EXPECT_LT(p.y, a.plot.Bottom() - kClear);
  }

  const ChartLayout b = LayOutChart(testing::VerticalBoxes(), 640, 400, measure);
  for (const PlacedSeries& placed : b.series)
    for (const PlacedBox& box : placed.boxes) {
      // Pixel rows count downward: clear of the bottom means a smaller number than Bottom(), clear
      // of the top a larger one than the plot's y.
      EXPECT_LT(box.lowerWhisker, b.plot.Bottom() - kClear);
      EXPECT_GT(box.upperWhisker, b.plot.y + kClear);
      for (const double o : box.mild) EXPECT_LT(o, b.plot.Bottom() - kClear);
    }

  const ChartLayout c = LayOutChart(testing::ClusteredBars(), 640, 400, measure);
  // Bars are the exception to the margin at the lower end. Their axis starts at exactly 0, and the
  // margin is checked at the top alone.
  EXPECT_EQ(c.left.range.minimum, 0);
  for (const PlacedSeries& placed : c.series)
    for (const Rect& bar : placed.bars) {
      EXPECT_GT(bar.y, c.plot.y + kClear);
      EXPECT_NEAR(bar.Bottom(), c.left.Map(0), 1e-9);
    }
}

// The margin beyond the extreme values never takes an axis across 0: counts, concentrations and
// other values on one side of it keep their axis on that side.
TEST(LayoutTest, TheMarginNeverCrossesZeroForDataOnOneSideOfIt) {
  struct Case {
    double low, high;
    double minimumFrom, minimumTo;  // where the automatic minimum may lie
    double maximumFrom, maximumTo;
  };
  // The ends are given as ranges because the step, and with it the last tick, depends on the room.
  // Where both limits are 0 the axis must end exactly there. For -3.2 to 4.1 the limits lie beyond
  // the data on both sides, so a margin is required at each end.
  const Case cases[] = {
      {1, 168, 0, 0, 168, 200},           // an ozone column: from 0, not -20
      {0.5, 9.5, 0, 0, 9.5, 10},          // small positive values
      {0, 40, 0, 0, 40, 50},              // a count from 0
      {-168, -1, -200, -168, 0, 0},       // all below 0: up to 0
      {-3.2, 4.1, -6, -3.3, 4.2, 6},      // crossing 0: the margin on both sides
      {1000, 1200, 800, 999, 1201, 1400}, // far from 0: the margin as ever
  };
  for (const Case& c : cases) {
    Chart chart;
    Series dots;
    dots.line.visible = false;
    dots.points = {{1, c.low, "", {}, false}, {2, (c.low + c.high) / 2, "", {}, false}, {3, c.high, "", {}, false}};
    chart.series = {dots};
    // The small size has room for fewer ticks and so gets wider steps. A margin of one wide step
    // is the likeliest to carry an axis over 0, so both sizes are tried.
    for (const auto& [width, height] : {std::pair{640.0, 400.0}, std::pair{220.0, 140.0}}) {
      const ChartLayout layout = LayOutChart(chart, width, height, TextMeasure::Estimate(96.0 / 72.0));
      const AxisRange& range = layout.left.range;
      EXPECT_GE(range.minimum, c.minimumFrom) << c.low << " " << width;
      EXPECT_LE(range.minimum, c.minimumTo) << c.low << " " << width;
      EXPECT_GE(range.maximum, c.maximumFrom) << c.high << " " << width;
      EXPECT_LE(range.maximum, c.maximumTo) << c.high << " " << width;
    }
  }
}

TEST(BoxLayoutTest, WhiskersHingesMedianAndOutliersSitAtTheirValues) {
  // The horizontal plot swaps the roles of the two axes. By choosing value and category first, the
  // same checks serve both directions.
  for (const SeriesKind kind : {SeriesKind::BoxPlot, SeriesKind::HorizontalBoxPlot}) {
    const bool horizontal = kind == SeriesKind::HorizontalBoxPlot;
    Chart chart;
    chart.series = {KnownBox(kind)};
    // The four names stand at 0 to 3, and the axis leaves one unit free on either side, hence the
    // fixed range of -1 to 4. All four are labelled although the one box stands at position 2.
    testing::BoxCategoryAxis(horizontal ? chart.left : chart.bottom, {"a", "b", "c", "d"});
    const ChartLayout layout = LayOutChart(chart, 800, 500, TextMeasure::Estimate(96.0 / 72.0));
    const AxisLayout& value = horizontal ? layout.bottom : layout.left;
    const AxisLayout& category = horizontal ? layout.left : layout.bottom;
    // The value axis covers every value, outliers too; the category axis is the chart's -1 .. 4.
    EXPECT_LE(value.range.minimum, 1);
    EXPECT_GE(value.range.maximum, 40);
    EXPECT_EQ(category.range.minimum, -1);
    EXPECT_EQ(category.range.maximum, 4);
    ASSERT_EQ(layout.series.size(), 1u);
    ASSERT_EQ(layout.series[0].boxes.size(), 1u);
    const PlacedBox& box = layout.series[0].boxes[0];
    EXPECT_EQ(box.horizontal, horizontal);
    EXPECT_DOUBLE_EQ(box.centre, category.Map(2));
    EXPECT_DOUBLE_EQ(box.halfWidth, 7.5) << "15 pixels at 100 %";
    // The expected places are computed with the layout's own axis, so these checks are about which
    // statistic goes where, not about pixels. The upper whisker ends at 9, the largest value that
    // is not an outlier.
    EXPECT_DOUBLE_EQ(box.lowerWhisker, value.Map(1));
    EXPECT_DOUBLE_EQ(box.lowerHinge, value.Map(3.5));
    EXPECT_DOUBLE_EQ(box.median, value.Map(6));
    EXPECT_DOUBLE_EQ(box.upperHinge, value.Map(8.5));
    EXPECT_DOUBLE_EQ(box.upperWhisker, value.Map(9));
    EXPECT_EQ(box.mild, std::vector<double>{value.Map(20)});
    EXPECT_EQ(box.extreme, std::vector<double>{value.Map(40)});
    EXPECT_EQ(Texts(category.ticks), (std::vector<std::string>{"a", "b", "c", "d"}));
  }
}

TEST(BoxLayoutTest, HiddenOutliersLongWhiskersAndAOneValueBox) {
  // Three boxes on one chart: mild outliers hidden, whiskers drawn to the extremes, and a single
  // value. They share the left axis, so one Map serves for all the expected values.
  Chart chart;
  Series hidden = KnownBox(SeriesKind::BoxPlot);
  // Hiding the mild outliers drops 20 from the layout and leaves the extreme 40 in place, since
  // the two kinds are switched separately.
  hidden.box.mildOutliersVisible = false;
  Series extremes = KnownBox(SeriesKind::BoxPlot);
  // With whiskers drawn to the extremes, 40 becomes the whisker's end and no value is left over as
  // an outlier.
  extremes.box.whiskerLength = kWhiskersToExtremes;
  extremes.box.position = 1;
  extremes.box.width = 30;
  Series single = testing::BoxSeries(SeriesKind::BoxPlot, "One", 0, {4}, {});
  chart.series = {hidden, extremes, single};
  // The last argument is the number of pixels per point, 2 here against 96 / 72 at 100 %. The
  // ratio is 1.5, so a box width of 30 becomes 45 pixels and its half 22.5.
  const ChartLayout layout = LayOutChart(chart, 800, 500, TextMeasure::Estimate(2), 2);
  ASSERT_EQ(layout.series.size(), 3u);
  const PlacedBox& a = layout.series[0].boxes.at(0);
  EXPECT_TRUE(a.mild.empty());
  EXPECT_EQ(a.extreme.size(), 1u);
  const PlacedBox& b = layout.series[1].boxes.at(0);
  EXPECT_DOUBLE_EQ(b.upperWhisker, layout.left.Map(40));
  EXPECT_TRUE(b.mild.empty() && b.extreme.empty());
  EXPECT_DOUBLE_EQ(b.halfWidth, 30 * 1.5 / 2) << "a box's breadth scales with the pixels per point";
  const PlacedBox& c = layout.series[2].boxes.at(0);
  // With one value the hinges, the whiskers and the median all fall on 4. The box is still placed
  // and is not left out for want of a spread.
  for (const double at : {c.lowerWhisker, c.lowerHinge, c.upperHinge, c.upperWhisker})
    EXPECT_DOUBLE_EQ(at, c.median) << "one value: a flat box";
}

TEST(BarLayoutTest, HorizontalBarsRunRightFromZeroAtTheirCategoriesUpTheLeftAxis) {
  const Chart chart = testing::HorizontalBars();
  const ChartLayout layout = LayOutChart(chart, 800, 500, TextMeasure::Estimate(96.0 / 72.0));
  // Ticks are listed from the bottom of the left axis upward, so the first category is the lowest
  // bar.
  EXPECT_EQ(Texts(layout.left.ticks), (std::vector<std::string>{"Early dwarf", "Tall", "Late", "Wild type"}));
  EXPECT_LE(layout.bottom.range.minimum, 0);
  EXPECT_GE(layout.bottom.range.maximum, 7.9);
  const PlacedSeries& placed = layout.series.at(0);
  ASSERT_EQ(placed.bars.size(), 4u);
  for (std::size_t k = 0; k < 4; ++k) {
    const Rect& bar = placed.bars[k];
    EXPECT_DOUBLE_EQ(bar.x, layout.bottom.Map(0));
    // A point's y is the bar's length also when the bar lies down: it is mapped along the bottom
    // axis, and the category's number along the left one.
    EXPECT_DOUBLE_EQ(bar.Right(), layout.bottom.Map(chart.series[0].points[k].y));
    EXPECT_NEAR(bar.y + bar.height / 2, layout.left.Map(static_cast<double>(k)), 1e-9);
  }
  EXPECT_LT(placed.bars[1].y, placed.bars[0].y) << "the second category above the first";
}

// Within a year the three bars touch each other, and the middle one, South, is centred on the
// year. The loop stops after three years because East has no bar in the fourth.
TEST(BarLayoutTest, SeriesOfBarsStandSideBySideAndAGapHasNoBar) {
  const ChartLayout layout = LayOutChart(testing::ClusteredBars(), 800, 500, TextMeasure::Estimate(96.0 / 72.0));
  ASSERT_EQ(layout.series.size(), 3u);
  EXPECT_EQ(layout.series[2].bars.size(), 3u) << "East has no 2001";
  for (std::size_t k = 0; k < 3; ++k) {
    const Rect& north = layout.series[0].bars[k];
    const Rect& south = layout.series[1].bars[k];
    const Rect& east = layout.series[2].bars[k];
    EXPECT_NEAR(north.Right(), south.x, 1e-9);
    EXPECT_NEAR(south.Right(), east.x, 1e-9);
    EXPECT_NEAR(south.x + south.width / 2, layout.bottom.Map(static_cast<double>(k)), 1e-9) << "centred on its year";
  }
  EXPECT_EQ(Texts(layout.bottom.ticks), (std::vector<std::string>{"1998", "1999", "2000", "2001"}));
  EXPECT_EQ(layout.legend.size(), 3u);

  // A gap at the last category keeps its place and its label, as a bar or a line.
  for (const SeriesKind kind : {SeriesKind::Bar, SeriesKind::Line}) {
    Chart east;
    // East is taken alone, so no other series can supply the fourth category. Its missing point
    // must itself keep the axis going to 3 and the label "2001" on it.
    east.series = {testing::ClusteredBars().series[2]};
    east.series[0].kind = kind;
    const ChartLayout alone = LayOutChart(east, 800, 500, TextMeasure::Estimate(96.0 / 72.0));
    EXPECT_EQ(Texts(alone.bottom.ticks), (std::vector<std::string>{"1998", "1999", "2000", "2001"}));
    EXPECT_GE(alone.bottom.range.maximum, 3);
  }
}

// Bars spread over their whole category axis at every size, from a maximised window down to a
// tile of 40: each category has an equal share of the axis, its bars 0.8 of it in the middle.
TEST(BarLayoutTest, BarsSpreadOverTheirAxisAtEverySize) {
  Chart twelve = testing::TitledChart("Visits by month", "Month", "Visits");
  std::vector<std::pair<std::string, std::optional<double>>> months;
  // The length of the list so far gives the height: Jan 10, Feb 13, and so on to Dec 43.
  for (const char* month : {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"})
    months.emplace_back(month, 10.0 + 3.0 * static_cast<double>(months.size()));
  twelve.series.push_back(testing::CategorySeries(SeriesKind::Bar, "Visits", {0, 0, 255}, months));
  Chart unlabelled = twelve;
  // Without labels the categories must still get their equal shares, so the spread may not depend
  // on there being texts on the axis.
  for (ChartPoint& p : unlabelled.series[0].points) p.label.clear();
  Chart clustered = testing::ClusteredBars();
  // The outermost bar on the right belongs to East's last year. While that is missing, the last
  // edge measured below would be South's and fall short of the expected place.
  clustered.series[2].points.back().missing = false;  // a bar in every slot
  const TextMeasure measure = TextMeasure::Estimate(96.0 / 72.0);
  for (const Chart& chart : {clustered, testing::HorizontalBars(), twelve, unlabelled})
    for (const auto& [width, height] : {std::pair{1280.0, 900.0}, {640.0, 400.0}, {426.0, 300.0}, {256.0, 180.0},
                                        {160.0, 112.0}}) {
      const ChartLayout layout = LayOutChart(chart, width, height, measure);
      const bool horizontal = chart.series[0].kind == SeriesKind::HorizontalBar;
      // Start values that any bar replaces. A layout without bars would leave them infinite and
      // fail the comparisons below.
      double first = std::numeric_limits<double>::infinity(), last = -first;
      for (const PlacedSeries& placed : layout.series)
        for (const Rect& bar : placed.bars) {
          first = std::min(first, horizontal ? bar.y : bar.x);
          last = std::max(last, horizontal ? bar.Bottom() : bar.Right());
        }
      const double start = horizontal ? layout.plot.y : layout.plot.x;
      const double end = horizontal ? layout.plot.Bottom() : layout.plot.Right();
      // On an axis of 400 pixels with 4 categories each share is 100. The bars take the middle 80
      // of it, so the first starts at 10 and the last ends at 390. The checks allow one pixel
      // either way.
      const double share = (end - start) / static_cast<double>(chart.series[0].points.size());
      EXPECT_NEAR(first, start + 0.1 * share, 1) << chart.title.text << " at " << width << "x" << height;
      EXPECT_NEAR(last, end - 0.1 * share, 1) << chart.title.text << " at " << width << "x" << height;
      // The smallest picture may have no room for any category label, so labels are required from
      // a width of 256 on.
      if (width >= 256) {
        EXPECT_FALSE((horizontal ? layout.left : layout.bottom).ticks.empty()) << chart.title.text;
      }
    }
}

TEST(BarLayoutTest, CategoryLabelsThatWouldCrowdGiveWay) {
  const TextMeasure measure = TextMeasure::Estimate(96.0 / 72.0);
  for (const Chart& chart : {testing::ClusteredBars(), testing::HorizontalBars()}) {
    const ChartLayout layout = LayOutChart(chart, 300, 130, measure);
    const bool horizontal = chart.series[0].kind == SeriesKind::HorizontalBar;
    const std::vector<Tick>& ticks = horizontal ? layout.left.ticks : layout.bottom.ticks;
    ASSERT_FALSE(ticks.empty()) << chart.title.text;
    // Some of the four labels must go at this size, but not all of them: the check above asks for
    // at least one.
    EXPECT_LT(ticks.size(), 4u) << chart.title.text;
    for (std::size_t k = 1; k < ticks.size(); ++k) {
      // Labels below one another need the height of a line between their centres. Labels side by
      // side need half the width of each.
      const double room = horizontal ? measure.height(ticks[k].font)
                                     : (measure.width(ticks[k].text, ticks[k].font) +
                                        measure.width(ticks[k - 1].text, ticks[k - 1].font)) / 2;
      // The distance is taken without its sign, because left axis positions fall from tick to tick
      // while bottom ones rise.
      EXPECT_GE(std::fabs(ticks[k].position - ticks[k - 1].position), room) << chart.title.text;
    }
  }
}

TEST(PieLayoutTest, SlicesFillTheCircleClockwiseFromTheTopAndAGapGivesNone) {
  const Chart chart = testing::PieWithMarks();
  const ChartLayout layout = LayOutChart(chart, 800, 500, TextMeasure::Estimate(96.0 / 72.0));
  EXPECT_EQ(layout.shape, ChartShape::Pie);
  const std::vector<PlacedSlice>& slices = layout.series.at(0).slices;
  ASSERT_EQ(slices.size(), 4u);
  // The point at index 2 is the gap. It gets no slice, but the later slices keep their own point
  // numbers, 3 and 4.
  const std::size_t points[] = {0, 1, 3, 4};
  const char* marks[] = {"Maize 25%", "Beans 50%", "Sorghum 15%", "Cassava 10%"};
  // Adds up the sweeps so far, so each slice must start exactly where the one before it ended: 0,
  // 90, 270 and 324 degrees for shares of 25, 50, 15 and 10 per cent. The sum must close the
  // circle at 360.
  double bearing = 0;
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(slices[k].point, points[k]);
    EXPECT_EQ(slices[k].mark, marks[k]);
    EXPECT_NEAR(slices[k].startBearing, bearing, 1e-9);
    bearing += slices[k].sweep;
    // A round pie inside the plot, whatever the picture's shape.
    EXPECT_EQ(slices[k].radius, slices[0].radius);
    EXPECT_LE(slices[k].centre.y + slices[k].radius, layout.plot.Bottom());
    EXPECT_GE(slices[k].centre.y - slices[k].radius, layout.plot.y);
  }
  EXPECT_NEAR(bearing, 360, 1e-9);
  EXPECT_NEAR(slices[1].sweep, 180, 1e-9);
  // A mark goes on the side its slice's middle faces: the first slice's at 45 degrees is on the
  // right, the last one's at 342 on the left.
  EXPECT_FALSE(slices[0].markOnLeft);
  EXPECT_TRUE(slices[3].markOnLeft);
  // Slices without a colour of their own take the palette by their place.
  EXPECT_EQ(slices[0].colour, PaletteColour(9));
  EXPECT_EQ(slices[2].colour, PaletteColour(12));
  // The legend lists the slices, not the series.
  ASSERT_EQ(layout.legend.size(), 4u);
  EXPECT_EQ(layout.legend[2].point, 3u);
  EXPECT_GE(layout.legendBox.x, slices[0].centre.x + slices[0].radius);
}

TEST(PieLayoutTest, SeveralPiesStandSideBySide) {
  Chart chart = testing::PieWithMarks();
  chart.series.push_back(chart.series[0]);
  chart.series[1].title = "Crop 2001";
  chart.legend.visible = false;
  const ChartLayout layout = LayOutChart(chart, 900, 400, TextMeasure::Estimate(96.0 / 72.0));
  ASSERT_EQ(layout.series.size(), 2u);
  const PlacedSlice& a = layout.series[0].slices.at(0);
  const PlacedSlice& b = layout.series[1].slices.at(0);
  EXPECT_EQ(a.centre.y, b.centre.y);
  // The centres lie at least two radii apart, so the circles can touch but not overlap.
  EXPECT_GE(b.centre.x - a.centre.x, a.radius + b.radius);
  EXPECT_GT(layout.series[1].captionBox.width, 0) << "each pie names its series";
  // 1 of 3 is no whole percentage, so the mark gets one decimal. An empty label leaves no space in
  // front of the number.
  EXPECT_EQ(PieMark("", 1, 3), "33.3%");

  // Thin slices' marks move apart on their side of the pie instead of overlapping.
  const TextMeasure measure = TextMeasure::Estimate(96.0 / 72.0);
  const ChartLayout crowded = LayOutChart(testing::ClusteredPies(), 900, 400, measure);
  const double markHeight = measure.height(SizedFont(10));
  for (const PlacedSeries& pie : crowded.series) {
    // Sorting by side first and height second puts marks on the same side next to each other from
    // top to bottom. Comparing neighbours is then enough, and the one pair that spans both sides
    // is passed over.
    std::vector<std::pair<bool, double>> anchors;
    for (const PlacedSlice& slice : pie.slices) anchors.emplace_back(slice.markOnLeft, slice.markAnchor.y);
    std::sort(anchors.begin(), anchors.end());
    for (std::size_t k = 1; k < anchors.size(); ++k)
      if (anchors[k].first == anchors[k - 1].first)
        EXPECT_GE(anchors[k].second - anchors[k - 1].second, markHeight - 1e-9);
  }
}

// A chart's marks share one number of decimals: whole per cents only while every share of every
// pie is whole, else one decimal on every mark ("29.0%" beside "29.5%", never "29%").
TEST(PieLayoutTest, MarksShareOneNumberOfDecimals) {
  Chart mixed = testing::PieWithMarks();
  mixed.series.push_back(mixed.series[0]);
  mixed.series[1].points[0].y = 25.5;  // 25.5 of 100.5: 25.4%; the first pie's shares stay whole
  const ChartLayout layout = LayOutChart(mixed, 900, 400, TextMeasure::Estimate(96.0 / 72.0));
  ASSERT_EQ(layout.series.size(), 2u);
  // Each share is rounded by itself, so a pie's marks need not add up to 100: the second pie's
  // come to 100.1. Its 10 of 100.5 is 9.95 per cent and reads "10.0%".
  const std::vector<std::vector<std::string>> expected = {
      {"Maize 25.0%", "Beans 50.0%", "Sorghum 15.0%", "Cassava 10.0%"},
      {"Maize 25.4%", "Beans 49.8%", "Sorghum 14.9%", "Cassava 10.0%"}};
  for (std::size_t k = 0; k < 2; ++k) {
    std::vector<std::string> marks;
    for (const PlacedSlice& slice : layout.series[k].slices) marks.push_back(slice.mark);
    EXPECT_EQ(marks, expected[k]) << "pie " << k;
  }
  // A share that is whole only after rounding to a tenth keeps the chart whole.
  Chart whole = testing::PieWithMarks();
  // The share is about 25.00001 per cent, which is 25.0 to a tenth. The marks then need no
  // decimals.
  whole.series[0].points[0].y = 25.00001;
  EXPECT_EQ(LayOutChart(whole, 800, 500, TextMeasure::Estimate(96.0 / 72.0)).series[0].slices[0].mark, "Maize 25%");
}

TEST(PolarLayoutTest, BearingsRunClockwiseFromTheTopAndRingsArePerCent) {
  const Chart chart = testing::WindRose();
  const ChartLayout layout = LayOutChart(chart, 800, 500, TextMeasure::Estimate(96.0 / 72.0));
  ASSERT_EQ(layout.shape, ChartShape::Polar);
  const PolarLayout& polar = layout.polar;
  const PointF centre = polar.centre;
  const double r = polar.range.maximum;
  // Map takes its angle counterclockwise, so a compass bearing goes in as 360 minus itself: east,
  // bearing 90, becomes 270. The value r is the axis maximum and lands on the outer circle.
  const PointF east = polar.Map(360 - 90, r), north = polar.Map(360, r), south = polar.Map(360 - 180, r);
  EXPECT_NEAR(east.x, centre.x + polar.radius, 1e-9);
  EXPECT_NEAR(east.y, centre.y, 1e-9);
  EXPECT_NEAR(north.y, centre.y - polar.radius, 1e-9);
  EXPECT_NEAR(south.y, centre.y + polar.radius, 1e-9);
  EXPECT_DOUBLE_EQ(layout.plot.width, layout.plot.height) << "a round rose";
  // Rings in the top axis' format "0%": the radius is the percentage itself.
  ASSERT_FALSE(polar.rings.empty());
  EXPECT_EQ(polar.rings[0].text, "10%");
  EXPECT_EQ(polar.spokes, (std::vector<double>{0, 45, 90, 135, 180, 225, 270, 315}));
  // The calm ring (the last series) is a circle: every outline point at its radius.
  ASSERT_EQ(layout.series.size(), 4u);
  const auto& ring = layout.series[3].runs.at(0);
  // Measured along the east, where the distance from the centre is simply the difference in x. It
  // is the radius that all points of the calm ring must share.
  const double calm = polar.Map(270, 5).x - centre.x;  // 6 calms of 120
  EXPECT_GT(ring.size(), 100u) << "arcs broken into short lines";
  for (const PointF& p : ring) EXPECT_NEAR(std::hypot(p.x - centre.x, p.y - centre.y), calm, 1e-6);
  // The north wedge of the first class (from its centre point to the next) crosses bearing 0
  // at the top, not round the back.
  const auto& wedges = layout.series[0].runs.at(0);
  bool top = false;
  // Point 0 is the centre, so the walk starts at 1 and stops when the outline comes back to the
  // centre, which closes the first wedge. The points in between are that wedge's arc.
  for (std::size_t k = 1; k < wedges.size() && std::hypot(wedges[k].x - centre.x, wedges[k].y - centre.y) > 1e-9; ++k) {
    // The whole arc must lie above the centre. An arc taken the long way round would pass below
    // it.
    EXPECT_LT(wedges[k].y, centre.y) << k;
    // At least one point must lie within 3 per cent of the radius of the vertical through the
    // centre, which shows that the arc really passes bearing 0.
    top = top || std::fabs(wedges[k].x - centre.x) < 0.03 * polar.radius;
  }
  EXPECT_TRUE(top);
  EXPECT_GT(layout.footBox.y, layout.plot.Bottom());
  EXPECT_EQ(layout.legend.size(), 4u);
}

// Counts the edges crossed on the way from p to the right; an odd number means inside. In a square
// from 0 to 10 the point (5, 5) crosses just the right side. The polygon is closed by starting j
// at its last point, and an empty one gives false because the loop does not run.
bool InsidePolygon(const std::vector<PointF>& polygon, PointF p) {
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const PointF a = polygon[i], b = polygon[j];
    // The first condition takes edges with one end above p and the other not. That leaves out
    // level edges, so the division by b.y - a.y cannot be by 0.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// The rings' labels stand where the rose reaches least (the fixture's east sector, 7.5%), off
// the wedges beyond that, apart from each other, the titles and the legend, and inside the
// picture; a smaller picture keeps fewer of them rather than a heap.
TEST(PolarLayoutTest, RingLabelsStandClearOfTheWedgesTheTitlesAndEachOther) {
  const Chart chart = testing::WindRose();
  const TextMeasure measure = TextMeasure::Estimate(96.0 / 72.0);
  // Larger than any number of labels here, so the first and largest picture passes. From then on a
  // smaller picture may not show more labels than the one before.
  std::size_t previous = 100;
  for (const auto& [w, h] : {std::pair{800.0, 500.0}, {400.0, 260.0}, {200.0, 130.0}}) {
    const ChartLayout layout = LayOutChart(chart, w, h, measure);
    const PolarLayout& polar = layout.polar;
    // Bearing 90 is the middle of the east sector, where the wedges reach least. An allowance of
    // 10 degrees keeps the labels within that sector.
    EXPECT_NEAR(polar.labelBearing, 90, 10) << w;
    const auto& labels = polar.ringLabels;
    EXPECT_LE(labels.size(), previous) << w;
    previous = labels.size();
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const Rect& box = labels[i].box;
      EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.Right() <= w && box.Bottom() <= h) << labels[i].text;
      for (const Rect& other : {layout.titleBox, layout.footBox, layout.legendBox})
        EXPECT_FALSE(Overlap(box, other)) << labels[i].text << " at " << w;
      for (std::size_t j = i + 1; j < labels.size(); ++j) EXPECT_FALSE(Overlap(box, labels[j].box)) << w;
      // The wedges are tested against the middle of the label's box. A corner may touch a wedge
      // without failing the test.
      const PointF middle{box.x + box.width / 2, box.y + box.height / 2};
      // stod reads the number and stops at the per cent sign, so "10%" gives 10.
      const double ringValue = std::stod(labels[i].text);
      // Rings up to 7.5 lie within the east wedges' own reach, so their labels may have a wedge
      // behind them. Beyond that the sector is free.
      if (ringValue > 7.5)
        for (const PlacedSeries& placed : layout.series)
          EXPECT_FALSE(InsidePolygon(placed.runs.at(0), middle)) << labels[i].text << " on a wedge at " << w;
    }
  }
  // The loop above would also pass with no labels at all, so the largest picture must show at
  // least two.
  EXPECT_GE(LayOutChart(chart, 800, 500, measure).polar.ringLabels.size(), 2u);
}

// A new kind of series is one row of the kinds' table: no kind has two rows, and a chart of one
// series of each kind takes the row's shape and is placed as the row says.
TEST(SeriesKindTableTest, EachKindHasOneRowAndIsLaidOutAsItSays) {
  for (const SeriesKindRow& row : kSeriesKinds) {
    const int code = static_cast<int>(row.kind);
    // Compares addresses, not contents: if two rows had the same kind, the lookup could give back
    // just one of them and the other would fail here.
    EXPECT_EQ(FindSeriesKind(code), &row) << code;
    Chart chart;
    Series s;
    s.kind = row.kind;
    s.points = {{1, 2}, {2, 5}, {3, 3}};
    s.box.position = 1;
    chart.series.push_back(s);
    const ChartLayout layout = LayOutChart(chart, 400, 300, TextMeasure::Estimate(1));
    EXPECT_EQ(layout.shape, row.shape) << code;
    ASSERT_EQ(layout.series.size(), 1u) << code;
    const PlacedSeries& placed = layout.series.front();
    // Runs and outlines, bars, boxes, slices: what each placement gives of these three points.
    std::array<std::size_t, 4> expected{};
    // There is no default: a placement without a case of its own leaves the counts at 0, and its
    // row fails as soon as it places anything. The three points give three bars or slices, but a
    // single box, which sums them up, and a single run.
    switch (row.placement) {
      case SeriesPlacement::Runs: expected = {1, 0, 0, 0}; break;
      case SeriesPlacement::Bars:
      case SeriesPlacement::Bins: expected = {0, 3, 0, 0}; break;
      case SeriesPlacement::Boxes: expected = {0, 0, 1, 0}; break;
      case SeriesPlacement::Slices: expected = {0, 0, 0, 3}; break;
      case SeriesPlacement::PolarOutline: expected = {1, 0, 0, 0}; break;
    }
    EXPECT_EQ((std::array<std::size_t, 4>{placed.runs.size(), placed.bars.size(), placed.boxes.size(),
                                          placed.slices.size()}),
              expected)
        << code;
  }
  // No kind has the code 3, and the lookup answers with null. The window test's damaged chart file
  // uses this same code.
  EXPECT_EQ(FindSeriesKind(3), nullptr);
}

// A bar series of one point shows its bar, upright or lying.
TEST(SeriesKindTableTest, ALoneBarIsDrawnInEitherDirection) {
  for (const SeriesKind kind : {SeriesKind::Bar, SeriesKind::HorizontalBar}) {
    Chart chart;
    Series s;
    s.kind = kind;
    // A single point has no neighbour whose distance could give the bar its width. The bar must
    // still come out thicker than a pixel in both directions.
    s.points = {{1, 4}};
    chart.series.push_back(s);
    const ChartLayout layout = LayOutChart(chart, 400, 300, TextMeasure::Estimate(1));
    ASSERT_EQ(layout.series.size(), 1u);
    ASSERT_EQ(layout.series.front().bars.size(), 1u);
    const Rect& bar = layout.series.front().bars.front();
    EXPECT_GT(bar.width, 1) << static_cast<int>(kind);
    EXPECT_GT(bar.height, 1) << static_cast<int>(kind);
  }
}

TEST(LayoutTest, TextsOfSeveralLinesTakeTheRoomOfTheirLines) {
  // A carriage return with a line feed counts as one break, and each of them alone as one too. The
  // text therefore has three breaks and four lines.
  EXPECT_EQ(TextLines("a\r\nb\rc\nd").size(), 4u);
  EXPECT_EQ(WithLineFeeds("North\r1998"), "North\n1998");
  const TextMeasure measure = TextMeasure::Estimate(1);
  Chart chart = testing::HorizontalBoxes();
  const ChartLayout layout = LayOutChart(chart, 800, 500, measure);
  ASSERT_EQ(layout.left.ticks.size(), 3u);
  EXPECT_EQ(layout.left.ticks[2].text, "East\n2000");
  // The left axis makes room for the widest line, no more.
  const double line = measure.width("North", chart.left.labelFont);
  // The room is measured by a single line: a two-line label set out in one piece would need more.
  // The upper limit of 40 leaves space for the axis title and the margins.
  EXPECT_GT(layout.plot.x, line);
  EXPECT_LT(layout.plot.x, line + 40);
  // A foot title stands under the bottom axis' title.
  chart.foot.text = "120 observations";
  const ChartLayout footed = LayOutChart(chart, 800, 500, measure);
  // The foot title takes its height from the plot, whose lower edge moves up. The foot box must
  // start at least the bottom title's height below that edge, so the two cannot share a line.
  EXPECT_LT(footed.plot.Bottom(), layout.plot.Bottom());
  EXPECT_GE(footed.footBox.y, footed.plot.Bottom() + measure.height(chart.bottom.title.font));
}

}  // namespace
}  // namespace tolvar::graphs
