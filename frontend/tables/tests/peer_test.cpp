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

std::vector<Row> ReadCsv(const std::string& name) {
  std::ifstream in(std::string(TOLVAR_SOURCE_DIR) + "/frontend/tables/tests/data/" + name);
  EXPECT_TRUE(in) << name;
  std::vector<Row> rows;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    Row fields(1);
    bool quoted = false;
    for (char c : line) {
      if (c == '"') quoted = !quoted;
      else if (c == ',' && !quoted) fields.emplace_back();
      else if (c != '\r') fields.back() += c;
    }
    rows.push_back(std::move(fields));
  }
  return rows;
}

struct Dataset {
  std::string value, rows, cols;
};

const std::map<std::string, Dataset> kDatasets = {
    {"warpbreaks", {"breaks", "wool", "tension"}},
    {"esoph", {"ncases", "agegp", "alcgp"}},
    {"airquality", {"Ozone", "Month", "Half"}},
};

class PeerTables : public ::testing::TestWithParam<std::tuple<std::string, int>> {};

TEST_P(PeerTables, MatchPandasAndR) {
  const auto& [name, weighted] = GetParam();
  const Dataset& d = kDatasets.at(name);
  testing::SmallTable t;
  t.ws.columns.clear();
  std::vector<double> value, row, col, weight;
  for (const Row& r : ReadCsv(name + ".csv")) {
    value.push_back(r[0].empty() ? t.ws.codes[0] : conv::CDbl(r[0]));
    row.push_back(conv::CDbl(r[1]));
    col.push_back(conv::CDbl(r[2]));
    weight.push_back(conv::CDbl(r[3]));
  }
  std::map<std::string, std::vector<std::string>> labels;
  for (const Row& r : ReadCsv("labels.csv")) {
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
    for (const Row& x : ReadCsv(file)) {
      if (x[0] != name || x[1] != std::to_string(weighted)) continue;
      if (std::string(file) == "expected_r.csv" && x[2] == "median") continue;  // pandas has it too
      std::int32_t r = 0, c = 0;
      ASSERT_TRUE(e.FindCell(t.fg, {{d.rows, x[3]}, {d.cols, x[4]}, {"Summary", statLabel.at(x[2])}}, r, c))
          << x[2] << " " << x[3] << " " << x[4];
      const TotalValue v = e.GetTotalValue(t.fg.CellData(r, c));
      const std::string where = name + " " + x[2] + " " + x[3] + " " + x[4];
      if (x[5].empty()) {
        EXPECT_TRUE(v.IsEmpty()) << where << " = " << v.number;
        EXPECT_EQ(t.fg.TextMatrix(r, c), "") << where;
      } else {
        const double expected = conv::CDbl(x[5]);
        ASSERT_FALSE(v.kind == TotalValue::Kind::Blank) << where;
        EXPECT_NEAR(v.number, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << where;
      }
      ++compared;
    }
  }
  EXPECT_GT(compared, 100);
}

INSTANTIATE_TEST_SUITE_P(Datasets, PeerTables,
                         ::testing::Combine(::testing::Values("warpbreaks", "esoph", "airquality"), ::testing::Values(0, 1)),
                         [](const auto& info) {
                           return std::get<0>(info.param) + (std::get<1>(info.param) ? "_weighted" : "_unweighted");
                         });

}  // namespace
}  // namespace tolvar::tables
