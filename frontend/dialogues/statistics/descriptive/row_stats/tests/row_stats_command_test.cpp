// The row statistics dialogue's command from its values: the worked examples and the edge cases
// as golden rows, the columns taken at OK, and the refusals with their kinds of box.

#include "frontend/dialogues/statistics/descriptive/row_stats/row_stats_command.h"

#include <gtest/gtest.h>

#include <string>

#include "frontend/dialogues/statistics/descriptive/common/summary_options.h"
#include "frontend/dialogues/statistics/descriptive/row_stats/row_stats_form.h"
#include "frontend/dialogues/statistics/regression/glm/tests/term_worksheet.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::statistics {
namespace {

using glm::testing::TermWorksheet;
using glm::testing::TermWorksheetView;
using glm::testing::Variate;
using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

// X1 to X3 with the changes.
Changes Rows(Changes changes) {
  changes.emplace("txtData", "X1-X3");
  return changes;
}
// The same weighted by the values 1 2 1, with the index into X10.
Changes Index(Changes changes) {
  changes.emplace("chkWeights", "1");
  changes.emplace("txtMultiple", "1 2 1");
  changes.emplace("chkStats6", "1");
  changes.emplace("cboStatInto6", "X10");
  return Rows(std::move(changes));
}

// X1 to X3 of 24 values, X4 of 3 (a column of weights), X5 of 10, X6 to X12 empty.
worksheet::Worksheet Trial() {
  worksheet::Worksheet ws = TermWorksheet({Variate(), Variate(), Variate(), Variate(), Variate()}, 7);
  ws.columns[3].values.resize(3);
  ws.columns[4].values.resize(10);
  return ws;
}

class RowStatsCommandTest : public ::testing::Test {
 protected:
  TermWorksheetView view{Trial()};
};

TEST_F(RowStatsCommandTest, WorkedExamples) {
  const GoldenRow kRows[] = {
      {Rows({{"chkStats1", "1"}, {"cboStatInto1", "X10"}, {"chkStats5", "1"}, {"cboStatInto5", "X11"}}),
       "ROW X1-X3;MEA X10;SUM X11"},
      {Index({}), "ROW X1-X3;INDex X10;WEIghts 1 2 1"},
      {Index({{"TxtObservation", "3"}}), "ROW X1-X3;INDex  3 X10;WEIghts 1 2 1"},
      {Index({{"OptBaseline0", "0"}, {"OptBaseline1", "1"}, {"TxtValue", "250"}}), "ROW X1-X3;INDex X10 250;WEIghts 1 2 1"},
      {{{"txtData", "X1, X2"}, {"chkStats3", "1"}, {"cboStatInto3", "X10"}, {"chkRestrict", "1"},
        {"txtRestrictBegin", "0"}, {"txtRestrictEnd", "50"}},
       "ROW X1, X2;MAX X10;RES 0 50"},
  };
  ExpectGolden(kRowStatsForm, kRows, *view);
}

TEST_F(RowStatsCommandTest, EdgeCases) {
  const GoldenRow kRows[] = {
      // An empty save box takes a free column that no box and no earlier statistic names.
      {Rows({{"chkStats0", "1"}, {"chkStats1", "1"}, {"cboStatInto1", "X6"}, {"chkStats2", "1"}}),
       "ROW X1-X3;COU X7;MEA X6;MIN X8"},
      // The standard deviation only without weights, the index only with them.
      {Index({{"chkStats4", "1"}, {"cboStatInto4", "X11"}}), "ROW X1-X3;INDex X10;WEIghts 1 2 1"},
      {Rows({{"chkStats4", "1"}, {"cboStatInto4", "X11"}, {"chkStats6", "1"}, {"cboStatInto6", "X10"}}),
       "ROW X1-X3;SDE X11"},
      // The observation from 2 on, a whole number; 1 and 0 are the default.
      {Index({{"TxtObservation", "3,0"}}), "ROW X1-X3;INDex  3 X10;WEIghts 1 2 1"},
      {Index({{"TxtObservation", "1"}}), "ROW X1-X3;INDex X10;WEIghts 1 2 1"},
      {Index({{"TxtObservation", "0"}}), "ROW X1-X3;INDex X10;WEIghts 1 2 1"},
      // The baseline value goes as typed, blanks included.
      {Index({{"OptBaseline0", "0"}, {"OptBaseline1", "1"}, {"TxtValue", " 2.50E2"}}),
       "ROW X1-X3;INDex X10  2.50E2;WEIghts 1 2 1"},
      // The restriction with its upper bound empty.
      {{{"txtData", "X1, X2"}, {"chkStats3", "1"}, {"cboStatInto3", "X10"}, {"chkRestrict", "1"}, {"txtRestrictBegin", "0"}},
       "ROW X1, X2;MAX X10;RES 0 "},
      // Weights ticked with no values: no weights.
      {Index({{"txtMultiple", ""}}), "ROW X1-X3;INDex X10"},
      // A column of weights by its name, as long as there are data columns.
      {Index({{"optData0", "0"}, {"optData1", "1"}, {"cboData", "X4"}}), "ROW X1-X3;INDex X10;WEIghts X4"},
      // A chosen column by its reference; a new name gets a free column first.
      {Rows({{"chkStats1", "1"}, {"cboStatInto1", "X10(avg)"}}), "ROW X1-X3;MEA X10"},
      {Rows({{"chkStats1", "1"}, {"cboStatInto1", "'avg'"}, {"chkStats5", "1"}}), "NAMe X7 'avg'\r\nROW X1-X3;MEA 'avg';SUM X6"},
  };
  ExpectGolden(kRowStatsForm, kRows, *view);
}

TEST_F(RowStatsCommandTest, RefusesWhatCouldNotBeSentAsMeant) {
  const GoldenRow kRows[] = {
      {{{"txtData", "X1"}, {"chkStats1", "1"}}, {}, std::string(kRowStatsTwoColumnsMessage)},
      {{{"txtData", "X1 X5"}, {"chkStats1", "1"}}, {}, std::string(kRowStatsLengthMessage)},
      {Rows({}), {}, "You must specify at least one statistic"},
      // The index while Weights is unticked is not sent, so nothing is asked.
      {Rows({{"chkStats6", "1"}}), {}, "You must specify at least one statistic"},
      {Index({{"OptBaseline0", "0"}, {"OptBaseline1", "1"}, {"TxtValue", "0"}}), {}, std::string(kRowStatsBaselineMessage)},
      {Index({{"OptBaseline0", "0"}, {"OptBaseline1", "1"}, {"TxtValue", ""}}), {}, std::string(kRowStatsBaselineMessage)},
      // Only whole observations have a meaning: a fraction is refused, never rounded.
      {Index({{"TxtObservation", "2.6"}}), {}, "The observation for the baseline must be a whole number"},
      {Index({{"TxtObservation", "1,5"}}), {}, "The observation for the baseline must be a whole number"},
      {Index({{"txtMultiple", "1 2"}}), {}, std::string(kRowStatsWeightCountMessage)},
      {Index({{"optData0", "0"}, {"optData1", "1"}, {"cboData", "X5"}}), {}, std::string(kRowStatsWeightLengthMessage)},
      {Rows({{"txtData", "X1-X3;SUM X1"}, {"chkStats1", "1"}}), {},
       "The data columns cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Index({{"txtMultiple", "1 2 1:QUIt"}}), {}, "The weights cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Index({{"OptBaseline0", "0"}, {"OptBaseline1", "1"}, {"TxtValue", "5;SUM X1"}}), {},
       "The baseline value cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  ExpectGolden(kRowStatsForm, kRows, *view);
  // The weights' messages are plain boxes under the program's name; the others the dialogue's.
  EXPECT_EQ(BuildFrom(kRowStatsForm, Index({{"txtMultiple", "1"}}), *view).refusalStyle, BoxStyle::kInformation);
  EXPECT_EQ(BuildFrom(kRowStatsForm, Rows({}), *view).refusalStyle, BoxStyle::kValidation);
}

TEST(RowStatsColumns, TooFewFreeColumnsForTheStatisticsSendNothing) {
  const TermWorksheetView view(TermWorksheet({Variate(), Variate()}, 1));
  const CommandOutcome one =
      BuildFrom(kRowStatsForm, {{"txtData", "X1 X2"}, {"chkStats0", "1"}}, *view);
  EXPECT_EQ(one.text, "ROW X1 X2;COU X3");
  const CommandOutcome two =
      BuildFrom(kRowStatsForm, {{"txtData", "X1 X2"}, {"chkStats0", "1"}, {"chkStats1", "1"}}, *view);
  EXPECT_TRUE(two.Refused());
  EXPECT_EQ(two.refusal, kInsufficientColumnsMessage);
  EXPECT_TRUE(two.text.empty());
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
