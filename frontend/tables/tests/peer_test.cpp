// The engine's summary tables against pandas pivot tables and R's type-6 quantiles, computed
// once by tests/data/make_fixtures.sh on R's warpbreaks, esoph and airquality datasets.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "frontend/tables/tests/table_test_support.h"
#include "platform/conventions/numbers.h"

namespace tolvar::tables {
namespace {

using Row = std::vector<std::string>;
using testing::ReadPeerCsv;

// The names given to the three worksheet columns. The grid's headings and statistic labels are
// built from them, so the cell lookups use them too.
struct Dataset {
  std::string value, rows, cols;
};

// Each key is also the name of the data file and the first field of the label and expectation
// files. A dataset added to the instantiation below needs an entry here, or at() throws.
const std::map<std::string, Dataset> kDatasets = {
    {"warpbreaks", {"breaks", "wool", "tension"}},
    {"esoph", {"ncases", "agegp", "alcgp"}},
    {"airquality", {"Ozone", "Month", "Half"}},
};

// The parameters are the dataset name and a 0 or 1 for weighting. The flag is an int because it is
// compared as text with a field of the expectation files.
class PeerTables : public ::testing::TestWithParam<std::tuple<std::string, int>> {};

TEST_P(PeerTables, MatchPandasAndR) {
  const auto& [name, weighted] = GetParam();
  const Dataset& d = kDatasets.at(name);
  testing::SmallTable t;
  // The table comes with columns of its own. They are cleared so that X1 to X4 mean the columns
  // added below.
  t.ws.columns.clear();
  std::vector<double> value, row, col, weight;
  for (const Row& r : ReadPeerCsv(name + ".csv")) {
    // An empty field becomes the worksheet's first missing code, so the engine has to leave the
    // row out of the value statistics by itself.
    value.push_back(r[0].empty() ? t.ws.codes[0] : conv::CDbl(r[0]));
    row.push_back(conv::CDbl(r[1]));
    col.push_back(conv::CDbl(r[2]));
    weight.push_back(conv::CDbl(r[3]));
  }
  std::map<std::string, std::vector<std::string>> labels;
  for (const Row& r : ReadPeerCsv("labels.csv")) {
    // Labels are taken in file order, so the file must list them in the order of the level codes.
    if (r[0] == name) labels[r[1]].push_back(r[3]);
  }
  t.ws.AddVariate(1, d.value, value);
  t.ws.AddFactor(2, d.rows, row, labels[d.rows]);
  t.ws.AddFactor(3, d.cols, col, labels[d.cols]);
  t.ws.AddVariate(4, "weight", weight);

  TablesBackend& e = t.Reset();
  const std::string w = weighted ? "X4 (weight)" : "";
  e.AddFactors("X2 X3");
  for (std::int32_t code : {kCount, kSum, kMean, kStdDev, kMedian}) e.AddStatistics("X1", code, w, -1, 0, false);
  e.AddStatistics("X1", kPercentile, w, -1, 0.25, false);
  e.AddStatistics("X1", kPercentile, w, -1, 0.75, false);
  // The argument after the weight picks the total of a percentage: 0 and 1 name a factor by its
  // position from 0, and -1 takes the whole table. These match the three "%" labels below.
  e.AddStatistics("", kPercent, w, 0, 0, false);
  e.AddStatistics("", kPercent, w, 1, 0, false);
  e.AddStatistics("", kPercent, w, -1, 0, false);
  e.NumColFac = 1;
  e.bMargins = true;
  ASSERT_TRUE(e.FillTwoWayGrid(t.fg)) << (t.services.messages.empty() ? "" : t.services.messages.back());

  const std::map<std::string, std::string> statLabel = {
      {"count", "Count " + d.value}, {"sum", "Sum " + d.value},       {"mean", "Mean " + d.value},
      {"sd", "Std Dev " + d.value},  {"median", "Median " + d.value}, {"lqu", "LQU " + d.value},
      {"uqu", "UQU " + d.value},     {"rowpct", "% (Total:" + d.rows + ")"},
      {"colpct", "% (Total:" + d.cols + ")"}, {"totpct", "% (Overall)"},
  };
  std::int32_t compared = 0;
  for (const char* file : {"expected_pandas.csv", "expected_r.csv"}) {
    for (const Row& x : ReadPeerCsv(file)) {
      // The fields are dataset, weighting, statistic, row level, column level and value. Both
      // files hold all the datasets, so only the rows of this run are used.
      if (x[0] != name || x[1] != std::to_string(weighted)) continue;
      if (std::string(file) == "expected_r.csv" && x[2] == "median") continue;  // pandas has it too
      std::int32_t r = 0, c = 0;
      // Cells are found by their headings, margins included as a level, so the check does not
      // depend on where the layout puts them.
      ASSERT_TRUE(e.FindCell(t.fg, {{d.rows, x[3]}, {d.cols, x[4]}, {"Summary", statLabel.at(x[2])}}, r, c))
          << x[2] << " " << x[3] << " " << x[4];
      const TotalValue v = e.GetTotalValue(t.fg.CellData(r, c));
      const std::string where = name + " " + x[2] + " " + x[3] + " " + x[4];
      // An empty expectation means that the statistic has no value there. Both the stored value
      // and the displayed text must then be empty, not zero.
      if (x[5].empty()) {
        EXPECT_TRUE(v.IsEmpty()) << where << " = " << v.number;
        EXPECT_EQ(t.fg.TextMatrix(r, c), "") << where;
      } else {
        const double expected = conv::CDbl(x[5]);
        // This comes before the comparison, since the number of a blank cell could match an
        // expected 0 by chance.
        ASSERT_FALSE(v.kind == TotalValue::Kind::Blank) << where;
        // The tolerance is relative above 1 and absolute below: an expected 500 allows 5e-7, an
        // expected 0.2 allows 1e-9.
        EXPECT_NEAR(v.number, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << where;
      }
      ++compared;
    }
  }
  // Without this the test would pass when the filters above matched no row at all.
  EXPECT_GT(compared, 100);
}

// Values near 10^9 in two groups, without weights and with integer weights (each value
// repeated by its weight): the cells and margins against R's var() and quantile(type = 6) of
// the same data, to 1e-12 relative (a one-pass variance loses digits here).
TEST(PeerCells, LargeValuesMatchR) {
  testing::SmallTable t;
  t.ws.columns.clear();
  t.ws.AddFactor(1, "G", {1, 1, 1, 2, 2, 2}, {"a", "b"});
  t.ws.AddVariate(2, "x", {1000000007.25, 1000000004.25, 1000000012.25, 1000000001.5, 999999998.75, 1000000020});
  t.ws.AddVariate(3, "w", {2, 1, 3, 1, 2, 1});
  struct Expected {
    const char* level;
    double var, lqu, median, uqu;
  };
  // R: y <- rep(x[s], w[s]); var(y); quantile(y, c(.25, .5, .75), type = 6)
  const Expected unweighted[] = {
      {"a", 16.333333333333336, 1000000004.25, 1000000007.25, 1000000012.25},
      {"b", 133.5625, 999999998.75, 1000000001.5, 1000000020},
      {"All", 60.366666666666667, 1000000000.8125, 1000000005.75, 1000000014.1875},
  };
  // For "a" the weights 2, 1, 3 give six values ending in 4.25, 7.25, 7.25, 12.25, 12.25, 12.25.
  // The lower quartile is at position 0.25 * 7 = 1.75, so 4.25 + 0.75 * 3 = 6.5.
  const Expected weighted[] = {
      {"a", 12, 1000000006.5, 1000000009.75, 1000000012.25},
      {"b", 105.04166666666667, 999999998.75, 1000000000.125, 1000000015.375},
      {"All", 47.080555555555556, 1000000000.8125, 1000000007.25, 1000000012.25},
  };
  for (const bool weights : {false, true}) {
    TablesBackend& e = t.Reset();
    const std::string w = weights ? "X3 (w)" : "";
    e.AddFactors("X1");
    e.AddStatistics("X2", kVar, w, -1, 0, false);
    e.AddStatistics("X2", kPercentile, w, -1, 0.25, false);
    e.AddStatistics("X2", kMedian, w, -1, 0, false);
    e.AddStatistics("X2", kPercentile, w, -1, 0.75, false);
    e.NumColFac = 1;
    e.bMargins = true;
    ASSERT_TRUE(e.FillTwoWayGrid(t.fg));
    // "All" has to be computed from the six rows themselves, as a median or quartile of the whole
    // does not follow from those of the two groups.
    for (const Expected& x : weights ? weighted : unweighted) {
      const std::pair<const char*, double> cells[] = {
          {"Var x", x.var}, {"LQU x", x.lqu}, {"Median x", x.median}, {"UQU x", x.uqu}};
      for (const auto& [label, expected] : cells) {
        std::int32_t r = 0, c = 0;
        ASSERT_TRUE(e.FindCell(t.fg, {{"G", x.level}, {"Summary", label}}, r, c)) << label << " " << x.level;
        // Relative to the expected value, this allows about 0.001 for the quantiles near 10^9 but
        // only about 1.6e-11 for a variance of 16.3.
        EXPECT_NEAR(e.GetTotalValue(t.fg.CellData(r, c)).number, expected, 1e-12 * std::fabs(expected))
            << label << " " << x.level << (weights ? " weighted" : "");
      }
    }
  }
}

// With fractional weights every quantile of the engine, in a cell, in a margin and by each
// standalone routine, is the one type-6 quantile on cumulative weights.
TEST(PeerCells, FractionalWeightsGiveOneQuantile) {
  testing::SmallTable t;
  t.ws.columns.clear();
  // With a single level the cell "a" and the margin "All" hold the same five rows, so a difference
  // between them can only come from how each is computed.
  t.ws.AddFactor(1, "G", {1, 1, 1, 1, 1}, {"a"});
  t.ws.AddVariate(2, "x", {11.5, 1, 9.25, 4, 5.25});
  t.ws.AddVariate(3, "w", {0.5, 0.5, 1, 0.5, 1.75});
  TablesBackend& e = t.Reset();
  e.AddFactors("X1");
  e.AddStatistics("X2", kPercentile, "X3", -1, 0.25, false);
  e.AddStatistics("X2", kIqr, "X3", -1, 0, false);
  e.NumColFac = 1;
  e.bMargins = true;
  ASSERT_TRUE(e.FillTwoWayGrid(t.fg));
  for (const char* level : {"a", "All"}) {
    std::int32_t r = 0, c = 0;
    ASSERT_TRUE(e.FindCell(t.fg, {{"G", level}, {"Summary", "LQU x"}}, r, c));
    // The weights sum to 4.25, so the position is 0.25 * 5.25 = 1.3125. Position 1 holds 4 and
    // position 2 holds 5.25, which gives 4 + 0.3125 * 1.25 = 4.390625.
    EXPECT_DOUBLE_EQ(e.GetTotalValue(t.fg.CellData(r, c)).number, 4.390625) << level;
    ASSERT_TRUE(e.FindCell(t.fg, {{"G", level}, {"Summary", "IQR x"}}, r, c));
    // The upper quartile is at 3.9375, between 9.25 and 11.5, and is 11.359375. Less 4.390625 that
    // leaves 6.96875.
    EXPECT_DOUBLE_EQ(e.GetTotalValue(t.fg.CellData(r, c)).number, 6.96875) << level;
  }
}

INSTANTIATE_TEST_SUITE_P(Datasets, PeerTables,
                         ::testing::Combine(::testing::Values("warpbreaks", "esoph", "airquality"), ::testing::Values(0, 1)),
                         [](const auto& info) {
                           // The suffix keeps the two runs of a dataset apart, as test names must
                           // be unique. It uses an underscore because gtest accepts only letters,
                           // digits and underscores here.
                           return std::get<0>(info.param) + (std::get<1>(info.param) ? "_weighted" : "_unweighted");
                         });

}  // namespace
}  // namespace tolvar::tables
