// Statistics > Regression > Simple against the stand-in server over a real transfer folder: the
// saved fit with its level, test and named columns reaches the server byte for byte, and the
// server's model (its response, header value 9) and its last analysis of variance (the ANO
// message of a fixture rule) are what a new showing of the dialogue offers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "frontend/dialogues/statistics/tests/statistics_menu.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "platform/ui/controls_views.h"

namespace tolvar::dialogues::statistics {
namespace {

using dialogues::testing::DialogueDriver;

// X1 to X4 hold data, X5 to X12 are empty.
worksheet::Worksheet SimpleRegressSample() {
  std::vector<dialogues::testing::ColumnSpec> columns = {{"", 12}, {"", 12}, {"", 12}, {"", 12}};
  columns.resize(12);
  return dialogues::testing::WorksheetWithColumns(columns);
}

TEST(SimpleRegressEndToEnd, TheSavedFitReachesTheServerAndItsResponseComesBackAtTheNextShowing) {
  dialogues::testing::ServerWorld w;
  link::test::LinkHarness& h = w.harness;
  w.OpenWorksheet(SimpleRegressSample(), "regress.wor");
  const std::string before = testkit::ReadWholeFile(h.RecordFile());

  {
    const std::unique_ptr<ui::Form> dialogue =
        MenuDialogue(w.services, "mnuStatisticsRegressionSimple", "dlg_SimpleRegress");
    DialogueDriver d(*dialogue);
    d.Open();
    d.Choose("cboYvar", "X1");
    d.Choose("cboXvar", "X2");
    d.SetText("cboConfidence", "99");
    d.Tick("chkSigTest");
    static_cast<ui::TabContainer&>(d.Control("TabOne")).SetCurrTab(2);
    d.Tick("chkStats", 0);
    d.Tick("chkStats", 2);
    d.PressOk();
    EXPECT_FALSE(d.IsOpen());
  }
  w.WaitForServer();
  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()),
            before +
                "restore:warn off\r\nREM V1:Yva X1 :Reg X2;lev 99;test;SAVe:REFit;FVA X5;SRE X6\r\n"
                "name X5 'fva':name X6 'sre'\r\n\r\n");
  EXPECT_THAT(h.log.OutputText(), ::testing::HasSubstr("Simple Linear Regression"));

  // A new dialogue, with nothing of its own to restore, opens at the server's response.
  w.ShowServerChanges();
  const std::unique_ptr<ui::Form> fresh =
      MenuDialogue(w.services, "mnuStatisticsRegressionSimple", "dlg_SimpleRegress");
  DialogueDriver f(*fresh);
  f.Open();
  EXPECT_EQ(f.Text("cboYvar"), "X1");
  EXPECT_EQ(f.Text("cboXvar"), "");
}

TEST(SimpleRegressEndToEnd, TheLastAnalysisOfVarianceFillsTheLackOfFitBoxes) {
  dialogues::testing::ServerWorld w(
      {.fixtures = "when ANOva*\n  output Analysis of variance\n  message ANO|3.75|9\nend\n", .record = true});
  link::test::LinkHarness& h = w.harness;
  w.OpenWorksheet(SimpleRegressSample(), "pure.wor");
  h.Run("ANOva X1;TREat X2");
  ASSERT_EQ(h.link->AnovaErrorDf(), 9);
  const std::string before = testkit::ReadWholeFile(h.RecordFile());

  const std::unique_ptr<ui::Form> dialogue =
      MenuDialogue(w.services, "mnuStatisticsRegressionSimple", "dlg_SimpleRegress");
  DialogueDriver d(*dialogue);
  d.Open();
  d.Choose("cboYvar", "X3");
  d.Choose("cboXvar", "X2");
  d.Tick("ChkPure");
  EXPECT_EQ(d.Text("TxtPure", 0), "3.75");
  EXPECT_EQ(d.Text("TxtPure", 1), "9");
  d.PressOk();
  w.WaitForServer();
  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()), before + "REM V1:Yva X3 :Reg X2;SAVe:REFit;lack 3.75 9\r\n\r\n");
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
