// The one-proportion command from the dialogue's values over a worksheet: the worked examples
// and edge cases of each layout as golden rows, and the refusals.

#include <gtest/gtest.h>

#include <string>

#include "frontend/dialogues/statistics/regression/glm/tests/term_worksheet.h"
#include "frontend/dialogues/statistics/simplemodels/binomial1/tests/binomial_plot_expect.h"
#include "frontend/dialogues/statistics/simplemodels/binomial1/binomial1_form.h"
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

// X1 "Seeds", X2 and X3 variates; X4 "Site" a factor of three levels labelled "A", "B", "C".
worksheet::Worksheet Trial(int freeColumns = 7) {
  worksheet::Worksheet ws = TermWorksheet({Variate("Seeds"), Variate(), Variate(), Factor(3, "Site")}, freeColumns, 12);
  ws.labelColumns[0].labels = {"A", "B", "C"};
  ws.links.push_back({{worksheet::ElementKind::Column, 4}, {worksheet::ElementKind::LabelColumn, 1}});
  return ws;
}

// Layout 0-2 with the changes.
Changes Layout(int layout, Changes changes = {}) {
  static const char* const kLayouts[] = {"Single data column", "Data column and factor level", "Summary values"};
  changes.emplace("cboLayout", kLayouts[layout]);
  return changes;
}
// The success option i (0 values, 1 greater than, 2 less than) with its text.
Changes Success(int i, std::string text, Changes changes) {
  changes.emplace("optSuccess3", "0");
  changes.emplace("optSuccess" + std::to_string(i), "1");
  changes.emplace("txtSuccess" + std::to_string(i), std::move(text));
  return changes;
}
Changes SeedsAtSite(std::string level, Changes changes = {}) {
  changes.emplace("cboData", "X1(Seeds)");
  changes.emplace("cboFactor", "X4(Site)");
  changes.emplace("cboFactorValue", std::move(level));
  return Layout(1, std::move(changes));
}
Changes Counts(std::string n, std::string r, Changes changes = {}) {
  changes.emplace("txtSummary0", std::move(n));
  changes.emplace("txtSummary1", std::move(r));
  return Layout(2, std::move(changes));
}

class Binomial1CommandTest : public ::testing::Test {
 protected:
  TermWorksheetView view{Trial()};
};

TEST_F(Binomial1CommandTest, TheWorkedExamplesAndEdgeCasesOfEachLayout) {
  const GoldenRow kRows[] = {
      {Layout(0, {{"cboData", "X3"}, {"chkSigTest", "1"}}), "BINomial X3;test 0.5;EXAct\r\n"},
      {Success(0, " 1 ", SeedsAtSite("B", {{"cboConfidence", "90"}, {"chkMethod1", "1"}})),
       "BINomial 'Seeds';con 90;for 'Site' 2;SUCcess 1;NORmal;EXAct\r\n"},
      {Counts("40", "12", {{"cboConfidence", "99"}, {"chkSigTest", "1"}, {"txtValue", "0.25"}, {"chk2sided", "0"},
                           {"chkMethod0", "0"}, {"chkMethod2", "1"}}),
       "BINomial;stats 40 12;con 99;test 0.25;one;SIMple\r\n"},
      // The test only with a value; ";one" only with a test.
      {Layout(0, {{"cboData", "X3"}, {"cboConfidence", "95.0"}, {"chkSigTest", "1"}, {"txtValue", ""}}),
       "BINomial X3;EXAct\r\n"},
      {Layout(0, {{"cboData", "X3"}, {"cboConfidence", ""}, {"chk2sided", "0"}}), "BINomial X3;con ;EXAct\r\n"},
      // The methods in the order simple, normal, exact; "Exact" unticked leaves the others.
      {Layout(0, {{"cboData", "X2"}, {"chkMethod0", "0"}, {"chkMethod1", "1"}}), "BINomial X2;NORmal\r\n"},
      {Layout(0, {{"cboData", "X2"}, {"chkMethod1", "1"}, {"chkMethod2", "1"}}), "BINomial X2;SIMple;NORmal;EXAct\r\n"},
      {Success(1, "10", Layout(0, {{"cboData", "X2"}})), "BINomial X2;GREater 10;EXAct\r\n"},
      {Success(2, "3", Layout(0, {{"cboData", "X2"}})), "BINomial X2;LESS 3;EXAct\r\n"},
      // A factor left from the factor layout is not written in the single-column layout.
      {Layout(0, {{"cboData", "X1(Seeds)"}, {"cboFactor", "X4(Site)"}, {"cboFactorValue", "C"}}),
       "BINomial 'Seeds';EXAct\r\n"},
      // A success definition left in the frame that typed counts hide never reaches the command,
      // empty or not.
      {Success(2, "", Counts("40", "12")), "BINomial;stats 40 12;EXAct\r\n"},
      {Success(1, "10", Counts("40", "12")), "BINomial;stats 40 12;EXAct\r\n"},
      // The results column only while "Save" is ticked.
      {Layout(0, {{"cboData", "X3"}, {"chkSave", "1"}, {"cboInto", "X9"}}), "BINomial X3;EXAct;INTo X9\r\n"},
      {Layout(0, {{"cboData", "X3"}, {"cboInto", "X9"}}), "BINomial X3;EXAct\r\n"},
  };
  ExpectGolden(kBinomial1Form, kRows, *view);
}

