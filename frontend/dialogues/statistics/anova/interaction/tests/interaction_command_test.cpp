// The Interactions commands: the line order of two, three and four factors as one pure
// function, and the form's values to the exact command text (golden rows, C, "," and Turkish
// locales) with its refusals.

#include "frontend/dialogues/statistics/anova/interaction/interaction_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/statistics/anova/interaction/interaction_form.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/worksheet/elements/element_references.h"

namespace tolvar::dialogues::statistics {
namespace {

using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

// X1 to X4 factors of 10 values, X5 a factor of 12.
class InteractionCommandTest : public ::testing::Test {
 protected:
  // Four factors of equal length give the accepted rows their columns, while the 12 values of X5
  // are there for the refusal: pairing it with X1 must fail on length.
  void SetUp() override {
    files.Open(view, dialogues::testing::WorksheetWithColumns({{"", 10, 0, worksheet::kFactor},
                                                    {"Dose", 10, 0, worksheet::kFactor},
                                                    {"", 10, 0, worksheet::kFactor},
                                                    {"", 10, 0, worksheet::kFactor},
                                                    {"", 12, 0, worksheet::kFactor}}));
  }
  // GoogleTest builds a new fixture for each test, so SetUp opens this worksheet afresh and no
  // test sees columns another one changed.
  dialogues::testing::WorksheetFileView view;
  dialogues::testing::WorksheetFiles files;
};

// Turns a row of form values into one that combines two factors. The two options are alternatives,
// so they are set as a pair; rows not passed through here set neither and expect lines without
// ";FAC".
Changes Combine(Changes changes) {
  changes.emplace("optInteraction", "0");
  changes.emplace("optCombine", "1");
  return changes;
}

// Result columns are numbered by size of combination, but the lines run in order of dependency.
// With four factors the six pairs take X10 to X15, the four triples X16 to X19 and the last one
// X20. X16 is made from X10 and X3, and X20 from X16 and X4, so a line that makes a column must
// come before the line that reads it.
TEST(InteractionLines, EachTripleFollowsItsFirstPairAndTheFourFactorOneItsTriple) {
  const std::vector<std::string> factors = ElementNames("X1-X4");
  // Eleven results are passed for every count; two factors use the first one and three factors the
  // first four, so surplus names must not change the lines.
  const std::vector<std::string> results = ElementNames("X10-X20");
  const std::pair<int, std::string> cases[] = {
      {2, "INT X1 X2 X10"},
      {3, "INT X1 X2 X10\r\nINT X10 X3 X13\r\nINT X1 X3 X11\r\nINT X2 X3 X12"},
      {4,
       "INT X1 X2 X10\r\nINT X10 X3 X16\r\nINT X16 X4 X20\r\nINT X10 X4 X17\r\nINT X1 X3 X11\r\nINT X11 X4 X18\r\n"
       "INT X1 X4 X12\r\nINT X2 X3 X13\r\nINT X13 X4 X19\r\nINT X2 X4 X14\r\nINT X3 X4 X15"},
  };
  for (const auto& [count, lines] : cases)
    EXPECT_EQ(InteractionLines(std::span(factors).first(count), results), lines) << count;
}

// Two to four factors need one column for every combination of two or more of them, which is 2^n -
// n - 1: 4 - 2 - 1 = 1, 8 - 3 - 1 = 4 and 16 - 4 - 1 = 11. Counts outside that range give 0, as
// five does here instead of 26.
TEST(InteractionLines, ResultCounts) {
  const std::pair<int, int> counts[] = {{0, 0}, {1, 0}, {2, 1}, {3, 4}, {4, 11}, {5, 0}};
  for (const auto& [factors, results] : counts) EXPECT_EQ(InteractionResultCount(factors, false), results) << factors;
  // With true as second argument the two factors are combined into one new factor, which takes a
  // single column.
  EXPECT_EQ(InteractionResultCount(2, true), 1);
  EXPECT_EQ(InteractionResultCount(5, true), 0);
}

TEST_F(InteractionCommandTest, WorkedExamplesAndEdgeCases) {
  // A row holds the form's values and the expected text; a refusal has empty text and then its
  // message. Result columns are taken by position, not by number: for "X20, X10-X12" the first
  // pair goes to X20 and the triple to the fourth name, X12. A factor named twice counts twice, so
  // "X1-X4, X1" is five factors, and "X10-X19" is one column short of eleven.
  const GoldenRow kRows[] = {
      {{{"txtFactor", "X1, X2"}, {"txtInto", "X10"}}, "INT X1 X2 X10"},
      {{{"txtFactor", "X1-X3"}, {"txtInto", "X10-X13"}},
       "INT X1 X2 X10\r\nINT X10 X3 X13\r\nINT X1 X3 X11\r\nINT X2 X3 X12"},
      {{{"txtFactor", "X1-X4"}, {"txtInto", "X10-X20"}},
       "INT X1 X2 X10\r\nINT X10 X3 X16\r\nINT X16 X4 X20\r\nINT X10 X4 X17\r\nINT X1 X3 X11\r\nINT X11 X4 X18\r\n"
       "INT X1 X4 X12\r\nINT X2 X3 X13\r\nINT X13 X4 X19\r\nINT X2 X4 X14\r\nINT X3 X4 X15"},
      // Named factors and result lists in any notation; extra result columns are not used.
      {{{"txtFactor", "'Dose', X3"}, {"txtInto", "X10 X12 X14"}}, "INT 'Dose' X3 X10"},
      {{{"txtFactor", "X4 X1 X2"}, {"txtInto", "X20, X10-X12"}},
       "INT X4 X1 X20\r\nINT X20 X2 X12\r\nINT X4 X2 X10\r\nINT X1 X2 X11"},
      // Combined into a new factor: the label column, then only the combinations present.
      {Combine(
           {{"txtFactor", "X1, X2"}, {"txtInto", "X10"}, {"chkLabel", "1"}, {"cboLabel", "L2"}, {"chkPresent", "1"}}),
       "INT X1 X2 X10;FAC L2;PRE"},
      {Combine({{"txtFactor", "X1, X2"}, {"txtInto", "X10"}}), "INT X1 X2 X10;FAC"},
      {Combine({{"txtFactor", "X1, X2"}, {"txtInto", "X10"}, {"chkLabel", "1"}, {"cboLabel", " L2 "}}),
       "INT X1 X2 X10;FAC L2"},
      // No label column (blank, or "with label" unticked): ";PRE" does not go either.
      {Combine(
           {{"txtFactor", "X1, X2"}, {"txtInto", "X10"}, {"chkLabel", "1"}, {"cboLabel", "  "}, {"chkPresent", "1"}}),
       "INT X1 X2 X10;FAC"},
      {Combine(
           {{"txtFactor", "X1, X2"}, {"txtInto", "X10"}, {"chkLabel", "0"}, {"cboLabel", "L2"}, {"chkPresent", "1"}}),
       "INT X1 X2 X10;FAC"},
      // Refusals.
      {{{"txtFactor", "X1, X5"}, {"txtInto", "X10"}}, "", "The selected factors must have the same length"},
      {{{"txtFactor", "X1-X4, X1"}, {"txtInto", "X10-X30"}}, "", "No more than four factors may be specified"},
      {{{"txtFactor", "X1-X3"}, {"txtInto", "X10, X11"}}, "", "4 Columns must be specified to hold the results"},
      {{{"txtFactor", "X1-X4"}, {"txtInto", "X10-X19"}}, "", "11 Columns must be specified to hold the results"},
      {{{"txtFactor", "X1, X2"}, {"txtInto", ""}}, "", "1 Columns must be specified to hold the results"},
      {{{"txtFactor", "X1, X2;FAC L1"}, {"txtInto", "X10"}},
       "",
       "The factors cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"txtFactor", "X1, X2"}, {"txtInto", "X10\r\nQUIt"}},
       "",
       "The columns for the results cannot contain a line break"},
      {Combine({{"txtFactor", "X1, X2"}, {"txtInto", "X10"}, {"chkLabel", "1"}, {"cboLabel", "L2:QUIt"}}), "",
       "The label column cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  // The rows run through the form, not through InteractionLines, so list notation, trimming and
  // refusals are tested along with the line order.
  ExpectGolden(kInteractionForm, kRows, view);
}

TEST_F(InteractionCommandTest, FactorsOfDifferentLengthsAreEmptiedAndTheResultsScrolledTo) {
  // The message alone is checked in the golden rows; here the refusal must also name the factor
  // box and ask for it to be emptied.
  const CommandOutcome refused = BuildFrom(kInteractionForm, {{"txtFactor", "X1 X5"}, {"txtInto", "X10"}}, view);
  EXPECT_EQ(refused.focus, "txtFactor");
  EXPECT_TRUE(refused.clearFocus);
  const CommandOutcome sent = BuildFrom(kInteractionForm, {{"txtFactor", "X1-X3"}, {"txtInto", "X12-X15"}}, view);
  // ASSERT stops the test here if there is no scroll target, since the next line dereferences it.
  ASSERT_TRUE(sent.scrollTo);
  EXPECT_EQ(sent.scrollTo->elements, "X12-X15");
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
