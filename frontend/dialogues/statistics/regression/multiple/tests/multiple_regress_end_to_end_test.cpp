// Statistics > Regression > Multiple against the stand-in server over a real transfer folder:
// the server records the response and the terms a fit sent, so a later showing of the same
// dialogue adds one column with "ADD" alone; and the error of the last analysis of variance
// that the server reported fills the lack-of-fit boxes.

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

worksheet::Worksheet Crops() {
  return dialogues::testing::WorksheetWithColumns({{"", 10}, {"", 10}, {"", 10}, {"", 10}, {"", 10}, {"", 0}, {"", 0}},
                                                  7);
}

TEST(MultipleRegressEndToEnd, AFitIsRecordedSoTheNextShowingAddsOneColumnAlone) {
  dialogues::testing::ServerWorld w;
  link::test::LinkHarness& h = w.harness;
  w.OpenWorksheet(Crops(), "crops.wor");
  const std::string before = testkit::ReadWholeFile(h.RecordFile());

  const std::unique_ptr<ui::Form> dialogue =
      MenuDialogue(w.services, "mnuStatisticsRegressionMultiple", "dlg_MultipleRegress");
  DialogueDriver d(*dialogue);
  d.Open();
  d.Choose("cboResponse", "X5");
  d.Select("lstData", {"X1", "X2", "X3"});
  d.Click("cmdSelect");
  d.Select("lstTerms", {"X1", "X2"});
  d.Click("cmdAdd");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();
  w.ShowServerChanges();
  const std::string fitted = testkit::ReadWholeFile(h.RecordFile());
  EXPECT_EQ(fitted, before + "TER X1-X3 X5\r\nYVA X5\r\nFIT X1 X2\r\n\r\n");

  d.Open();
  EXPECT_THAT(d.Items("lstTerms"), ::testing::ElementsAre("X1", "X2", "X3"));
  EXPECT_EQ(d.Text("cboResponse"), "X5");
  d.Select("lstTerms", {"X3"});
  d.Click("cmdAdd");
  d.Tick("optFit", 1);
  d.PressApply();
  w.WaitForServer();
  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()), fitted + "ADD X3\r\n\r\n");
}

TEST(MultipleRegressEndToEnd, TheLastAnalysisOfVarianceGivesThePureError) {
  dialogues::testing::ServerWorld w({.fixtures = "when AOV*\n  message ANO|2.5|14\nend\n", .record = true});
  link::test::LinkHarness& h = w.harness;
  w.OpenWorksheet(Crops(), "crops.wor");
  h.Run("AOV X1");
  const std::string before = testkit::ReadWholeFile(h.RecordFile());

  const std::unique_ptr<ui::Form> dialogue =
      MenuDialogue(w.services, "mnuStatisticsRegressionMultiple", "dlg_MultipleRegress");
  DialogueDriver d(*dialogue);
  d.Open();
  EXPECT_EQ(d.Text("TxtPure", 0), "2.5");
  EXPECT_EQ(d.Text("TxtPure", 1), "14");
  d.Choose("cboResponse", "X5");
  d.Select("lstData", {"X1"});
  d.Click("cmdAdd");
  static_cast<ui::TabContainer&>(d.Control("TabOne1")).SetCurrTab(3);
  d.Tick("ChkPure");
  d.PressApply();
  w.WaitForServer();
  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()), before + "TER X1 X5\r\nYVA X5\r\nFIT X1;lack 2.5 14\r\n\r\n");
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
