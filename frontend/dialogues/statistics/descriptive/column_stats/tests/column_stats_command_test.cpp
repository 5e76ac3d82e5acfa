// The column statistics dialogue's command from its values: the worked examples and the edge
// cases as golden rows, the percentile options on their own, and the refusals.

#include "frontend/dialogues/statistics/descriptive/column_stats/column_stats_command.h"

#include <gtest/gtest.h>

#include <string>

#include "frontend/dialogues/statistics/descriptive/column_stats/column_stats_form.h"
#include "frontend/dialogues/statistics/descriptive/common/summary_options.h"
#include "frontend/dialogues/statistics/regression/glm/tests/term_worksheet.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::statistics {
namespace {

using glm::testing::Factor;
using glm::testing::TermWorksheet;
using glm::testing::TermWorksheetView;
using glm::testing::Variate;
using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

// X1 with the changes.
Changes Of(Changes changes) {
  changes.emplace("txtData", "X1");
  return changes;
}

// X1 and X2 variates, X3 the factor "site" (3 levels), X4 a factor of 4 levels, X5 to X16 empty.
class ColumnStatsCommandTest : public ::testing::Test {
 protected:
  TermWorksheetView view{TermWorksheet({Variate(), Variate(), Factor(3, "site"), Factor(4)}, 12)};
};

TEST_F(ColumnStatsCommandTest, WorkedExamples) {
  const GoldenRow kRows[] = {
      {Of({{"chkStats0", "1"}, {"chkStats1", "1"}}), "STA X1;COU;MEA"},
      {Of({{"chkStats1", "1"}, {"chkStats5", "1"}, {"chkSaveStats", "1"}, {"cboStatInto1", "X10"},
           {"cboStatInto5", "X11"}}),
       "STA X1;MEA X10;SDE X11"},
      {Of({{"chkStats1", "1"}, {"chkBy", "1"}, {"cboByFactor", "X3(site)"}}), "STA X1;MEA;BY 'site'"},
      {Of({{"chkStats6", "1"}, {"chkFor", "1"}, {"cboByFactor", "X4"}, {"cboByValue", "2"}}), "STA X1;SUM;FOR X4 2"},
      {Of({{"chkPercentiles", "1"}, {"txtPercentiles", "10 50 90"}, {"chkSaveStats", "1"}, {"txtPercentInto", "X12-X14"}}),
       "STA X1;PER 10 X12;PER 50 X13;PER 90 X14"},
      {Of({{"chkProportions", "1"}, {"txtPercentiles", "0 5"}, {"cboCriterion", ">"}, {"chkHundred", "1"}}),
       "STA X1;PRO 0;PRO 5;GRE;HUN"},
      {Of({{"chkStats1", "1"}, {"chkIgnoreMissing", "1"}, {"chkMissing1", "1"}, {"chkSummaryMissing", "1"},
           {"txtMissing", "2"}}),
       "STA X1;MEA;RECode * * ***;NOMiss 3"},
      {Of({{"chkStats4", "1"}, {"chkRestrict", "1"}, {"txtRestrictBegin", "0"}, {"txtRestrictEnd", "100"}}),
       "STA X1;MED;RES 0 100"},
  };
  ExpectGolden(kColumnStatsForm, kRows, *view);
}

TEST_F(ColumnStatsCommandTest, EdgeCases) {
  const GoldenRow kRows[] = {
      // Percentiles asked with no percentages: the data alone.
      {Of({{"chkPercentiles", "1"}}), "STA X1"},
      // Nine percentages: the first eight go, each with its column.
      {Of({{"chkPercentiles", "1"},
           {"txtPercentiles", " 1 2 3  4 5 6 7 8 9 "},
           {"chkSaveStats", "1"},
           {"txtPercentInto", "X5-X12"}}),
       "STA X1;PER 1 X5;PER 2 X6;PER 3 X7;PER 4 X8;PER 5 X9;PER 6 X10;PER 7 X11;PER 8 X12"},
      // Save statistics unticked: no column for a statistic or a percentile.
      {Of({{"chkStats1", "1"},
           {"cboStatInto1", "X10"},
           {"chkPercentiles", "1"},
           {"txtPercentiles", "50"},
           {"txtPercentInto", "X11"}}),
       "STA X1;MEA;PER 50"},
      // ... nor a NAMe line for a new name among them.
      {Of({{"chkPercentiles", "1"}, {"txtPercentiles", "50"}, {"txtPercentInto", "'p50'"}}), "STA X1;PER 50"},
      {Of({{"chkPercentiles", "1"}, {"txtPercentiles", "50"}, {"chkSaveStats", "1"}, {"txtPercentInto", "'p50'"}}),
       "NAMe X5 'p50'\r\nSTA X1;PER 50 'p50'"},
      // A chosen column goes by its reference, never as its list item.
      {Of({{"chkStats1", "1"}, {"chkSaveStats", "1"}, {"cboStatInto1", "X10(avg)"}}), "STA X1;MEA X10"},
      // A new name gets a free column first, one that no save box names.
      {Of({{"chkStats1", "1"},
           {"chkStats6", "1"},
           {"chkSaveStats", "1"},
           {"cboStatInto1", "'avg'"},
           {"cboStatInto6", "X5"}}),
       "NAMe X6 'avg'\r\nSTA X1;MEA 'avg';SUM X5"},
      {Of({{"chkStats1", "1"}, {"chkSaveStats", "1"}, {"cboStatInto1", "'mean value'"}}),
       "NAMe X5 'mean'\r\nSTA X1;MEA 'mean'"},
      // ... nor one the rest of the command names, such as an empty data column.
      {{{"txtData", "X1 X5"}, {"chkStats1", "1"}, {"chkSaveStats", "1"}, {"cboStatInto1", "'avg'"}},
       "NAMe X6 'avg'\r\nSTA X1 X5;MEA 'avg'"},
      // Fitted values and deviations go with their own box, Save statistics or not.
      {Of({{"chkStats1", "1"},
           {"chkBy", "1"},
           {"cboByFactor", "X3(site)"},
           {"chkSaveFitted", "1"},
           {"cboFittedInto", "X10"},
           {"cboDevInto", "X11(dev)"}}),
       "STA X1;MEA;BY 'site';FIT X10;DEV X11"},
      // A level by its position among the factor's labels.
      {Of({{"chkStats1", "1"}, {"chkFor", "1"}, {"cboByFactor", "X3(site)"}, {"cboByValue", "3"}}),
       "STA X1;MEA;FOR 'site' 3"},
      // For factor without a level, and a factor box left empty: no factor.
      {Of({{"chkStats1", "1"}, {"chkFor", "1"}, {"cboByFactor", "X4"}}), "STA X1;MEA"},
      {Of({{"chkStats1", "1"}, {"chkBy", "1"}}), "STA X1;MEA"},
      // Ignore missing values with only the first code: no recoding.
      {Of({{"chkStats1", "1"}, {"chkIgnoreMissing", "1"}}), "STA X1;MEA"},
      {Of({{"chkStats1", "1"}, {"chkIgnoreMissing", "1"}, {"chkMissing2", "1"}}), "STA X1;MEA;RECode * ** *"},
      {Of({{"chkStats1", "1"}, {"chkMissing1", "1"}}), "STA X1;MEA"},
      // Summary missing: a limit that is no number sends the option alone; numbers with ".".
      {Of({{"chkStats1", "1"}, {"chkSummaryMissing", "1"}, {"txtMissing", "0"}}), "STA X1;MEA;NOMiss "},
      {Of({{"chkStats1", "1"}, {"chkSummaryMissing", "1"}, {"txtMissing", "many"}}),
       {},
       "The number of missing values allowed must be a number"},
      {Of({{"chkStats1", "1"}, {"chkSummaryMissing", "1"}, {"txtMissing", "2.5"}}), "STA X1;MEA;NOMiss 3.5"},
      // Restrict ticked with no lower bound: no restriction; the bounds as typed, the upper one
      // even when empty.
      {Of({{"chkStats1", "1"}, {"chkRestrict", "1"}}), "STA X1;MEA"},
      {Of({{"chkStats1", "1"}, {"chkRestrict", "1"}, {"txtRestrictEnd", "5"}}), "STA X1;MEA"},
      {Of({{"chkStats1", "1"}, {"chkRestrict", "1"}, {"txtRestrictBegin", "0"}}), "STA X1;MEA;RES 0 "},
      {Of({{"chkStats1", "1"}, {"chkRestrict", "1"}, {"txtRestrictBegin", "0.0"}, {"txtRestrictEnd", " 1,5"}}),
       "STA X1;MEA;RES 0.0  1,5"},
  };
  ExpectGolden(kColumnStatsForm, kRows, *view);
}

TEST_F(ColumnStatsCommandTest, RefusesWhatCouldNotBeSentAsMeant) {
  const std::string kUnknownLevel(kColumnStatsUnknownLevelMessage);
  const GoldenRow kRows[] = {
      {Of({}), {}, "You must specify at least one statistic"},
      {Of({{"chkStats1", "1"}, {"chkSaveStats", "1"}}), "STA X1;MEA"},
      // A level that is none of the factor's would go as level 0.
      {Of({{"chkStats1", "1"}, {"chkFor", "1"}, {"cboByFactor", "X4"}, {"cboByValue", "9"}}), {}, kUnknownLevel},
      {Of({{"chkStats1", "1"}, {"chkFor", "1"}, {"cboByFactor", "X1"}, {"cboByValue", "1"}}), {}, kUnknownLevel},
      // Typed text that would alter the command.
      {Of({{"txtData", "X1:QUIt"}, {"chkStats1", "1"}}), {},
       "The data columns cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Of({{"chkStats1", "1"}, {"chkSaveStats", "1"}, {"cboStatInto1", "X10;DEV X1"}}), {},
       "The column to save into cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Of({{"chkPercentiles", "1"}, {"txtPercentiles", "10;RES 1"}}), {},
       "The percentages cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Of({{"chkStats1", "1"}, {"chkRestrict", "1"}, {"txtRestrictBegin", "0"}, {"txtRestrictEnd", "5:QUIt"}}), {},
       "The values to restrict the data between cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  ExpectGolden(kColumnStatsForm, kRows, *view);
  EXPECT_EQ(BuildFrom(kColumnStatsForm, Of({{"chkStats1", "1"}, {"chkFor", "1"}, {"cboByFactor", "X4"}, {"cboByValue", "x"}}), *view).focus,
            "cboByValue");
}

TEST_F(ColumnStatsCommandTest, NoFreeColumnForANewNameSendsNothing) {
  const TermWorksheetView full(TermWorksheet({Variate()}, 0));
  const CommandOutcome outcome = BuildFrom(
      kColumnStatsForm, Of({{"chkStats1", "1"}, {"chkSaveStats", "1"}, {"cboStatInto1", "'avg'"}}), *full);
  EXPECT_TRUE(outcome.Refused());
  EXPECT_TRUE(outcome.text.empty());
}

TEST(ColumnStatsPercentiles, EachValueWithTheNextColumnOfTheSaveList) {
  EXPECT_EQ(ColumnStatsPercentiles("PER", "10 90", "'low' X4", true), ";PER 10 'low';PER 90 X4");
  EXPECT_EQ(ColumnStatsPercentiles("PRO", "1 2 3", "X4", true), ";PRO 1 X4;PRO 2;PRO 3");
  EXPECT_EQ(ColumnStatsPercentiles("PER", "10 90", "X4-X5", false), ";PER 10;PER 90");
  EXPECT_EQ(ColumnStatsPercentiles("PER", "", "X4", true), "");
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
