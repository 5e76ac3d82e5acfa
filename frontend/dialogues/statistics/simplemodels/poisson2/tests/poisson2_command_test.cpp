// The two-sample Poisson dialogue's command from its values over a worksheet: the worked
// examples and edge cases of each layout as golden rows, and the refusals.

#include <gtest/gtest.h>

#include <string>

#include "frontend/dialogues/statistics/regression/glm/tests/term_worksheet.h"
#include "frontend/dialogues/statistics/simplemodels/common/tests/confidence_rows.h"
#include "frontend/dialogues/statistics/simplemodels/poisson2/poisson2_form.h"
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

// X1 "Counts", X2 and X3 variates; X4 "Group" a factor of three levels; X5 one of three labelled
// "low", "mid", "high".
worksheet::Worksheet Poisson2Trial() {
  worksheet::Worksheet ws =
      TermWorksheet({Variate("Counts"), Variate(), Variate(), Factor(3, "Group"), Factor(3)}, 2, 12);
  // Vector positions count from 0 but the element numbers in a link count from 1, so
  // labelColumns[0] is the LabelColumn 1 that the next line ties to column 5. X5's levels 1, 2 and
  // 3 thereby read "low", "mid" and "high", while the levels of X4 are chosen as plain numbers.
  ws.labelColumns[0].labels = {"low", "mid", "high"};
  ws.links.push_back({{worksheet::ElementKind::Column, 5}, {worksheet::ElementKind::LabelColumn, 1}});
  return ws;
}
// Room for the plot's working columns: X5 to X14 empty.
worksheet::Worksheet Poisson2Roomy() { return TermWorksheet({Variate("Counts"), Variate(), Variate(), Factor(3, "Group")}, 10, 12); }
// Two columns of 5 and 4 values that fit stacked in one column of 12, and room for the plot.
worksheet::Worksheet Stackable() {
  // The lengths decide whether the plot can be drawn: 5 + 4 = 9 values fit stacked in a column of
  // 12, whereas two columns left at their full 12 would need 24 and be refused.
  worksheet::Worksheet ws = TermWorksheet({Variate("Counts"), Variate()}, 10, 12);
  ws.columns[0].values.resize(5);
  ws.columns[1].values.resize(4);
  return ws;
}

// Layout 0-2 with the changes.
Changes Poisson2In(int layout, Changes changes) {
  // The order must match the layout numbers, and the index is not checked: pass 0, 1 or 2.
  static const char* const kLayouts[] = {"Two data columns", "Data column and two factor levels", "Summary values"};
  // emplace leaves a key that is already there alone, here and in the helpers below, so a test's
  // own entry wins over the helper's default. TwoColumns({{"cboData2", ""}}) keeps the second
  // column empty instead of getting X2, which is how the refusal rows blank one box.
  changes.emplace("cboLayout", kLayouts[layout]);
  return changes;
}
// Layout 0 with X1 and X2.
Changes TwoColumns(Changes changes = {}) {
  changes.emplace("cboData", "X1");
  changes.emplace("cboData2", "X2");
  return Poisson2In(0, std::move(changes));
}
// Layout 1 with X1 "Counts", the factor X4 "Group" and the two levels.
Changes AtLevels(std::string first, std::string second, Changes changes = {}) {
  // The boxes take a named column as the list shows it, X1(Counts), while the expected command
  // names it 'Counts'. A test can still put another column in either box through its changes, as
  // the rows with X5 do.
  changes.emplace("cboData", "X1(Counts)");
  changes.emplace("cboFactor", "X4(Group)");
  changes.emplace("cboFactorValue", std::move(first));
  changes.emplace("cboFactorValue2", std::move(second));
  return Poisson2In(1, std::move(changes));
}
Changes Summaries(Changes changes = {}) {
  // The first pair becomes "stats 10 2.5" and the pair below "stats 12 4", size before mean.
  changes.emplace("txtSummary0", "10");
  changes.emplace("txtSummary1", "2.5");
  changes.emplace("txtSummary20", "12");
  changes.emplace("txtSummary21", "4");
  return Poisson2In(2, std::move(changes));
}

// The trial worksheet has few empty columns and serves the rows without a plot; the other two
// leave ten empty columns for the plot's working columns. GoogleTest makes a new fixture for each
// test, so no test sees another's worksheet.
class Poisson2CommandTest : public ::testing::Test {
 protected:
  TermWorksheetView view{Poisson2Trial()};
  TermWorksheetView roomy{Poisson2Roomy()};
  TermWorksheetView stackable{Stackable()};
};

