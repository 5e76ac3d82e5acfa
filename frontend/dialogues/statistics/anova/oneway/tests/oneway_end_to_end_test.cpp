// Statistics > Analysis of Variance > One-way against the stand-in server over a real transfer
// folder: the worked example with its saved and named columns reaches the server byte for byte,
// and the error of the analysis (the server's ANO answer, here a fixture rule's) is what the
// simple regression dialogue then offers as the pure error of its lack-of-fit test.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "frontend/dialogues/statistics/tests/statistics_menu.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/worksheet/file/worksheet.h"

namespace tolvar::dialogues::statistics {
namespace {

using dialogues::testing::DialogueDriver;

// The response X1 and X3, the factor X2, all of length 12; X4 to X12 empty.
worksheet::Worksheet OnewayTrial() {
  std::vector<dialogues::testing::ColumnSpec> columns = {{"", 12}, {"", 12, 0, worksheet::kFactor}, {"", 12}};
  columns.resize(12);
  return dialogues::testing::WorksheetWithColumns(columns);
}

// The example: response X1, factor X2, means and residuals saved into the columns proposed.
void RunTheExample(DialogueServices& services, std::string_view response) {
  const std::unique_ptr<ui::Form> dialogue = MenuDialogue(services, "mnuStatisticsAnovaOneway", "dlg_Oneway");
  EXPECT_EQ(dialogue->Name(), "dlg_Oneway");
  DialogueDriver d(*dialogue);
  d.Open();
  d.Choose("cboYvar", response);
  d.Choose("cboFactor", "X2");
  d.Tick("chkSave");
  d.Tick("chkStats", 1);
  d.Tick("chkStats", 4);
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
}

TEST(OnewayEndToEnd, TheWorkedExampleReachesTheServerByteForByte) {
  dialogues::testing::ServerWorld w;
  link::test::LinkHarness& h = w.harness;
  w.OpenWorksheet(OnewayTrial(), "oneway.wor");
  const std::string before = testkit::ReadWholeFile(h.RecordFile());

  RunTheExample(w.services, "X1");
  w.WaitForServer();
  // The link drops the leading ":" of the text.
  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()),
            before + "restore:warn off\r\nYVAr X1\r\nONEway X2;MEA X4;RES X5\r\nname X4 'mea:name X5 'res\r\n\r\n");
  EXPECT_THAT(h.log.OutputText(), ::testing::HasSubstr("OneWay Analysis of Variance"));
}

TEST(OnewayEndToEnd, TheAnalysisErrorFillsThePureErrorOfTheSimpleRegression) {
  dialogues::testing::ServerWorld w(
      {.fixtures = "when ONEway*\n  output Analysis of variance\n  message ANO|2.5|14\nend\n", .record = true});
  link::test::LinkHarness& h = w.harness;
  w.OpenWorksheet(OnewayTrial(), "pure.wor");
  RunTheExample(w.services, "X3");
  w.WaitForServer();
  ASSERT_EQ(h.link->AnovaErrorDf(), 14);

  const std::unique_ptr<ui::Form> regression =
      MenuDialogue(w.services, "mnuStatisticsRegressionSimple", "dlg_SimpleRegress");
  DialogueDriver r(*regression);
  r.Open();
  EXPECT_EQ(r.Text("TxtPure", 0), "2.5");
  EXPECT_EQ(r.Text("TxtPure", 1), "14");
  r.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
