// The Log-linear models dialogue's command from its values: the worked examples and the edge
// cases as golden rows, and where the worksheet scrolls.

#include "frontend/dialogues/statistics/regression/loglinear/loglinear_command.h"

#include <gtest/gtest.h>

#include "frontend/dialogues/statistics/regression/loglinear/loglinear_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::statistics {
namespace {

using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

// Counts in X4, factors X1 and X2, and the changes of a case.
Changes Model(Changes changes) {
  changes.emplace("cboData", "X4");
  changes.emplace("txtFactor", "X1, X2");
  return changes;
}

TEST(LogLinearCommand, WorkedExamplesAndEdgeCases) {
  const GoldenRow kRows[] = {
      {Model({}), "YVA X4\r\nIPF X1, X2"},
      {Model({{"chkDisplay1", "1"}, {"chkSave", "1"}, {"chkStats0", "1"}, {"cboStatInto0", "X5"}}),
       "YVA X4\r\nIPF X1, X2;display resids;FVA X5"},
      {Model({{"cboData", "X4(Count)"}}), "YVA 'Count'\r\nIPF X1, X2"},
      {Model({{"chkDisplay0", "1"}, {"chkDisplay2", "1"}}), "YVA X4\r\nIPF X1, X2;diff;iterations"},
      {Model({{"chkDisplay0", "1"}, {"chkDisplay1", "1"}, {"chkDisplay2", "1"}}),
       "YVA X4\r\nIPF X1, X2;diff;display resids;iterations"},
      {Model({{"txtFactor", "'Sex' X1-X3"}}), "YVA X4\r\nIPF 'Sex' X1-X3"},
      // Both statistics, in index order; a named column as its reference.
      {Model({{"chkSave", "1"}, {"chkStats0", "1"}, {"cboStatInto0", "X5(Fit)"}, {"chkStats1", "1"},
              {"cboStatInto1", "X6"}}),
       "YVA X4\r\nIPF X1, X2;FVA X5;RES X6"},
      // A save box counts only while "Save" is ticked, and only with a column.
      {Model({{"chkSave", "0"}, {"chkStats0", "1"}, {"cboStatInto0", "X5"}}), "YVA X4\r\nIPF X1, X2"},
      {Model({{"chkSave", "1"}, {"chkStats0", "1"}, {"cboStatInto0", ""}, {"chkStats1", "1"}, {"cboStatInto1", "X6"}}),
       "YVA X4\r\nIPF X1, X2;RES X6"},
      // Typed text never alters the command.
      {Model({{"cboData", "X4:QUIt"}}), {},
       "The counts column cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Model({{"txtFactor", "X1;DROP X2"}}), {},
       "The factors cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Model({{"chkSave", "1"}, {"chkStats1", "1"}, {"cboStatInto1", "X6\nREMove X1"}}), {},
       "The column to save into cannot contain a line break"},
  };
  ExpectGolden(kLogLinearForm, kRows);
}

TEST(LogLinearCommand, TheWorksheetScrollsToTheSavedColumnsOnly) {
  const CommandOutcome saved =
      BuildFrom(kLogLinearForm, Model({{"chkSave", "1"}, {"chkStats1", "1"}, {"cboStatInto1", "X6"}}));
  ASSERT_TRUE(saved.scrollTo);
  EXPECT_EQ(saved.scrollTo->elements, "X6 ");
  EXPECT_EQ(saved.scrollTo->row, 1);
  EXPECT_FALSE(BuildFrom(kLogLinearForm, Model({{"chkSave", "0"}, {"chkStats1", "1"}, {"cboStatInto1", "X6"}})).scrollTo);
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