TEST_F(Binomial1CommandTest, TheConfidenceLevelByTheNumberItStartsWithAsTyped) {
  ExpectGolden(kBinomial1Form,
               simple_testing::ConfidenceRows(Layout(0, {{"cboData", "X3"}}), "BINomial X3", ";EXAct\r\n"), *view);
  ExpectGolden(kBinomial1Form, simple_testing::ConfidenceRows(Counts("40", "12"), "BINomial;stats 40 12", ";EXAct\r\n"),
               *view);
}

TEST_F(Binomial1CommandTest, RefusesMissingEntriesUnknownLevelsAndTypedTextThatWouldAlterTheCommand) {
  const std::string kAdvice =
      "\r\n\r\nIf the whole column is to be analysed then choose the \"Single Data Column\" layout instead.";
  const std::string kSemicolon = " cannot contain \":\" or \";\" outside a name in apostrophes";
  const GoldenRow kRows[] = {
      {Layout(0), {}, "A data column must be specified"},
      {Layout(1, {{"cboFactor", "X4"}, {"cboFactorValue", "A"}}), {}, "A data column must be specified"},
      {Layout(1, {{"cboData", "X1"}}), {}, "With this layout a factor column must be specified" + kAdvice},
      {Layout(1, {{"cboData", "X1"}, {"cboFactor", "X4"}}), {}, "You must specify one level for the factor column" + kAdvice},
      {Counts("40", ""), {}, "The sample size and number of successes must be specified"},
      {Counts("", "12"), {}, "The sample size and number of successes must be specified"},
      {Success(0, "  ", Layout(0, {{"cboData", "X2"}})), {}, "You must give the value that specifies a success"},
      // A typed level that is none of the factor's is not sent as level 0.
      {SeedsAtSite("D"), {}, "\"D\" is not one of the levels of the factor 'Site'"},
      {Layout(0, {{"cboData", "X3;QUIt"}}), {}, "The data column" + kSemicolon},
      {Counts("40:QUIt", "12"), {}, "The sample size" + kSemicolon},
      {Counts("40", "12;one"), {}, "The number of successes" + kSemicolon},
      {Layout(0, {{"cboData", "X3"}, {"chkSigTest", "1"}, {"txtValue", "0.5;con 50"}}), {}, "The test value" + kSemicolon},
      {Layout(0, {{"cboData", "X3"}, {"cboConfidence", "90:QUIt"}}), {}, "The confidence level" + kSemicolon},
      {Success(0, "1;QUIt", Layout(0, {{"cboData", "X2"}})), {}, "The value of a success" + kSemicolon},
  };
  ExpectGolden(kBinomial1Form, kRows, *view);
}

// With "Plot" the line goes inside the plot's text, its results in the first free column; a
// worksheet without enough free columns gets the plot's refusal and nothing is sent.
TEST_F(Binomial1CommandTest, APlotSurroundsTheLineUnlessTooFewColumnsAreFree) {
  const Changes plot = Layout(0, {{"cboData", "X3"}, {"chkPlot", "1"}});
  const TermWorksheetView crowded{Trial(2)};
  binomial_tests::ExpectPlotAround(kBinomial1Form, plot, *view, "BINomial X3;EXAct;INTo X5", *crowded);
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
