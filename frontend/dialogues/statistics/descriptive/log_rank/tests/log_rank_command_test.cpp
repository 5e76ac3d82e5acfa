// The log-rank command from the form's values over a worksheet: both worked examples (the
// Kaplan-Meier and the log-log plot block) line for line, the edge cases as golden rows, the
// checks that stop OK (both groups alike), and the plot block as a function of its columns.

#include "frontend/dialogues/statistics/descriptive/log_rank/log_rank_command.h"

#include <gtest/gtest.h>

#include "frontend/dialogues/statistics/descriptive/kaplan/kaplan_command.h"
#include "frontend/dialogues/statistics/descriptive/log_rank/log_rank_form.h"
#include "frontend/dialogues/statistics/descriptive/log_rank/log_rank_plots.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::statistics {
namespace {

using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

const std::string kGroupNotRecognised(kSurvivalColumnNotRecognised);
const std::string kEmptyGroup(kSurvivalDataColumnEmpty);
const std::string kLengthsDiffer(kSurvivalLengthsDiffer);
const std::string kTwoCensoring(kLogRankTwoCensoringMessage);

// The worked example's text without its plot block, and its two plot blocks.
const std::string kExampleLine = "LRAnk X1X2;CENsor X3X4;WILcoxon\r\n";
const std::string kKaplanMeierBlock =
    "restore:warn off\r\n"
    "kap X1;CENsor X3;pinto X5, X6\r\n"
    "kap X2;CENsor X4;pinto X7, X8\r\n"
    "line X6 1 1 65:name X5 'time\r\n"
    "par 9 X1;name :par 9 _%p9;left 8:name X6 '%p9'\r\n"
    "line X8 1 1 66:par 9 X2;name :par 9 _%p9;left 8:name X8 '%p9'\r\n"
    "plot X6X5;overlay X8X7;href 0.2 0.5 0.8;title \"Kaplan-Meier plot\"\r\n"
    "remove X5, X6X7, X8";
const std::string kLogLogBlock =
    "restore:warn off\r\n"
    "kap X1;CENsor X3;into X5, X6\r\n"
    "kap X2;CENsor X4;into X7, X8\r\n"
    "line X6 1 1 65:line X8 1 1 66:X6= ln(-ln(X6))\r\n"
    "X5= ln(X5)\r\n"
    "name X5 'logtime\r\n"
    "X8= ln(-ln(X8))\r\n"
    "X7= ln(X7)\r\n"
    "plot X6X5;overlay X8X7;nol;title \"Log-log plot\"\r\n"
    "remove X5, X6X7, X8";

// Group 1 in X1, group 2 in X2, with the changes.
Changes Groups(Changes changes = {}) {
  changes.emplace("cboData0", "X1");
  changes.emplace("cboData2", "X2");
  return changes;
}
// "Censoring Columns" ticked with these columns for groups 1 and 2.
Changes Censored(std::string c1, std::string c2, Changes changes = {}) {
  changes.emplace("chkCensorCols", "1");
  changes.emplace("cboData1", std::move(c1));
  changes.emplace("cboData3", std::move(c2));
  return Groups(std::move(changes));
}
// The worked example: censoring X3 and X4, the Wilcoxon test, the plot `plot` (0 Kaplan-Meier,
// 1 log-log) with its columns removed.
Changes Example(int plot) {
  return Censored("X3", "X4", {{"chkDispOptions", "1"}, {"chkWilcoxon", "1"}, {"chkPlots", "1"},
                               {"OptPlot0", plot == 0 ? "1" : "0"}, {"OptPlot1", plot == 1 ? "1" : "0"}});
}

class LogRankCommandTest : public ::testing::Test {
 protected:
  // X1 to X4 of 8 values, X5 to X8 empty, X9 "Treated" and X10 "Control" of 8, X11 of 20 (as
  // long as the worksheet's columns), X12 empty, X13 of 5.
  void SetUp() override {
    files.Open(view, dialogues::testing::WorksheetWithColumns({{"", 8},
                                                    {"", 8},
                                                    {"", 8},
                                                    {"", 8},
                                                    {"", 0},
                                                    {"", 0},
                                                    {"", 0},
                                                    {"", 0},
                                                    {"Treated", 8},
                                                    {"Control", 8},
                                                    {"", 20},
                                                    {"", 0},
                                                    {"", 5}}));
  }
  dialogues::testing::WorksheetFileView view;
  dialogues::testing::WorksheetFiles files;
};

TEST_F(LogRankCommandTest, WorkedExamplesAndEdgeCases) {
  Changes kept = Example(0);
  kept["chkRemove"] = "0";
  Changes named = Groups({{"cboData0", "X9(Treated)"}, {"cboData2", "X10(Control)"}, {"chkPlots", "1"}});
  const GoldenRow kRows[] = {
      {Example(0), kExampleLine + kKaplanMeierBlock},
      {Example(1), kExampleLine + kLogLogBlock},
      {kept, kExampleLine + kKaplanMeierBlock.substr(0, kKaplanMeierBlock.find("\r\nremove"))},
      {Groups(), "LRAnk X1X2"},
      // Censoring Columns with both boxes empty: no censoring; unticked: the boxes are ignored.
      {Censored("", ""), "LRAnk X1X2"},
      {Groups({{"cboData1", "X3"}, {"cboData3", "X4"}}), "LRAnk X1X2"},
      // The options count only while Display Options is ticked.
      {Groups({{"chkCalcDetails", "1"}, {"chkRelRisk", "1"}, {"chkWilcoxon", "1"}}), "LRAnk X1X2"},
      {Groups({{"chkDispOptions", "1"}, {"chkCalcDetails", "1"}, {"chkRelRisk", "1"}, {"chkWilcoxon", "1"}}),
       "LRAnk X1X2;DISplay;RELative;WILcoxon"},
      // Named columns: quoted names on the test and estimate lines, references on "par 9".
      {named,
       "LRAnk 'Treated''Control'\r\nrestore:warn off\r\nkap 'Treated';pinto X5, X6\r\nkap 'Control';pinto X7, X8\r\n"
       "line X6 1 1 65:name X5 'time\r\npar 9 X9;name :par 9 _%p9;left 8:name X6 '%p9'\r\n"
       "line X8 1 1 66:par 9 X10;name :par 9 _%p9;left 8:name X8 '%p9'\r\n"
       "plot X6X5;overlay X8X7;href 0.2 0.5 0.8;title \"Kaplan-Meier plot\"\r\nremove X5, X6X7, X8"},
  };
  ExpectGolden(kLogRankForm, kRows, view);
}

// Every check looks at the second group as at the first; all but the first stop with a plain
// box under the program's name.
TEST_F(LogRankCommandTest, TheChecksStopOkForEitherGroup) {
  const std::string typed = " cannot contain \":\" or \";\" outside a name in apostrophes";
  const GoldenRow kRows[] = {
      // Twice the longer group and one more row: 41 for 20 values.
      {Groups({{"cboData0", "X11"}}), {}, LogRankWorksheetLengthMessage(41)},
      {Groups({{"cboData2", "X11"}}), {}, LogRankWorksheetLengthMessage(41)},
      {Groups({{"cboData0", "abc"}}), {}, kGroupNotRecognised},
      {Groups({{"cboData2", "abc"}}), {}, kGroupNotRecognised},
      // Censoring boxes are recognised even while Censoring Columns is unticked.
      {Groups({{"cboData1", "status"}}), {}, kGroupNotRecognised},
      {Groups({{"cboData3", "status"}}), {}, kGroupNotRecognised},
      {Groups({{"cboData0", "X12"}}), {}, kEmptyGroup},
      {Groups({{"cboData2", "X12"}}), {}, kEmptyGroup},
      {Censored("X13", "X4"), {}, kLengthsDiffer},
      {Censored("X3", "X13"), {}, kLengthsDiffer},
      {Censored("X3", ""), {}, kTwoCensoring},
      {Censored("", "X4"), {}, kTwoCensoring},
      {Groups({{"cboData2", "X2;QUIt"}}), {}, "The data column" + typed},
      {Censored("X3", "X4:QUIt"), {}, "The censoring column" + typed},
  };
  ExpectGolden(kLogRankForm, kRows, view);
  EXPECT_EQ(BuildFrom(kLogRankForm, Groups({{"cboData2", "X12"}}), view).refusalStyle, BoxStyle::kInformation);
}

TEST_F(LogRankCommandTest, APlotNeedsFourFreeColumns) {
  dialogues::testing::WorksheetFileView full;
  dialogues::testing::WorksheetFiles fullFiles;
  fullFiles.Open(full, dialogues::testing::WorksheetWithColumns({{"", 8}, {"", 8}, {"", 0}, {"", 0}, {"", 0}}), "full.wor");
  const GoldenRow kRows[] = {
      {Groups({{"chkPlots", "1"}}), {}, std::string(kLogRankPlotColumnsMessage)},
      {Groups({{"chkPlots", "1"}, {"OptPlot0", "0"}, {"OptPlot1", "1"}}), {}, std::string(kLogRankPlotColumnsMessage)},
      {Groups(), "LRAnk X1X2"},
  };
  ExpectGolden(kLogRankForm, kRows, full);

  // X6, empty and named 'keep', is the fourth column only because no other is free: the removal
  // gives 'keep' back (it used to wipe it).
  dialogues::testing::WorksheetFileView keep;
  fullFiles.Open(keep, dialogues::testing::WorksheetWithColumns({{"", 8}, {"", 8}, {}, {}, {}, {"keep", 0}}),
                 "keep.wor");
  const GoldenRow kKeep[] = {
      {Groups({{"chkPlots", "1"}}),
       "LRAnk X1X2\r\nrestore:warn off\r\nkap X1;pinto X3, X4\r\nkap X2;pinto X5, X6\r\n"
       "line X4 1 1 65:name X3 'time\r\npar 9 X1;name :par 9 _%p9;left 8:name X4 '%p9'\r\n"
       "line X6 1 1 66:par 9 X2;name :par 9 _%p9;left 8:name X6 '%p9'\r\n"
       "plot X4X3;overlay X6X5;href 0.2 0.5 0.8;title \"Kaplan-Meier plot\"\r\nremove X3, X4X5, X6\r\nNAMe X6 'keep'"},
  };
  ExpectGolden(kLogRankForm, kKeep, keep);
}

// The block over other columns: the times' column A and the function's column B of each list,
// wherever they lie; without removal the plot line ends the block.
TEST(LogRankPlotLines, BothBlocksFollowTheirColumns) {
  LogRankPlot plot{.estimate1 = "kap 'a'",
                   .estimate2 = "kap K2",
                   .columns1 = "X12, X14",
                   .columns2 = "X15, X20",
                   .data1 = "X3",
                   .data2 = "K2",
                   .removeColumns = false};
  EXPECT_EQ(LogRankPlotLines(plot),
            "restore:warn off\r\nkap 'a';pinto X12, X14\r\nkap K2;pinto X15, X20\r\n"
            "line X14 1 1 65:name X12 'time\r\npar 9 X3;name :par 9 _%p9;left 8:name X14 '%p9'\r\n"
            "line X20 1 1 66:par 9 K2;name :par 9 _%p9;left 8:name X20 '%p9'\r\n"
            "plot X14X12;overlay X20X15;href 0.2 0.5 0.8;title \"Kaplan-Meier plot\"");
  plot.kind = SurvivorPlot::kLogLog;
  plot.removeColumns = true;
  EXPECT_EQ(LogRankPlotLines(plot),
            "restore:warn off\r\nkap 'a';into X12, X14\r\nkap K2;into X15, X20\r\n"
            "line X14 1 1 65:line X20 1 1 66:X14= ln(-ln(X14))\r\nX12= ln(X12)\r\nname X12 'logtime\r\n"
            "X20= ln(-ln(X20))\r\nX15= ln(X15)\r\nplot X14X12;overlay X20X15;nol;title \"Log-log plot\"\r\n"
            "remove X12, X14X15, X20");
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