TEST_F(Poisson2CommandTest, WorkedExamplesOfEachLayout) {
  // The changes apply over the form's opening values. Ticking chkSigTest alone gives ";test 0"
  // because txtValue opens as "0", and a confidence level left as it opens adds no option. Two
  // blank levels give "by", two chosen ones "for".
  const GoldenRow kRows[] = {
      {TwoColumns(), "POIsson X1 X2\r\n"},
      {TwoColumns({{"cboConfidence", "99"}, {"chkSigTest", "1"}}), "POIsson X1 X2;con 99;test 0\r\n"},
      {AtLevels("", ""), "POIsson 'Counts' ;by 'Group'\r\n"},
      {AtLevels("1", "3"), "POIsson 'Counts' ;for 'Group' 1 3\r\n"},
      {Summaries(), "POIsson;stats 10 2.5;stats 12 4\r\n"},
  };
  ExpectGolden(kPoisson2Form, kRows, *view);
}

TEST_F(Poisson2CommandTest, EdgeCases) {
  // Boxes that belong to another layout may still hold text, and these rows pin down that it does
  // not reach the command. An empty test value drops the whole test, ";one" included, even with
  // chkSigTest ticked. A label is sent as its place: "mid" and "high" among low, mid, high become
  // 2 and 3.
  const GoldenRow kRows[] = {
      // The second column of the first layout is not sent with a factor: its place stays blank.
      {AtLevels("1", "3", {{"cboData2", "X2"}}), "POIsson 'Counts' ;for 'Group' 1 3\r\n"},
      {AtLevels("", "", {{"cboData2", "X2"}}), "POIsson 'Counts' ;by 'Group'\r\n"},
      // Levels by their places among the factor's labels.
      {AtLevels("mid", "high", {{"cboFactor", "X5"}}), "POIsson 'Counts' ;for X5 2 3\r\n"},
      {TwoColumns({{"chkSigTest", "1"}, {"txtValue", ""}, {"chk2sided", "0"}}), "POIsson X1 X2\r\n"},
      {TwoColumns({{"chkSigTest", "1"}, {"txtValue", "1.5"}, {"chk2sided", "0"}}), "POIsson X1 X2;test 1.5;one\r\n"},
      // Summary values pass over the column and factor boxes.
      {Summaries({{"cboData", "X1"}, {"cboData2", "X2"}, {"cboFactor", "X4"}}), "POIsson;stats 10 2.5;stats 12 4\r\n"},
      {TwoColumns({{"chkSave", "1"}, {"cboInto", "X8"}}), "POIsson X1 X2;INTo X8\r\n"},
  };
  ExpectGolden(kPoisson2Form, kRows, *view);
}

TEST_F(Poisson2CommandTest, TheConfidenceLevelByTheNumberItStartsWithAsTyped) {
  // The two strings are the command before and after the confidence option, so the second call
  // also fixes its place with a factor: after the data column and ahead of ";for".
  ExpectGolden(kPoisson2Form, simple_testing::ConfidenceRows(TwoColumns(), "POIsson X1 X2", "\r\n"), *view);
  ExpectGolden(kPoisson2Form,
               simple_testing::ConfidenceRows(AtLevels("1", "3"), "POIsson 'Counts' ", ";for 'Group' 1 3\r\n"), *view);
}

