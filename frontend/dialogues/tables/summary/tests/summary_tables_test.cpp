// The Summary Tables dialogue without its form: choices -> the engine's specification, OK's
// checks, and the table it builds on R's warpbreaks against pandas pivot_table and R's type-6
// quantiles (the engine's peer data).

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/tables/summary/summary_tables_command.h"
#include "frontend/dialogues/tables/summary/summary_tables_form.h"
#include "frontend/dialogues/tables/tests/table_fixtures.h"
#include "frontend/tables/engine/statistics.h"
#include "frontend/tables/tests/table_test_support.h"
#include "platform/conventions/numbers.h"
#include "testing/locales.h"

namespace tolvar::dialogues::tables {
namespace {

using namespace tolvar::tables;

using dialogues::testing::GoldenRow;

ControlValues Values(const dialogues::testing::Changes& changes) {
  return dialogues::testing::ValuesFrom(kSummaryTablesForm, changes);
}

TEST(SummaryTables, ChoicesGiveTheSpecification) {
  struct Case {
    std::map<std::string, std::string> changes;
    bool forOk;
    TableRequest expected;
  };
  const std::vector<Case> cases = {
      // Counts first, then the boxes by index: Means (1) before Lower Quartiles (3) and Variances (8).
      {{{"txtFactor", "X1 - X2"}, {"txtData", "X3 X4"}, {"chkCounts", "1"}, {"chkStats8", "1"}, {"chkStats1", "1"},
        {"chkStats3", "1"}},
       false,
       {{"X1", "X2"},
        {{"", kCount, "", -1, 0, false}, {"X3 X4", kMean, "", -1, 0, false}, {"X3 X4", kPercentile, "", -1, 0.25, false},
         {"X3 X4", kVar, "", -1, 0, false}},
        0, "###.#", 1, true, false}},
      // A weight only when ticked and one element; the data factor only for OK; its margin only with it.
      {{{"txtFactor", "X1"}, {"txtData", "X3"}, {"chkStats5", "1"}, {"ChkWeights", "1"}, {"cboWeights", " X5 (Weight) "},
        {"chkDataAsFactor", "1"}, {"chkDataColumnWithMargin", "1"}, {"txtDecimal", "3"}, {"chkMargin", "0"}},
       true,
       {{"X1"}, {{"X3", kPercentile, "X5 (Weight)", -1, 0.75, true}}, 0, "###.###", 1, false, true}},
      {{{"txtFactor", "X1"}, {"txtData", "X3"}, {"chkStats5", "1"}, {"ChkWeights", "1"}, {"cboWeights", "X5 X6"},
        {"chkDataAsFactor", "1"}, {"chkDataColumnWithMargin", "1"}},
       false,
       {{"X1"}, {{"X3", kPercentile, "", -1, 0.75, false}}, 0, "###.#", 1, true, false}},
      // An unticked weight box; a ticked filter; the boxes without summary columns add nothing.
      {{{"txtFactor", "X2"}, {"chkStats0", "1"}, {"chkStats9", "1"}, {"cboWeights", "X5"}, {"Chkfilter", "1"},
        {"CboFilter", "X6 (Keep)"}, {"txtNumColFac", "0"}},
       false,
       {{"X2"}, {}, 6, "###.#", 0, true, false}},
  };
  testkit::UnderEachLocale([&] {
    for (const Case& c : cases) EXPECT_EQ(SummaryTablesRequest(Values(c.changes), c.forOk), c.expected);
  });
}

TEST(SummaryTables, OkEnabledAndChecks) {
  EXPECT_FALSE(SummaryTablesOkEnabled(Values({{"txtFactor", "X1"}, {"txtData", "X3"}, {"chkCounts", "1"}})));
  EXPECT_TRUE(SummaryTablesOkEnabled(Values({{"txtFactor", "X1"}, {"txtData", "X3"}, {"chkStats2", "1"}})));
  EXPECT_TRUE(SummaryTablesOkEnabled(Values({{"chkDataAsFactor", "1"}, {"txtData", "X3"}, {"chkStats2", "1"}})));
  EXPECT_FALSE(SummaryTablesOkEnabled(Values({{"txtFactor", "X1"}, {"txtData", "  "}, {"chkStats2", "1"}})));

  // OK's refusals; the rest make a table and send nothing.
  const GoldenRow kChecks[] = {
      {{{"txtData", "X3"}, {"chkStats1", "1"}}, "", "Not enough factors for twoway display"},
      {{{"txtFactor", "X1 X2"}, {"txtNumColFac", "3"}}, "", "Must have no more column factors than factors overall"},
      // The summary columns as a factor count as one more factor, even with no factor column.
      {{{"txtFactor", "X1 X2"}, {"txtNumColFac", "3"}, {"chkDataAsFactor", "1"}}, ""},
      {{{"chkDataAsFactor", "1"}, {"txtNumColFac", "1"}}, ""},
      {{{"txtFactor", "X1"}, {"txtNumColFac", "1E400"}}, "",
       "The number of column factors must be a number"},
      {{{"txtFactor", "X1"}, {"Chkfilter", "1"}, {"CboFilter", "'Keep'"}}, "", "Filter column name not recognised"},
      {{{"txtFactor", "X1"}, {"Chkfilter", "1"}, {"CboFilter", "Keep"}}, "", "Filter column name not recognised"},
      {{{"txtFactor", "X1"}, {"Chkfilter", "1"}, {"CboFilter", "  "}}, ""},  // an empty filter box: no filter
  };
  dialogues::testing::ExpectGolden(kSummaryTablesForm, kChecks);
  EXPECT_EQ(ProposedColumnFactors(Values({}), 2), "0");
  EXPECT_EQ(ProposedColumnFactors(Values({}), 1), "1");
  EXPECT_EQ(ProposedColumnFactors(Values({{"chkDataAsFactor", "1"}}), 3), "1");
}

// Mean, standard deviation and median of breaks by wool x tension with weights, with margins,
// built as OK builds it: cells equal pandas pivot_table and R's quantile(type = 6) to 1e-9.
TEST(SummaryTables, WarpbreaksMatchPandasAndR) {
  tolvar::tables::testing::SmallTable t;
  t.ws.columns.clear();
  std::vector<double> breaks, wool, tension, weight;
  for (const auto& r : tolvar::tables::testing::ReadPeerCsv("warpbreaks.csv")) {
    breaks.push_back(conv::CDbl(r[0]));
    wool.push_back(conv::CDbl(r[1]));
    tension.push_back(conv::CDbl(r[2]));
    weight.push_back(conv::CDbl(r[3]));
  }
  t.ws.AddVariate(1, "breaks", breaks);
  t.ws.AddFactor(2, "wool", wool, {"A", "B"});
  t.ws.AddFactor(3, "tension", tension, {"L", "M", "H"});
  t.ws.AddVariate(4, "weight", weight);

  const TableOutcome ok = SummaryTablesOk(Values({{"txtFactor", "X2 X3"}, {"txtData", "X1"}, {"chkStats1", "1"},
                                                  {"chkStats7", "1"}, {"chkStats4", "1"}, {"ChkWeights", "1"},
                                                  {"cboWeights", "X4 (weight)"}, {"txtNumColFac", "1"}}));
  ASSERT_FALSE(ok.Refused()) << ok.refusal;
  TablesBackend& e = t.Reset();
  BuildTable(e, ok.request);
  ASSERT_EQ(LayOutTable(e, ok.request, t.fg), "");

  const std::map<std::string, std::string> labels = {
      {"mean", "Mean breaks"}, {"sd", "Std Dev breaks"}, {"median", "Median breaks"}};
  int compared = 0;
  for (const char* file : {"expected_pandas.csv", "expected_r.csv"}) {
    for (const auto& x : tolvar::tables::testing::ReadPeerCsv(file)) {
      if (x[0] != "warpbreaks" || x[1] != "1" || !labels.count(x[2])) continue;
      std::int32_t r = 0, c = 0;
      ASSERT_TRUE(e.FindCell(t.fg, {{"wool", x[3]}, {"tension", x[4]}, {"Summary", labels.at(x[2])}}, r, c))
          << x[2] << " " << x[3] << " " << x[4];
      const double expected = conv::CDbl(x[5]);
      EXPECT_NEAR(e.GetTotalValue(t.fg.CellData(r, c)).number, expected, 1e-9 * std::max(1.0, std::fabs(expected)))
          << x[2] << " " << x[3] << " " << x[4];
      ++compared;
    }
  }
  EXPECT_GE(compared, 3 * 12 + 12);  // 12 cells and margins each, medians twice
}

// OK's validation failure leaves nothing laid out and gives the engine's message.
TEST(SummaryTables, AFailedValidationLaysNothingOut) {
  tolvar::tables::testing::SmallTable t;
  const TableOutcome ok = SummaryTablesOk(Values({{"txtFactor", "X1"}, {"txtData", "X3"}, {"chkStats1", "1"},
                                                  {"ChkWeights", "1"}, {"cboWeights", "X9"}}));
  ASSERT_FALSE(ok.Refused());
  TablesBackend& e = t.Reset();
  BuildTable(e, ok.request);
  EXPECT_NE(LayOutTable(e, ok.request, t.fg), "");
  EXPECT_TRUE(t.services.output.empty());
}

}  // namespace
}  // namespace tolvar::dialogues::tables
