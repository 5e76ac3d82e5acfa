// Wind roses from the ROS message: sectors, calms and missing values, classes, the look of the
// rose, errors, and the counts against numpy.histogram.
#include "frontend/graphs/charts/wind_rose.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "frontend/graphs/charts/tests/chart_maker_testing.h"
#include "frontend/graphs/model/house_style.h"
#include "platform/conventions/numbers.h"

namespace tolvar::graphs::charts {
namespace {

// These have to match the codes of the memory column source: the chart maker counts its first code
// as a calm and leaves the other two out of the total as missing.
constexpr double kCalm = -9999, kMissing1 = -9998, kMissing2 = -9997;

using testing::Drawn;

// "Graph2" is the base caption, so every caption expected below starts with "Graph2: ".
Drawn DrawWindRose(const testing::MemoryWorksheet& ws, const std::string& line) {
  return testing::DrawMessage(CreateWindrose, ws, line, "Graph2");
}

// The bearings become column X1, named "Wind"; the message lines below refer to it as X1 and the
// captions show the name.
testing::MemoryWorksheet Bearings(std::vector<double> directions) {
  testing::MemoryWorksheet ws;
  ws.columns.AddVariate(1, "Wind", std::move(directions));
  return ws;
}

// The radius of a class series in each sector (its points run centre, edge, edge per sector).
std::vector<double> Radii(const Series& s) {
  // Reads the first edge of each sector, points 1, 4, 7 and so on, as both edges share one radius.
  // The calm series has no centre points, so this stepping does not fit it.
  std::vector<double> r;
  for (std::size_t k = 1; k < s.points.size(); k += 3) r.push_back(s.points[k].y);
  return r;
}

// Each case draws a single observation. With 8 sectors the width is 45, so 22.4 gives floor(44.9 /
// 45) = 0 and 22.5 gives floor(45 / 45) = 1. For -1e9 the floor is -22222222, whose remainder by 8
// is -6, which wraps to sector 2.
TEST(WindRose, BearingsFallIntoTheSectorCentredNearest) {
  struct Case {
    int sectors;
    double bearing;
    std::size_t sector;
  };
  for (const Case& c : {Case{8, 22.4, 0}, {8, 22.5, 1}, {8, 360, 0}, {8, 720, 0}, {8, -50, 7}, {8, 337.5, 0},
                        {8, 337.4, 7}, {8, -1e9, 2}, {16, 11.25, 1}, {16, 11.2, 0}, {360, 0.5, 1}}) {
    // The cases with 8 sectors leave SEC out, so they check the default number as well.
    const std::string line = c.sectors == 8 ? "ROS X1" : "ROS X1;SEC " + std::to_string(c.sectors);
    const Drawn d = DrawWindRose(Bearings({c.bearing}), line);
    ASSERT_TRUE(d.outcome.Drawn()) << d.outcome.error;
    std::vector<double> expected(static_cast<std::size_t>(c.sectors), 0.0);
    // The only observation is all of the total, so its sector reaches 100 percent and the others
    // stay at 0.
    expected[c.sector] = 100;
    EXPECT_EQ(Radii(d.chart.series.at(0)), expected) << c.bearing << " in " << c.sectors << " sectors";
  }
}

TEST(WindRose, OneClassIsALightBlueRoseWithoutLegend) {
  const Drawn d = DrawWindRose(Bearings({0, 90, 90, 180}), R"(ROS X1;TIT "Station A")");
  ASSERT_TRUE(d.outcome.Drawn()) << d.outcome.error;
  EXPECT_EQ(d.outcome.caption, "Graph2: Windrose of Wind");
  EXPECT_EQ(d.chart.title.text, "Station A");
  ASSERT_EQ(d.chart.series.size(), 1u);
  const Series& s = d.chart.series[0];
  EXPECT_EQ(s.kind, SeriesKind::WindRose);
  EXPECT_EQ(s.title, "Windrose");
  EXPECT_EQ(s.fillColour, (Rgb{0, 0, 255}));
  EXPECT_EQ(s.outlineColour, (Rgb{0, 0, 0}));
  EXPECT_FALSE(s.pointer.visible);
  EXPECT_FALSE(d.chart.legend.visible);
  // Two of the four bearings are 90, which is sector 2, hence 50 percent there; 0 and 180 give 25
  // percent each in sectors 0 and 4.
  EXPECT_EQ(Radii(s), (std::vector<double>{25, 0, 50, 0, 25, 0, 0, 0}));
  // Sector 0 spans the north: centre, then 360 minus each edge bearing.
  EXPECT_EQ(s.points[0], (ChartPoint{0, 0, "", Rgb{0, 0, 255}, false}));
  EXPECT_EQ(s.points[1].x, 22.5);
  EXPECT_EQ(s.points[2].x, 337.5);
  // Sector k has its edges at points 3k + 1 and 3k + 2, so these two belong to sector 2, which
  // runs from bearing 67.5 to 112.5.
  EXPECT_EQ(s.points[7].x, 360 - 67.5);
  EXPECT_EQ(s.points[8].x, 360 - 112.5);
  EXPECT_EQ(d.chart.foot.text, "4 observations");
  EXPECT_EQ(d.chart.top.valueFormat, "0%");
  EXPECT_FALSE(d.chart.top.axisLineVisible);
  for (const Axis* axis : {&d.chart.left, &d.chart.right, &d.chart.bottom})
    EXPECT_EQ(axis->labelStyle, AxisLabelStyle::None);
  EXPECT_TRUE(d.chart.left.gridVisible);
  EXPECT_TRUE(d.chart.bottom.gridVisible);
  EXPECT_EQ(d.chart.angleIncrement, 45);
  EXPECT_EQ(d.chart.bottom.title.text, "");
}

// Calms are part of the observation total and missing values are not: one bearing, a calm, two
// missing codes and another bearing make 3 observations and 2 missing values.
TEST(WindRose, CalmsMakeAWhiteRingAndMissingValuesStayOutOfTheTotal) {
  struct Case {
    std::vector<double> directions;
    const char* foot;
  };
  for (const Case& c : {
           Case{{10, 100}, "2 observations"},
           Case{{10, kCalm}, "2 observations including 1 calm period"},
           Case{{10, kCalm, kCalm, 200}, "4 observations including 2 calm periods"},
           Case{{10, kMissing1}, "1 observations, 1 missing value"},
           Case{{10, kCalm, kMissing1, kMissing2, 100}, "3 observations including 1 calm period, 2 missing values"},
       }) {
    const Drawn d = DrawWindRose(Bearings(c.directions), "ROS X1");
    ASSERT_TRUE(d.outcome.Drawn()) << d.outcome.error;
    EXPECT_EQ(d.chart.foot.text, c.foot);
  }
  const Drawn d = DrawWindRose(Bearings({10, kCalm, kMissing1, kMissing2, 100}), "ROS X1");
  ASSERT_EQ(d.chart.series.size(), 2u);
  const Series& calm = d.chart.series[1];
  EXPECT_EQ(calm.title, "Calm");
  EXPECT_EQ(calm.fillColour, (Rgb{255, 255, 255}));
  ASSERT_EQ(calm.points.size(), 16u) << "the two edges of each sector, no centre";
  // One calm among three observations gives the ring the same radius of a third in every
  // direction.
  for (const ChartPoint& p : calm.points) EXPECT_DOUBLE_EQ(p.y, 100.0 / 3);
  // The class wedges start at the calms: cumulative.
  EXPECT_DOUBLE_EQ(Radii(d.chart.series[0])[0], 200.0 / 3);
  // Sector 1 holds no bearing, as 10 falls into sector 0 and 100 into sector 2, so its wedge ends
  // at the calm ring.
  EXPECT_DOUBLE_EQ(Radii(d.chart.series[0])[1], 100.0 / 3);
}

// Rows 1 to 5 fall into a class, row 6 is a calm whatever its class, and the last five rows have
// no valid class. That makes 5 + 1 = 6 observations and 5 missing values.
TEST(WindRose, ClassesStackFromTheHighestDownAndStrayClassesAreMissing) {
  testing::MemoryWorksheet ws;
  ws.columns.AddVariate(1, "Wind", {0, 0, 90, 90, 180, kCalm, 0, 0, 0, 270, 270});
  // Class 0, class 4 and the rows beyond the class column are missing; 1.5 rounds to 2.
  ws.columns.AddFactor(2, "Speed", {1, 2, 1.5, 3, 3, 1, 0, 4, kMissing2}, {"low", "mid", "high"});
  const Drawn d = DrawWindRose(ws, "ROS X1;BY X2");
  ASSERT_TRUE(d.outcome.Drawn()) << d.outcome.error;
  EXPECT_EQ(d.outcome.caption, "Graph2: Windrose of Wind by Speed");
  EXPECT_EQ(d.chart.foot.text, "6 observations including 1 calm period, 5 missing values");
  ASSERT_EQ(d.chart.series.size(), 4u);
  struct Expected {
    const char* title;
    Rgb colour;
    std::vector<double> counts;  // cumulative, calms included
  };
  // In sector 0 the calm, one "low" and one "mid" row add up to 1, 2 and 3, and "high" stays at 3
  // because it has no row there. Class c takes palette colour c + 8.
  const std::vector<Expected> expected{
      {"high", PaletteColour(11), {3, 1, 3, 1, 2, 1, 1, 1}},
      {"mid", PaletteColour(10), {3, 1, 2, 1, 1, 1, 1, 1}},
      {"low", PaletteColour(9), {2, 1, 1, 1, 1, 1, 1, 1}},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Series& s = d.chart.series[i];
    EXPECT_EQ(s.title, expected[i].title);
    EXPECT_EQ(s.fillColour, expected[i].colour);
    std::vector<double> percent;
    // The same order of operations as in the chart maker, count times 100 and then divided by the
    // total, so that the doubles can be compared exactly.
    for (const double n : expected[i].counts) percent.push_back(n * 100 / 6);
    EXPECT_EQ(Radii(s), percent) << s.title;
  }
  EXPECT_EQ(d.chart.series[3].title, "Calm");
  EXPECT_TRUE(d.chart.legend.visible);
}

// A factor as direction skips the bearing arithmetic: level k goes straight to sector k - 1, so
// levels 1, 2, 2, 4 fill sectors 0, 1, 1, 3.
TEST(WindRose, FactorDirectionsAndNamedColumns) {
  testing::MemoryWorksheet ws;
  ws.columns.AddFactor(1, "Quarter", {1, 2, 2, 4}, {"N", "E", "S", "W"});
  const Drawn d = DrawWindRose(ws, "ROS 'quarter';SEC 4");
  ASSERT_TRUE(d.outcome.Drawn()) << d.outcome.error;
  EXPECT_EQ(d.outcome.caption, "Graph2: Windrose of Quarter") << "a column named in apostrophes keeps its name";
  EXPECT_EQ(Radii(d.chart.series[0]), (std::vector<double>{25, 50, 0, 25}));
  // Level 2, east: from bearing 45 to 135.
  EXPECT_EQ(d.chart.series[0].points[4].x, 315);
  EXPECT_EQ(d.chart.series[0].points[5].x, 225);
  // A class column that is not a factor, or a factor of one level, gives one class.
  ws.columns.AddVariate(2, "Speed", {5, 6, 7, 8});
  // With fewer than two class labels the rose falls back to one class, titled "Windrose" and drawn
  // without a legend.
  ws.columns.AddFactor(3, "Only", {1, 1, 1, 1}, {"all"});
  for (const char* line : {"ROS X1;BY X2;SEC 4", "ROS X1;BY X3;SEC 4"}) {
    const Drawn one = DrawWindRose(ws, line);
    ASSERT_TRUE(one.outcome.Drawn()) << one.outcome.error;
    ASSERT_EQ(one.chart.series.size(), 1u) << line;
    EXPECT_EQ(one.chart.series[0].title, "Windrose");
    EXPECT_FALSE(one.chart.legend.visible);
  }
}

// X2 exists but has no rows and is refused like the unknown X9, while X3 has rows and is refused
// only after counting finds nothing. Names in the messages are in capitals because items are
// upper-cased before they are read; the title item is quoted as it arrived.
TEST(WindRose, FaultyMessagesAndColumnsAreRefusedWithAMessage) {
  testing::MemoryWorksheet ws = Bearings({10, 20});
  ws.columns.AddVariate(2, "Empty", {});
  ws.columns.AddVariate(3, "Gone", {kMissing1, kMissing2});
  struct Case {
    const char* line;
    const char* reason;
  };
  for (const Case& c : {
           Case{"ROS", "no direction column"},
           Case{"ROS X9", "no direction column with values (X9)"},
           Case{"ROS X2", "no direction column with values (X2)"},
           Case{"ROS 'nowhere'", "no direction column with values ('NOWHERE')"},
           Case{"ROS X3", "no observation to count (every direction is missing)"},
           Case{"ROS X1;SEC 0", "a number of sectors outside 1 to 360 (SEC 0)"},
           Case{"ROS X1;SEC 0.5", "a number of sectors outside 1 to 360 (SEC 0.5)"},
           Case{"ROS X1;SEC 361", "a number of sectors outside 1 to 360 (SEC 361)"},
           Case{"ROS X1;SEC -8", "a number of sectors outside 1 to 360 (SEC -8)"},
           Case{"ROS X1;SEC", "a number of sectors outside 1 to 360 (SEC)"},
           Case{"ROS X1;BY X8", "a reference to no column in use (X8)"},
           Case{R"(ROS X1;TIT "Open)", R"(a title item without two double quotes (TIT "Open))"},
       }) {
    const Drawn d = DrawWindRose(ws, c.line);
    EXPECT_EQ(d.outcome.error, CommandErrorMessage(c.reason)) << c.line;
    // The rose is built on a copy of the chart, so a refusal has to leave the caller's chart equal
    // to a fresh one.
    EXPECT_EQ(d.chart, testing::FreshChart()) << c.line << ": nothing half-made";
  }
  // Halves round to the even number, so 360.5 becomes 360 and stays within the limit, while 361
  // above is refused.
  EXPECT_TRUE(DrawWindRose(ws, "ROS X1;SEC 360.5").outcome.Drawn()) << "360.5 rounds to 360";
}

// Both the total of 50175 and the 40000 calms exceed 32767, the largest signed 16-bit number. The
// 10175 bearings of 90 all lie in sector 2, where calms and class together reach 100 percent.
TEST(WindRose, ManyRowsCountBeyondSixteenBits) {
  std::vector<double> directions(50'175, 90.0);
  for (std::size_t i = 0; i < 40'000; ++i) directions[i] = kCalm;
  const Drawn d = DrawWindRose(Bearings(std::move(directions)), "ROS X1");
  ASSERT_TRUE(d.outcome.Drawn()) << d.outcome.error;
  EXPECT_EQ(d.chart.foot.text, "50175 observations including 40000 calm periods");
  EXPECT_DOUBLE_EQ(Radii(d.chart.series[0])[2], 100.0);
}

// numpy.histogram of the bearings shifted by half a sector and wrapped, class by class.
TEST(WindRose, CountsMatchNumpyHistograms) {
  testing::MemoryWorksheet ws;
  std::vector<double> direction, speed;
  for (const auto& r : testing::ReadChartPeerCsv("rose_data.csv")) {
    direction.push_back(conv::CDbl(r[0]));
    speed.push_back(conv::CDbl(r[1]));
  }
  ws.columns.AddVariate(1, "Wind", direction);
  ws.columns.AddFactor(2, "Speed", speed, {"light", "moderate", "strong"});
  std::map<int, Drawn> roses;
  // Each row holds a number of sectors, then the observations, calms and missing values expected
  // in the foot text. The roses are kept by number of sectors for the comparison further down.
  for (const auto& r : testing::ReadChartPeerCsv("rose_totals.csv")) {
    const int sectors = std::stoi(r[0]);
    roses[sectors] = DrawWindRose(ws, "ROS X1;BY X2;SEC " + r[0]);
    const Drawn& d = roses[sectors];
    ASSERT_TRUE(d.outcome.Drawn()) << d.outcome.error;
    EXPECT_EQ(d.chart.foot.text,
              r[1] + " observations including " + r[2] + " calm periods, " + r[3] + " missing values");
  }
  // Per sector the cumulative count of the calms and classes up to each class.
  std::map<std::pair<int, int>, double> running;  // (sectors, sector)
  const auto rows = testing::ReadChartPeerCsv("rose_expected.csv");
  // Without this an empty file of expected counts would pass, as the loop below would check
  // nothing.
  ASSERT_FALSE(rows.empty());
  // The first row serves for every rose: the number of sectors changes where a bearing is counted,
  // not whether it is.
  const double total = std::stod(testing::ReadChartPeerCsv("rose_totals.csv")[0][1]);
  const double calms = std::stod(testing::ReadChartPeerCsv("rose_totals.csv")[0][2]);
  for (const auto& r : rows) {  // classes in ascending order
    const int sectors = std::stoi(r[0]), c = std::stoi(r[1]), sector = std::stoi(r[2]);
    // The first class met in a sector starts from the calms, and later rows find the entry and add
    // to it. This is why the rows must come in ascending class order.
    auto [it, fresh] = running.try_emplace({sectors, sector}, calms);
    it->second += std::stod(r[3]);
    // Series run from the highest class down, so of three classes class 3 is series 0 and class 1
    // is series 2.
    const Series& s = roses.at(sectors).chart.series.at(static_cast<std::size_t>(3 - c));
    EXPECT_DOUBLE_EQ(Radii(s).at(static_cast<std::size_t>(sector)), it->second * 100 / total)
        << sectors << " sectors, class " << c << ", sector " << sector;
  }
}

}  // namespace
}  // namespace tolvar::graphs::charts
