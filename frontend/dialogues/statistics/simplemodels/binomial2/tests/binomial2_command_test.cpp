// The two-proportions command from the dialogue's values over a worksheet: the worked examples
// and edge cases of each layout as golden rows, and the refusals.

#include <gtest/gtest.h>

#include <string>

#include "frontend/dialogues/statistics/regression/glm/tests/term_worksheet.h"
#include "frontend/dialogues/statistics/simplemodels/binomial1/tests/binomial_plot_expect.h"
#include "frontend/dialogues/statistics/simplemodels/binomial2/binomial2_form.h"
#include "frontend/dialogues/statistics/simplemodels/common/tests/confidence_rows.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::statistics {
namespace {

using glm::testing::Factor;
using glm::testing::TermWorksheet;
using glm::testing::TermWorksheetView;
using glm::testing::Variate;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

// X1 "Before", X2 "After", X3 and X4 variates; X5 "Group" a factor of three levels labelled
// "A", "B", "C".
worksheet::Worksheet Binomial2Trial(int freeColumns = 7) {
  worksheet::Worksheet ws =
      TermWorksheet({Variate("Before"), Variate("After"), Variate(), Variate(), Factor(3, "Group")}, freeColumns, 12);
  ws.labelColumns[0].labels = {"A", "B", "C"};
  ws.links.push_back({{worksheet::ElementKind::Column, 5}, {worksheet::ElementKind::LabelColumn, 1}});
  return ws;
}

Changes Columns(std::string first, std::string second, Changes changes = {}) {
  changes.emplace("cboLayout", "Two data columns");
  changes.emplace("cboData", std::move(first));
  changes.emplace("cboData2", std::move(second));
  return changes;
}
// X3 between the levels of Group (none given: by Group), at 90 %, success greater than 10.
Changes X3ByGroup(std::string first, std::string second, Changes changes = {}) {
  changes.emplace("cboLayout", "Data column and two factor levels");
  changes.emplace("cboData", "X3");
  changes.emplace("cboFactor", "X5(Group)");
  changes.emplace("cboFactorValue", std::move(first));
  changes.emplace("cboFactorValue2", std::move(second));
  changes.emplace("cboConfidence", "90");
  changes.emplace("optSuccess3", "0");
  changes.emplace("optSuccess1", "1");
  changes.emplace("txtSuccess1", "10");
  return changes;
}
Changes Counts(std::string n1, std::string r1, std::string n2, std::string r2, Changes changes = {}) {
  changes.emplace("cboLayout", "Summary values");
  changes.emplace("txtSummary0", std::move(n1));
  changes.emplace("txtSummary1", std::move(r1));
  changes.emplace("txtSummary20", std::move(n2));
  changes.emplace("txtSummary21", std::move(r2));
  return changes;
}
const Changes kPairedChangesExact = {{"chkPaired0", "1"}, {"chkPaired1", "1"}, {"chkMethod0", "1"}};

class Binomial2CommandTest : public ::testing::Test {
 protected:
  TermWorksheetView view{Binomial2Trial()};
};

TEST_F(Binomial2CommandTest, TheWorkedExamplesAndEdgeCasesOfEachLayout) {
  const GoldenRow kRows[] = {
      {Columns("X1(Before)", "X2(After)", kPairedChangesExact), "BINomial 'Before' 'After';paired ;changes;exact\r\n"},
      {X3ByGroup("", ""), "BINomial X3 ;con 90;by 'Group';GREater 10\r\n"},
      {X3ByGroup("A", "C"), "BINomial X3 ;con 90;for 'Group' 1 3;GREater 10\r\n"},
      {Counts("50", "20", "60", "15", {{"cboConfidence", "99"}, {"chkSigTest", "1"}, {"chk2sided", "0"}}),
       "BINomial;stats 50 20;stats 60 15;con 99;test 0;one\r\n"},
      // The second column left from the two-column layout stays out of the factor layout.
      {X3ByGroup("", "", {{"cboData2", "X4"}}), "BINomial X3 ;con 90;by 'Group';GREater 10\r\n"},
      // Without "Paired" neither ";changes" nor ";exact", whatever their boxes hold; "Paired"
      // only with two columns; "Normal approximation" writes nothing.
      {Columns("X3", "X4", {{"chkPaired1", "1"}, {"chkMethod0", "1"}, {"chkMethod1", "1"}}), "BINomial X3 X4\r\n"},
      {Columns("X3", "X4", {{"chkPaired0", "1"}}), "BINomial X3 X4;paired \r\n"},
      {X3ByGroup("B", "B", kPairedChangesExact), "BINomial X3 ;con 90;for 'Group' 2 2;GREater 10\r\n"},
      // A success value goes as typed, its blanks kept.
      {Columns("X3", "X4", {{"optSuccess3", "0"}, {"optSuccess0", "1"}, {"txtSuccess0", " 1 "}}),
       "BINomial X3 X4;SUCcess  1 \r\n"},
      // A success definition left in the frame that typed counts hide never reaches the command,
      // empty or not.
      {Counts("50", "20", "60", "15", {{"optSuccess3", "0"}, {"optSuccess2", "1"}}), "BINomial;stats 50 20;stats 60 15\r\n"},
      {Counts("50", "20", "60", "15", {{"optSuccess3", "0"}, {"optSuccess1", "1"}, {"txtSuccess1", "10"}}),
       "BINomial;stats 50 20;stats 60 15\r\n"},
      // The test only with a value; the results column only while "Save" is ticked.
      {Columns("X3", "X4", {{"chkSigTest", "1"}, {"txtValue", ""}, {"chk2sided", "0"}}), "BINomial X3 X4\r\n"},
      {Columns("X3", "X4", {{"chkSave", "1"}, {"cboInto", "X9"}}), "BINomial X3 X4;INTo X9\r\n"},
      {Columns("X3", "X4", {{"cboInto", "X9"}}), "BINomial X3 X4\r\n"},
  };
  ExpectGolden(kBinomial2Form, kRows, *view);
}

TEST_F(Binomial2CommandTest, TheConfidenceLevelByTheNumberItStartsWithAsTyped) {
  ExpectGolden(kBinomial2Form, simple_testing::ConfidenceRows(Columns("X3", "X4"), "BINomial X3 X4", "\r\n"), *view);
  ExpectGolden(
      kBinomial2Form,
      simple_testing::ConfidenceRows(Counts("50", "20", "60", "15"), "BINomial;stats 50 20;stats 60 15", "\r\n"),
      *view);
}

TEST_F(Binomial2CommandTest, RefusesMissingEntriesUnknownLevelsAndTypedTextThatWouldAlterTheCommand) {
  const std::string kTwoColumns = "Two data columns must be specified";
  const std::string kBothLevels =
      "If you specify one level for the factor, then you must specify both\r\n\r\n"
      "If the factor has just 2 levels then you do not need to specify them.";
  const std::string kCounts = "The sample sizes and number of successes must be specified";
  const std::string kSemicolon = " cannot contain \":\" or \";\" outside a name in apostrophes";
  const GoldenRow kRows[] = {
      {Columns("X3", ""), {}, kTwoColumns},
      {Columns("", "X4"), {}, kTwoColumns},
      {X3ByGroup("", "", {{"cboData", ""}}), {}, "A data column must be specified"},
      {X3ByGroup("", "", {{"cboFactor", ""}}), {}, "With this layout a factor column must be specified"},
      {X3ByGroup("", "C"), {}, kBothLevels},
      {X3ByGroup("A", ""), {}, kBothLevels},
      {Counts("50", "20", "60", ""), {}, kCounts},
      {Counts("", "20", "60", "15"), {}, kCounts},
      {Columns("X3", "X4", {{"optSuccess3", "0"}, {"optSuccess2", "1"}, {"txtSuccess2", "   "}}), {},
       "You must give the value that specifies a success"},
      // A typed level that is none of the factor's is not sent as level 0.
      {X3ByGroup("A", "D"), {}, "\"D\" is not one of the levels of the factor 'Group'"},
      {Columns("X3", "X4;paired"), {}, "The second data column" + kSemicolon},
      {X3ByGroup("", "", {{"cboData", "X3:QUIt"}}), {}, "The data column" + kSemicolon},
      {Counts("50", "20", "60;x", "15"), {}, "A sample size" + kSemicolon},
      {Counts("50", "20:x", "60", "15"), {}, "A number of successes" + kSemicolon},
      {Columns("X3", "X4", {{"optSuccess3", "0"}, {"optSuccess0", "1"}, {"txtSuccess0", "1;QUIt"}}), {},
       "The value of a success" + kSemicolon},
      {Columns("X3", "X4", {{"chkSigTest", "1"}, {"txtValue", "0;one"}}), {}, "The test value" + kSemicolon},
  };
  ExpectGolden(kBinomial2Form, kRows, *view);
}

// With "Plot" the line goes inside the plot's text, its results in the first free column; a
// worksheet without enough free columns gets the plot's refusal and nothing is sent.
TEST_F(Binomial2CommandTest, APlotSurroundsTheLineUnlessTooFewColumnsAreFree) {
  const Changes plot = Columns("X3", "X4", {{"chkPaired0", "1"}, {"chkPlot", "1"}});
  const TermWorksheetView crowded{Binomial2Trial(2)};
  binomial_tests::ExpectPlotAround(kBinomial2Form, plot, *view, "BINomial X3 X4;paired ;INTo X6", *crowded);
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
