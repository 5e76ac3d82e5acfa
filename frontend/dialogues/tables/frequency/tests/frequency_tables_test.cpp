// The Frequency Tables dialogue without its form: choices -> the engine's specification, and
// the tables it builds on R's esoph against pandas crosstab with margins (the engine's peer
// data).

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/tables/frequency/frequency_tables_command.h"
#include "frontend/dialogues/tables/frequency/frequency_tables_form.h"
#include "frontend/dialogues/tables/tests/table_fixtures.h"
#include "frontend/tables/engine/statistics.h"
#include "frontend/tables/tests/table_test_support.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::tables {
namespace {

using namespace tolvar::tables;

ControlValues FrequencyValues(const dialogues::testing::Changes& changes) {
  return dialogues::testing::ValuesFrom(kFrequencyTablesForm, changes);
}

TEST(FrequencyTables, ChoicesGiveTheSpecification) {
  struct Case {
    std::map<std::string, std::string> changes;
    TableRequest expected;
  };
  const std::vector<Case> cases = {
      {{{"txtData", "X1 X2"}}, {{"X1", "X2"}, {{"", kCount, "", -1, 0, false}}, 0, "###", 1, true, false}},
      // Percentages of the overall total; the whole weight text is passed.
      {{{"txtData", "X1-X3"}, {"optPercent0", "0"}, {"optPercent1", "1"}, {"ChkWeights", "1"}, {"cboWeights", "X5 (Weight)"},
        {"txtDecimal", "2"}, {"txtNumColFac", "2"}, {"chkMargin", "0"}},
       {{"X1", "X2", "X3"}, {{"", kPercent, "X5 (Weight)", -1, 0, false}}, 0, "###.##", 2, false, false}},
      // Percentages of the factor named in cboTotal: its place in the factor list.
      {{{"txtData", "X4 X2"}, {"optPercent0", "0"}, {"optPercent2", "1"}, {"cboTotal", "X2"}},
       {{"X4", "X2"}, {{"", kPercent, "", 1, 0, false}}, 0, "###", 1, true, false}},
      {{{"txtData", "X4 X2"}, {"optPercent0", "0"}, {"optPercent2", "1"}, {"cboTotal", "X7"}},
       {{"X4", "X2"}, {{"", kPercent, "", -1, 0, false}}, 0, "###", 1, true, false}},
      // A weight box that names nothing before "(" gives no weight; a ticked empty filter no filter.
      {{{"txtData", "X1"}, {"ChkWeights", "1"}, {"cboWeights", " (Weight)"}, {"Chkfilter", "1"}},
       {{"X1"}, {{"", kCount, "", -1, 0, false}}, 0, "###", 1, true, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(FrequencyTablesRequest(FrequencyValues(c.changes)), c.expected);
  EXPECT_EQ(FrequencyTablesOk(FrequencyValues({{"txtData", "X1"}, {"Chkfilter", "1"}, {"CboFilter", "Keep"}})).refusal,
            "Filter column name not recognised");
  EXPECT_EQ(FrequencyTablesOk(FrequencyValues({{"txtData", "X1"}, {"Chkfilter", "1"}, {"CboFilter", "X6"}})).request.filterColumn, 6);
}

// Decimals or column factors that are no number are refused naming the box; they were read as
// none, or one column factor, and the table built without a word.
TEST(FrequencyTables, OkRefusesDecimalsOrColumnFactorsThatAreNoNumber) {
  const std::pair<dialogues::testing::Changes, std::string> kCases[] = {
      {{{"txtData", "X1 X2"}, {"txtDecimal", "2 places"}}, "The number of decimal places must be a number"},
      {{{"txtData", "X1 X2"}, {"txtNumColFac", "two"}}, "The number of column factors must be a number"},
  };
  for (const auto& [changes, message] : kCases)
    EXPECT_EQ(dialogues::testing::BuildFrom(kFrequencyTablesForm, changes).refusal, message);
}

// Counts, percentages of the total and percentages within agegp, with margins, unweighted and
// weighted, as OK builds them.
TEST(FrequencyTables, EsophMatchesPandasCrosstab) {
  tolvar::tables::testing::SmallTable t;
  t.ws.columns.clear();
  testing::AddEsoph(t.ws);

  struct Option {
    std::map<std::string, std::string> changes;
    std::string statistic;  // in the peer data
    std::string label;      // of the statistic in the table
  };
  const std::vector<Option> options = {
      {{}, "count", "Count"},
      {{{"optPercent0", "0"}, {"optPercent1", "1"}}, "totpct", "% (Overall)"},
      {{{"optPercent0", "0"}, {"optPercent2", "1"}, {"cboTotal", "X2 (agegp)"}}, "rowpct", "% (Total:agegp)"},
  };
  for (const int weighted : {0, 1}) {
    for (const Option& o : options) {
      std::map<std::string, std::string> changes = o.changes;
      changes["txtData"] = "X2 X3";
      if (weighted) {
        changes["ChkWeights"] = "1";
        changes["cboWeights"] = "X4 (weight)";
      }
      const TableOutcome ok = FrequencyTablesOk(FrequencyValues(changes));
      ASSERT_FALSE(ok.Refused());
      TablesBackend& e = t.Reset();
      BuildTable(e, ok.request);
      ASSERT_EQ(LayOutTable(e, ok.request, t.fg), "") << o.statistic;
      int compared = 0;
      for (const auto& x : tolvar::tables::testing::ReadPeerCsv("expected_pandas.csv")) {
        if (x[0] != "esoph" || x[1] != std::to_string(weighted) || x[2] != o.statistic) continue;
        std::int32_t r = 0, c = 0;
        ASSERT_TRUE(e.FindCell(t.fg, {{"agegp", x[3]}, {"alcgp", x[4]}, {"Summary", o.label}}, r, c)) << o.statistic << " " << x[3] << " " << x[4];
        const double expected = conv::CDbl(x[5]);
        EXPECT_NEAR(e.GetTotalValue(t.fg.CellData(r, c)).number, expected, 1e-9 * std::max(1.0, std::fabs(expected)))
            << o.statistic << " " << weighted << " " << x[3] << " " << x[4];
        ++compared;
      }
      EXPECT_GE(compared, 28) << o.statistic;
    }
  }
}

}  // namespace
}  // namespace tolvar::dialogues::tables
