// The moving averages dialogue's command from its values: the worked example line for line, the
// options and the weights as golden rows, the graph's colours from the settings, and refusals of
// typed text that would alter the command.

#include "frontend/dialogues/statistics/descriptive/moving_average/moving_average_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "frontend/dialogues/statistics/descriptive/moving_average/moving_average_form.h"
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

// X1 into X5, with the changes.
Changes Average(Changes changes) {
  changes.emplace("cboData", "X1");
  changes.emplace("cboInto", "X5");
  return changes;
}

// The graph lines after the analysis, for data D, average I, n values and the colours.
std::string Graph(const std::string& d, const std::string& i, int n, int symbols, int line) {
  return "\r\nENTer '\\Number';DATa (1]" + std::to_string(n) + ")\r\nSYMbol " + d + " 1 2 " + std::to_string(symbols) +
         "\r\nLINe " + i + " 1 1 " + std::to_string(line) + "\r\nPLOt " + d + " " + i +
         " '\\Number';TITle \"Moving average and original data\"\r\nREM '\\Number'";
}

// X1 "Sales" with 120 values, X2 with 7; X3 to X12 empty.
class MovingAverageCommandTest : public ::testing::Test {
 protected:
  static worksheet::Worksheet Series() {
    worksheet::Worksheet ws = TermWorksheet({Variate("Sales"), Variate()}, 10, 120);
    ws.columns[1].values.resize(7);
    return ws;
  }
  TermWorksheetView view{Series()};
};

TEST_F(MovingAverageCommandTest, TheWorkedExampleLineForLine) {
  const GoldenRow kRows[] = {
      {Average({{"cboWeights0", "0.25 0.5 0.25"}, {"txtLag", "1"}, {"chkSave", "1"}, {"cboResiduals", "X6"},
                {"chkDisplay", "1"}, {"chkPlot", "1"}}),
       "MOV X1 X5;weights 0.25 0.5 0.25;lag 1;res X6\r\n"
       "dis X1 X5\r\n"
       "ENTer '\\Number';DATa (1]120)\r\n"
       "SYMbol X1 1 2 9\r\n"
       "LINe X5 1 1 1\r\n"
       "PLOt X1 X5 '\\Number';TITle \"Moving average and original data\"\r\n"
       "REM '\\Number'"},
  };
  ExpectGolden(kMovingAverageForm, kRows, *view);
}

TEST_F(MovingAverageCommandTest, OptionsWeightsAndColumns) {
  const GoldenRow kRows[] = {
      // The design values: the first standard set.
      {Average({}), "MOV X1 X5;weights 0.333 0.334 0.333"},
      {Average({{"chkCircular", "1"}, {"txtLag", "2"}}), "MOV X1 X5;weights 0.333 0.334 0.333;cir;lag 2"},
      // "Column" sends the weights column, even while "Values" holds a set; a named one by its name.
      {Average({{"OptWeights0", "0"}, {"OptWeights1", "1"}, {"cboWeights1", "X2"}}), "MOV X1 X5;weights X2"},
      {Average({{"OptWeights0", "0"}, {"OptWeights1", "1"}, {"cboWeights1", "X3(w)"}}), "MOV X1 X5;weights 'w'"},
      // Save residuals with its box emptied, or unticked: no ";res".
      {Average({{"chkSave", "1"}, {"cboResiduals", ""}}), "MOV X1 X5;weights 0.333 0.334 0.333"},
      {Average({{"chkSave", "0"}, {"cboResiduals", "X6"}}), "MOV X1 X5;weights 0.333 0.334 0.333"},
      // Named columns go by their names, in the display and graph lines too; n is X1's length.
      {{{"cboData", "X1(Sales)"}, {"cboInto", "X5(avg)"}, {"chkDisplay", "1"}, {"chkPlot", "1"}},
       "MOV 'Sales' 'avg';weights 0.333 0.334 0.333\r\ndis 'Sales' 'avg'" + Graph("'Sales'", "'avg'", 120, 9, 1)},
      {Average({{"cboData", "X2"}, {"cboWeights0", "0.05 0.1 0.2 0.3 0.2 0.1 0.05"}, {"chkPlot", "1"}}),
       "MOV X2 X5;weights 0.05 0.1 0.2 0.3 0.2 0.1 0.05" + Graph("X2", "X5", 7, 9, 1)},
  };
  ExpectGolden(kMovingAverageForm, kRows, *view);
}

TEST_F(MovingAverageCommandTest, TheGraphTakesItsColoursFromTheSettings) {
  ProgramFacts facts;
  facts.graphTableSettings = {3, 1, 12, 7, 4, 0, 15};
  const CommandOutcome outcome = BuildFrom(kMovingAverageForm, Average({{"chkPlot", "1"}}), *view, facts);
  EXPECT_EQ(outcome.text, "MOV X1 X5;weights 0.333 0.334 0.333" + Graph("X1", "X5", 120, 4, 12));
  EXPECT_EQ(MovingAverageGraphLines({.data = "'a'", .average = "X9", .length = 3, .symbolColour = 2, .lineColour = 5}),
            Graph("'a'", "X9", 3, 2, 5));
}

TEST_F(MovingAverageCommandTest, TheWorksheetScrollsToTheSavedColumns) {
  const CommandOutcome both = BuildFrom(kMovingAverageForm, Average({{"chkSave", "1"}, {"cboResiduals", "X4(r)"}}));
  ASSERT_TRUE(both.scrollTo);
  EXPECT_EQ(both.scrollTo->elements, "X5 X4");
  const CommandOutcome one = BuildFrom(kMovingAverageForm, Average({{"chkSave", "0"}, {"cboResiduals", "X4"}}));
  ASSERT_TRUE(one.scrollTo);
  EXPECT_EQ(one.scrollTo->elements, "X5");
}

TEST_F(MovingAverageCommandTest, TypedTextThatWouldAlterTheCommandIsRefused) {
  const GoldenRow kRows[] = {
      {Average({{"cboData", "X1;cir"}}), {}, "The data to be averaged cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Average({{"cboInto", "X5:QUIt"}}), {}, "The column to save into cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Average({{"cboWeights0", "0.5 0.5\r\nREM X1"}}), {}, "The weights cannot contain a line break"},
      {Average({{"txtLag", "1;cir"}}), {}, "The lag cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Average({{"chkSave", "1"}, {"cboResiduals", "X6;cir"}}), {},
       "The column for the residuals cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Average({{"OptWeights0", "0"}, {"OptWeights1", "1"}, {"cboWeights1", "X2:QUIt"}}), {},
       "The weights cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  ExpectGolden(kMovingAverageForm, kRows, *view);
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
