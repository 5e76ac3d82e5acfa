// Polynomial terms: the form's values and the worksheet in, the exact command text out, under
// the C locale and under locales with "," as the decimal separator; the order's limit and the
// columns proposed for an order.

#include <gtest/gtest.h>

#include "frontend/dialogues/statistics/regression/polynomial/polynomial_command.h"
#include "frontend/dialogues/statistics/regression/polynomial/polynomial_form.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/statistics/regression/polynomial/tests/polynomial_worksheet.h"

namespace tolvar::dialogues::statistics {
namespace {

using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

class PolynomialCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { files.Open(view, testing::PolynomialWorksheet()); }
  dialogues::testing::WorksheetFileView view;
  dialogues::testing::WorksheetFiles files;
};

Changes Type(int type, Changes changes) {
  for (int i = 0; i < 3; ++i) changes.emplace(ui::ControlKey("optType", i), i == type ? "1" : "0");
  return changes;
}

TEST_F(PolynomialCommandTest, GoldenCommands) {
  const GoldenRow cases[] = {
      // The worked examples.
      {Type(0, {{"cboData", "X1"}, {"txtOrder", "3"}, {"txtInto", "X5-X7"}}), "X5 = X1\r\nX6 = X5*X5\r\nX7 = X5*X6"},
      {Type(1, {{"cboData", "X1"}, {"txtOrder", "3"}, {"txtInto", "X5-X7"}}),
       "X5 = X1- mean(X1)\r\nX6 = X5*X5\r\nX7 = X5*X6"},
      {Type(0, {{"cboData", "X3(dose)"}, {"txtOrder", "1"}, {"txtInto", "X5"}}), "X5 = 'dose'"},
      {Type(2, {{"cboData", "X1"}, {"txtOrder", "3"}, {"txtInto", "X5-X7"}}), "ORTho X1;INTo X5-X7"},
      {Type(2, {{"cboData", "X2"}, {"txtOrder", "3"}, {"txtInto", "X5-X7"}, {"cboValues", "X9"}, {"chkWeights", "1"},
                {"cboWeights", "X10"}}),
       "ORTho X2;INTo X5-X7;VALues X9;WEIghts X10"},
      // A single column gives one line; a centred named column is named twice.
      {Type(1, {{"cboData", "X3(dose)"}, {"txtOrder", "1"}, {"txtInto", "X8"}}), "X8 = 'dose'- mean('dose')"},
      // Values count only for a factor; weights only while ticked and not blank.
      {Type(2, {{"cboData", "X1"}, {"txtOrder", "2"}, {"txtInto", "X5, X6"}, {"cboValues", "X9"}}),
       "ORTho X1;INTo X5, X6"},
      {Type(2, {{"cboData", "X2"}, {"txtOrder", "2"}, {"txtInto", "X5, X6"}, {"chkWeights", "1"}, {"cboWeights", "  "}}),
       "ORTho X2;INTo X5, X6"},
      {Type(2, {{"cboData", "X2"}, {"txtOrder", "2"}, {"txtInto", "X5, X6"}, {"chkWeights", "0"}, {"cboWeights", "X10"}}),
       "ORTho X2;INTo X5, X6"},
      {Type(2, {{"cboData", "X2"}, {"txtOrder", "2"}, {"txtInto", "X5, X6"}, {"cboValues", "X9(levels)"}}),
       "ORTho X2;INTo X5, X6;VALues 'levels'"},
      // The simple and centred terms never take the orthogonal boxes.
      {Type(0, {{"cboData", "X2"}, {"txtOrder", "2"}, {"txtInto", "X5-X6"}, {"cboValues", "X9"}, {"chkWeights", "1"},
                {"cboWeights", "X10"}}),
       "X5 = X2\r\nX6 = X5*X5"},
      // The order read with "," or ".": more columns typed than the order asks for all take terms.
      {Type(0, {{"cboData", "X1"}, {"txtOrder", "2,0"}, {"txtInto", "X5-X6"}}), "X5 = X1\r\nX6 = X5*X5"},
      {Type(0, {{"cboData", "X1"}, {"txtOrder", "2"}, {"txtInto", "X5 X6 X8"}}), "X5 = X1\r\nX6 = X5*X5\r\nX8 = X5*X6"},
      // Refusals: never a line that assigns to no column.
      {Type(0, {{"cboData", "X1"}, {"txtOrder", "0"}, {"txtInto", ""}}), "", "The order must be a whole number of at least 1"},
      // Only a whole order has a meaning: a fraction is refused, never rounded.
      {Type(0, {{"cboData", "X1"}, {"txtOrder", "2.6"}, {"txtInto", "X5-X7"}}), "", "The order must be a whole number"},
      {Type(0, {{"cboData", "X1"}, {"txtOrder", "1,5"}, {"txtInto", "X5-X6"}}), "", "The order must be a whole number"},
      {Type(0, {{"cboData", "X1"}, {"txtOrder", ""}, {"txtInto", ""}}), "", "The order must be a whole number of at least 1"},
      {Type(2, {{"cboData", "X1"}, {"txtOrder", "-2"}, {"txtInto", "X5"}}), "", "The order must be a whole number of at least 1"},
      {Type(0, {{"cboData", "X1"}, {"txtOrder", "5"}, {"txtInto", ""}}), "",
       "Insufficient free columns in worksheet. 5 free columns are required. Please delete columns or resize worksheet "
       "and try again"},
      {Type(2, {{"cboData", "X1"}, {"txtOrder", "3"}, {"txtInto", "X5"}}), "", "The order is 3: give 3 columns for the terms"},
      {Type(0, {{"cboData", ""}, {"txtOrder", "2"}, {"txtInto", "X5-X6"}}), "", "You must specify the column for the polynomial terms"},
  };
  ExpectGolden(kPolynomialForm, cases, view);
}

TEST_F(PolynomialCommandTest, TypedTextThatWouldAlterTheCommandIsRefused) {
  const std::pair<Changes, std::string> cases[] = {
      {Type(0, {{"cboData", "X1:QUIt"}, {"txtInto", "X5"}, {"txtOrder", "1"}}),
       "The column cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Type(0, {{"cboData", "X1"}, {"txtInto", "X5\r\nREMove X1"}, {"txtOrder", "1"}}),
       "The columns for the terms cannot contain a line break"},
      {Type(2, {{"cboData", "X2"}, {"txtInto", "X5"}, {"txtOrder", "1"}, {"cboValues", "X9;WEI X1"}}),
       "The values cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Type(2, {{"cboData", "X2"}, {"txtInto", "X5"}, {"txtOrder", "1"}, {"chkWeights", "1"}, {"cboWeights", "'w"}}),
       "The weights has a name without its closing apostrophe"},
  };
  for (const auto& [changes, message] : cases) {
    const CommandOutcome outcome = BuildFrom(kPolynomialForm, changes, view);
    EXPECT_EQ(outcome.refusal, message);
    EXPECT_EQ(outcome.text, "");
  }
}

TEST_F(PolynomialCommandTest, TheOrderStepsUpToWhatTheColumnAllows) {
  const std::pair<std::string, std::int32_t> cases[] = {
      {"X12", 4},     // a factor of five levels
      {"X2", 3},      // four levels, whatever its length
      {"X11", 3},     // a variate of length 4
      {"X1", 6},      // of length 10
      {"X3(dose)", 6},
      {"X5", 6},      // an empty column
      {"", 6},
  };
  for (const auto& [column, largest] : cases) EXPECT_EQ(LargestPolynomialOrder(view, column), largest) << column;
}

TEST_F(PolynomialCommandTest, AnOrderProposesThatManyFreeColumnsOrNone) {
  EXPECT_EQ(ProposedTermColumns(view, "3"), "X5-X7");  // X4 is locked
  EXPECT_EQ(ProposedTermColumns(view, "4"), "X5-X8");
  EXPECT_EQ(ProposedTermColumns(view, "1,4"), "X5");
  EXPECT_EQ(ProposedTermColumns(view, "2.5"), "X5, X6");  // halves to the even order
  EXPECT_EQ(ProposedTermColumns(view, "5"), "");          // only four are free
  EXPECT_EQ(ProposedTermColumns(view, "0"), "");
  EXPECT_EQ(ProposedTermColumns(view, "two"), "");
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
