// The one-sample normal command from the dialogue's values over a worksheet: the worked
// examples and edge cases of each layout and analysis as golden rows, s from the error mean
// square, the normal probability plot's lines over worksheets with more or fewer free columns,
// and the refusals.

#include <gtest/gtest.h>

#include <string>

#include "frontend/dialogues/statistics/simplemodels/common/residual_spread.h"
#include "frontend/dialogues/statistics/simplemodels/common/simple_options.h"
#include "frontend/dialogues/statistics/simplemodels/common/tests/confidence_rows.h"
#include "frontend/dialogues/statistics/simplemodels/normal1/normal1_form.h"
#include "frontend/dialogues/statistics/simplemodels/normal1/tests/normal1_trial.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::statistics {
namespace {

using glm::testing::TermWorksheetView;
using normal1_testing::Item;
using normal1_testing::Trial;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

constexpr int kT = 0, kZ = 1, kVar = 2;

// The analysis in layout 0-3, with the changes.
Changes In(int layout, int analysis, Changes changes = {}) {
  changes.emplace("cboLayout", Item(kNormal1Layouts, layout));
  changes.emplace("cboType", Item(kNormal1Analyses, analysis));
  return changes;
}
Changes Column(int analysis, std::string data, Changes changes = {}) {
  changes.emplace("cboData", std::move(data));
  return In(0, analysis, std::move(changes));
}
Changes Site(int analysis, std::string level, Changes changes = {}) {
  changes.emplace("cboData", "X1");
  changes.emplace("cboFactor", "X4(Site)");
  changes.emplace("cboFactorValue", std::move(level));
  return In(1, analysis, std::move(changes));
}
Changes Summary(int analysis, std::string n, std::string mean, std::string spread, Changes changes = {}) {
  changes.emplace("txtSummary0", std::move(n));
  changes.emplace("txtSummary1", std::move(mean));
  changes.emplace("txtSummary2", std::move(spread));
  return In(2, analysis, std::move(changes));
}
Changes AfterAnova(int analysis, std::string meanSquare, std::string df, Changes changes = {}) {
  changes.emplace("txtSummary0", "4");
  changes.emplace("txtSummary1", "15.2");
  changes.emplace("txtSummary2", std::move(meanSquare));
  changes.emplace("txtSummary3", std::move(df));
  return In(3, analysis, std::move(changes));
}

// The probability plot of 'Height' with X11 to X127 free.
constexpr char kHeightPlot[] =
    "DIS \"The next few commands are for the probability plot\"\r\n"
    "STAts 'Height';per 20 X11;per 50 X12;mean X13;per 80 X14\r\n"
    "par 9 X11 X12 X13 X14;ele ;acc 3\r\n"
    "REMove X11-X14\r\n"
    "NAM X127 'Norm'\r\n"
    "NOR 'Height' X127\r\n"
    "SYMbol 'Height' 11 1 12\r\n"
    "PLO 'Height' X127;VREf -1.96 -1.282 -0.842 0 0.842 1.282 1.96;HREf %p9;TIT \"Normal Probability Plot\"\r\n"
    "REM X127\r\n";

class Normal1CommandTest : public ::testing::Test {
 protected:
  TermWorksheetView view{Trial()};
};

TEST_F(Normal1CommandTest, TheWorkedExamples) {
  const GoldenRow kRows[] = {
      {Column(kT, "X3(Height)"), "TINt 'Height'\r\n"},
      {Column(kT, "X3(Height)", {{"chkGraphs2", "1"}}), std::string(kHeightPlot) + "TINt 'Height'\r\n"},
      {Site(kZ, "B", {{"txtVariance", "2.5"}, {"cboConfidence", "99"}, {"chkSigTest", "1"}, {"txtValue", "10"},
                      {"chk2sided", "0"}}),
       "ZINt X1;con 99;test 10;one;for 'Site' 2;sde 2.5\r\n"},
      {Summary(kT, "20", "12.3", "1.9", {{"cboConfidence", "90"}, {"chkPercents", "1"}, {"cboPercents", "20 80"}}),
       "TINt;stats 20 12.3 1.9;con 90;percents 20 80\r\n"},
      {AfterAnova(kT, "2.5", "12", {{"chkSigTest", "1"}, {"txtValue", "14"}}),
       "TINt;stats 4 15.2  1.581139;deg 12;test 14\r\n"},
      // The variance goes without the confidence plot's CR LF.
      {Summary(kVar, "25", "", "3.1", {{"chkSigTest", "1"}, {"txtValue", "4"}}), "VAR;stats 25 3.1;test 4"},
      {Column(kT, "X3(Height)", {{"chkSave", "1"}, {"cboInto", "X20"}}), "TINt 'Height';INTo X20\r\n"},
  };
  ExpectGolden(kNormal1Form, kRows, *view);
}

TEST_F(Normal1CommandTest, EdgeCasesOfTheOptionsLayoutsAndAnalyses) {
  const GoldenRow kRows[] = {
      // No test without its value; one-sided only with a test.
      {Column(kT, "X1", {{"chkSigTest", "1"}, {"txtValue", ""}, {"chk2sided", "0"}}), "TINt X1\r\n"},
      {Column(kT, "X1", {{"chk2sided", "0"}, {"txtValue", "3"}}), "TINt X1\r\n"},
      // Percentage points as typed, only while asked for.
      {Column(kT, "X1", {{"chkPercents", "1"}, {"cboPercents", "10 20 80 90"}}), "TINt X1;percents 10 20 80 90\r\n"},
      {Column(kT, "X1", {{"cboPercents", "10 20"}}), "TINt X1\r\n"},
      // A level is its place among the factor's labels; the factor only in its layout.
      {Site(kT, "C"), "TINt X1;for 'Site' 3\r\n"},
      {Column(kT, "X1", {{"cboFactor", "X4(Site)"}, {"cboFactorValue", "B"}}), "TINt X1\r\n"},
      // The known spread as a variance; after an analysis of variance only n and the mean go.
      {Column(kZ, "X2", {{"optVariance0", "0"}, {"optVariance1", "1"}, {"txtVariance", "4"}}), "ZINt X2;var 4\r\n"},
      {AfterAnova(kZ, "2.5", "12", {{"txtVariance", "2"}}), "ZINt;stats 4 15.2;sde 2\r\n"},
      // s from other mean squares, in single precision after a blank.
      {AfterAnova(kT, "12.25", "9"), "TINt;stats 4 15.2  3.5;deg 9\r\n"},
      {AfterAnova(kT, "0.001", "9"), "TINt;stats 4 15.2  .03162278;deg 9\r\n"},
      // The variance of a column: no probability plot, no save column, no plot.
      {Column(kVar, "X3(Height)", {{"chkGraphs2", "1"}, {"chkSave", "1"}, {"cboInto", "X20"}}), "VAR 'Height'"},
      // The probability plot only of a single data column.
      {Site(kT, "A", {{"chkGraphs2", "1"}}), "TINt X1;for 'Site' 1\r\n"},
      {Summary(kT, "20", "12.3", "1.9", {{"chkGraphs2", "1"}}), "TINt;stats 20 12.3 1.9\r\n"},
  };
  ExpectGolden(kNormal1Form, kRows, *view);
}

TEST_F(Normal1CommandTest, TheConfidenceLevelByTheNumberItStartsWithAsTyped) {
  ExpectGolden(kNormal1Form, simple_testing::ConfidenceRows(Column(kT, "X1"), "TINt X1", "\r\n"), *view);
  ExpectGolden(kNormal1Form, simple_testing::ConfidenceRows(Summary(kVar, "25", "", "3.1"), "VAR;stats 25 3.1", ""),
               *view);
}

TEST_F(Normal1CommandTest, RefusesMissingValuesAMeanSquareWithoutSAnUnknownLevelAndTypedTextThatWouldAlterTheCommand) {
  const std::string kIfWhole =
      "\r\n\r\nIf the whole column is to be analysed then choose the \"Single Data Column\" layout instead.";
  const std::string kMeanSquare(kMeanSquareMessage);
  const GoldenRow kRows[] = {
      {Column(kT, ""), {}, "A data column must be specified"},
      {Site(kT, "B", {{"cboFactor", ""}}), {}, "With this layout a factor column must be specified" + kIfWhole},
      {Site(kT, ""), {}, "You must specify one level for the factor column" + kIfWhole},
      {Column(kZ, "X1", {{"txtVariance", "abc"}}), {},
       "With this distribution you must give the value for the variance or standard deviation"},
      {Summary(kT, "20", "12.3", ""), {}, "The sample size, mean and standard deviation must be specified"},
      {AfterAnova(kT, "2.5", ""), {},
       "The sample size, mean, error mean square and error degrees of freedom must be specified"},
      {Summary(kZ, "20", "", "", {{"txtVariance", "2"}}), {},
       "The sample size, mean and standard deviation (or variance)must be specified"},
      {Summary(kVar, "", "", "3.1"), {}, "The sample size and standard deviation must be specified"},
      // An error mean square that gives no s is never sent as s.
      {AfterAnova(kT, "0", "12"), {}, kMeanSquare},
      {AfterAnova(kT, "-4", "12"), {}, kMeanSquare},
      // A mean square that is no number is refused naming the box, letters after a number too.
      {AfterAnova(kT, "abc", "12"), {}, "The error mean square must be a number"},
      {AfterAnova(kT, "2.25x", "12"), {}, "The error mean square must be a number"},
      // A typed level that is none of the factor's.
      {Site(kT, "D"), {}, UnknownLevelMessage("D", "X4(Site)")},
      {Column(kT, "X1;QUIt"), {}, "The data column cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Summary(kT, "20:QUIt", "12.3", "1.9"), {},
       "The sample size cannot contain \":\" or \";\" outside a name in apostrophes"},
      {AfterAnova(kT, "2.5", "12\r\nQUIt"), {}, "The error degrees of freedom cannot contain a line break"},
      {Column(kT, "X1", {{"chkSigTest", "1"}, {"txtValue", "1;QUIt"}}), {},
       "The test value cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Column(kT, "X1", {{"cboConfidence", "90:QUIt"}}), {},
       "The confidence level cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Column(kT, "X1", {{"chkPercents", "1"}, {"cboPercents", "20;QUIt"}}), {},
       "The percentage points cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  ExpectGolden(kNormal1Form, kRows, *view);
}

TEST(Normal1ProbabilityPlot, TakesOnlyFreeColumnsAndLeavesOutThePercentagePointsWithoutFourOfThem) {
  // X11 to X15 free, the last named by the user: the normal scores take X14, the highest without a
  // name, and X15 is taken last, by its reference, not its list item; its removal gives 'Spare'
  // back (REMove X11-X13, X15 used to wipe it).
  worksheet::Worksheet named = normal1_testing::Trial(5);
  named.columns[14].name = "Spare";
  // X11 to X16 free, the last named by the user: it keeps its name while X15 is free ("NAM X16 'Norm'"
  // renamed it and REM X16 emptied it).
  worksheet::Worksheet namedLast = normal1_testing::Trial(6);
  namedLast.columns[15].name = "Spare";
  const struct {
    worksheet::Worksheet ws;
    std::string lines;
  } kCases[] = {
      {normal1_testing::Trial(), kHeightPlot},
      {namedLast,
       "DIS \"The next few commands are for the probability plot\"\r\n"
       "STAts 'Height';per 20 X11;per 50 X12;mean X13;per 80 X14\r\n"
       "par 9 X11 X12 X13 X14;ele ;acc 3\r\n"
       "REMove X11-X14\r\n"
       "NAM X15 'Norm'\r\nNOR 'Height' X15\r\nSYMbol 'Height' 11 1 12\r\n"
       "PLO 'Height' X15;VREf -1.96 -1.282 -0.842 0 0.842 1.282 1.96;HREf %p9;TIT \"Normal Probability Plot\"\r\n"
       "REM X15\r\n"},
      {named,
       "DIS \"The next few commands are for the probability plot\"\r\n"
       "STAts 'Height';per 20 X11;per 50 X12;mean X13;per 80 X15\r\n"
       "par 9 X11 X12 X13 X15;ele ;acc 3\r\n"
       "REMove X11-X13, X15\r\nNAMe X15 'Spare'\r\n"
       "NAM X14 'Norm'\r\nNOR 'Height' X14\r\nSYMbol 'Height' 11 1 12\r\n"
       "PLO 'Height' X14;VREf -1.96 -1.282 -0.842 0 0.842 1.282 1.96;HREf %p9;TIT \"Normal Probability Plot\"\r\n"
       "REM X14\r\n"},
      // One to four free columns: the normal scores alone, without the points' reference lines.
      {normal1_testing::Trial(4),
       "NAM X14 'Norm'\r\nNOR 'Height' X14\r\nSYMbol 'Height' 11 1 12\r\n"
       "PLO 'Height' X14;VREf -1.96 -1.282 -0.842 0 0.842 1.282 1.96;TIT \"Normal Probability Plot\"\r\n"
       "REM X14\r\n"},
      {normal1_testing::Trial(0), ""},
  };
  for (const auto& c : kCases) {
    TermWorksheetView view(c.ws);
    EXPECT_EQ(BuildNormalGraphs(*view, "'Height'"), c.lines) << c.ws.columns.size() << " columns";
  }
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
