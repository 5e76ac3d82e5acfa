// The Correlation dialogue's command from its values: the worked examples and the edge cases as
// golden rows, and the matrix order that three or more columns ask of the frame.

#include "frontend/dialogues/statistics/regression/correlation/correlation_command.h"

#include <gtest/gtest.h>

#include "frontend/dialogues/statistics/regression/correlation/correlation_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::statistics {
namespace {

using dialogues::testing::BuildFrom;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

constexpr std::string_view kTwoColumns = "You must select at least two data columns";

TEST(CorrelationCommand, WorkedExamplesAndEdgeCases) {
  const GoldenRow kRows[] = {
      {{{"txtData", "X1, X2"}}, "COR X1, X2"},
      {{{"txtData", "X1, X2"}, {"chkSave", "1"}, {"cboSave", "K1"}}, "COR X1, X2;INTo K1"},
      {{{"txtData", "X1, X2"}, {"chkCI", "1"}}, "@corr X1, X2"},
      {{{"txtData", "X1-X4"}}, "TERms X1-X4\r\nCOR X1-X4"},
      // Two names with a blank between count as two columns; a range as its members.
      {{{"txtData", "X1 X2"}}, "COR X1 X2"},
      {{{"txtData", "'Height' X2"}, {"chkCI", "1"}}, "@corr 'Height' X2"},
      {{{"txtData", "X1-X3"}}, "TERms X1-X3\r\nCOR X1-X3"},
      // The save into a constant is for two columns only, and only with a constant named.
      {{{"txtData", "X1, X2, X3"}, {"chkSave", "1"}, {"cboSave", "K1"}}, "TERms X1, X2, X3\r\nCOR X1, X2, X3"},
      {{{"txtData", "X1, X2"}, {"chkSave", "1"}, {"cboSave", ""}}, "COR X1, X2"},
      {{{"txtData", "X1, X2"}, {"chkSave", "0"}, {"cboSave", "K1"}}, "COR X1, X2"},
      {{{"txtData", "X1"}}, {}, std::string(kTwoColumns)},
      {{{"txtData", ""}}, {}, std::string(kTwoColumns)},
      // Typed text never alters the command.
      {{{"txtData", "X1, X2:QUIt"}}, {},
       "The data to be correlated cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"txtData", "X1, X2"}, {"chkSave", "1"}, {"cboSave", "K1\r\nQUIt"}}, {},
       "The constant to save the correlation into cannot contain a line break"},
      {{{"txtData", "X1, 'Height"}}, {}, "The data to be correlated has a name without its closing apostrophe"},
  };
  ExpectGolden(kCorrelationForm, kRows);
}

TEST(CorrelationCommand, ThreeOrMoreColumnsNeedTheMatrixOfTheirNumber) {
  EXPECT_EQ(BuildFrom(kCorrelationForm, {{"txtData", "X1-X4"}}).matrixOrder, 4);
  EXPECT_EQ(BuildFrom(kCorrelationForm, {{"txtData", "X1-X3, X7 'Weight'"}}).matrixOrder, 5);
  EXPECT_EQ(BuildFrom(kCorrelationForm, {{"txtData", "X1, X2"}}).matrixOrder, 0);
  EXPECT_EQ(BuildFrom(kCorrelationForm, {{"txtData", "X1, X2"}, {"chkCI", "1"}}).matrixOrder, 0);
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