TEST_F(Poisson2CommandTest, RefusesMissingEntriesUnknownLevelsAndTypedTextThatWouldAlterTheCommand) {
  const std::string kBoth =
      "If you specify one level for the factor, then you must specify both\r\n\r\n"
      "If the factor has just 2 levels then you do not need to specify them.";
  // The empty braces stand for no command, followed by the message. A lone level is tried in both
  // boxes, since either gap must be refused. In the later rows a ":" would begin another command,
  // a ";" another option and a line break another line, so the typed text is turned down before it
  // is joined to the command.
  const GoldenRow kRows[] = {
      {TwoColumns({{"cboData2", ""}}), {}, "Two data columns must be specified"},
      {TwoColumns({{"cboData", ""}}), {}, "Two data columns must be specified"},
      {AtLevels("1", "3", {{"cboData", ""}}), {}, "A data column must be specified"},
      {AtLevels("1", "3", {{"cboFactor", ""}}), {}, "With this layout a factor column must be specified"},
      {AtLevels("1", ""), {}, kBoth},
      {AtLevels("", "3"), {}, kBoth},
      {Summaries({{"txtSummary21", ""}}), {}, "The sample sizes and means must be specified"},
      {AtLevels("1", "5"), {}, "\"5\" is not one of the levels of the factor 'Group'"},
      {AtLevels("top", "low", {{"cboFactor", "X5"}}), {}, "\"top\" is not one of the levels of the factor X5"},
      {TwoColumns({{"cboData2", "X2:QUIt"}}), {},
       "The second data column cannot contain \":\" or \";\" outside a name in apostrophes"},
      {AtLevels("1", "3", {{"cboData", "X1;by X4"}}), {},
       "The data column cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Summaries({{"txtSummary20", "12;stats 1 1"}}), {},
       "The sample size cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Summaries({{"txtSummary1", "2.5\nREMove X1"}}), {}, "The mean cannot contain a line break"},
      {TwoColumns({{"chkSigTest", "1"}, {"txtValue", "0:QUIt"}}), {},
       "The test value cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  ExpectGolden(kPoisson2Form, kRows, *view);
}

TEST_F(Poisson2CommandTest, ThePlotComesAfterTheAnalysisAndIsRefusedForColumnsTooLongToStack) {
  // X1 and X2 hold data, so the working columns start at X3, where INTo puts the results. The
  // samples are joined into X7 with their factor in X8, and 5 + 4 values give the 9 in "(1]9)".
  // Since chkKeep is not ticked, the last lines remove X3 to X8 and L1.
  const GoldenRow kStacked[] = {
      {TwoColumns({{"chkPlot", "1"}}),
       "POIsson X1 X2;INTo X3\r\n"
       "REStore:COM OFF:WARn OFF:Note Running macro for plot\r\n"
       "PAR 9 X3;ELE 5 2 2 2 4 10 7 7 7 9 15 15 15 11 11 11 14 14 14 16 16 \r\n"
       "join X1X2;into X7;fac X8\r\n"
       "enter X6;data 0 0 1 4(0) 1 3(0)  10 2(0)  8 2(0)  10 2(0)  2\r\n"
       "name X6 'ObsNo.\r\n"
       "LINe X7 1 1  68\r\n"
       "symbol X7 4 1 68\r\n"
       "enter X5;data %p9\r\n"
       "name X5 'Diff\r\n"
       "LINe X5 1 1  68\r\n"
       "symbol X5 14 20 64\r\n"
       "enter X4;data (1]9)\r\n"
       "enter L1;data X1 X2\r\n"
       "fac X8 L1\r\n"
       "PLOt X7X4;by X8;ove X5X6;href X5\r\n"
       "REMove X3-X8\r\n"
       "REMove L1\r\n"},
  };
  ExpectGolden(kPoisson2Form, kStacked, *stackable);
  // With a factor the counts are already in one column, so nothing is joined and full columns of
  // 12 are no obstacle; the first free column is X5. Two separate columns of 12 would need 24
  // rows, and then the analysis is not sent either.
  const GoldenRow kRows[] = {
      // "Keep columns": no removal at the end.
      {AtLevels("1", "3", {{"chkPlot", "1"}, {"chkKeep", "1"}}),
       "POIsson 'Counts' ;for 'Group' 1 3;INTo X5\r\n"
       "REStore:WARn OFF:Note Running macro for plot\r\n"
       "PAR 9 X5;ELE 5 2 2 2 4 10 7 7 7 9 15 15 15 11 11 11 14 14 14 16 16 \r\n"
       "enter X8;data 0 0 1 4(0) 1 3(0)  12 2(0)  10 2(0)  12 2(0)  2\r\n"
       "LINe 'Counts' 1 1  68\r\n"
       "symbol 'Counts' 4 1 68\r\n"
       "enter X6;data (1]12)\r\n"
       "name X6 'ObsNo.\r\n"
       "enter X7;data %p9\r\n"
       "name X7 'Summary\r\n"
       "line X7 1 1 64\r\n"
       "symbol X7 14 20 64\r\n"
       "PLOt 'Counts'X6;by 'Group';ove X7X8;href X7\r\n"},
      {TwoColumns({{"chkPlot", "1"}}), {},
       "Columns too long to stack data for graph\r\nNeed to resize worksheet to make columns at least  24 long."},
  };
  ExpectGolden(kPoisson2Form, kRows, *roomy);
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
