// Statistics > Summary > Diversity against the stand-in server over a real transfer folder: two
// Applies from one showing reach the server as two commands, the second saving into columns the
// first left free.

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

TEST(DiversityEndToEnd, ASecondApplySavesIntoNewColumns) {
  dialogues::testing::ServerWorld w;
  link::test::LinkHarness& h = w.harness;
  // Six quadrats X1 to X6 of 10 counts, X7 to X14 empty.
  std::vector<dialogues::testing::ColumnSpec> columns(6, dialogues::testing::ColumnSpec{"", 10});
  columns.resize(14);
  w.OpenWorksheet(dialogues::testing::WorksheetWithColumns(columns), "quadrats.wor");
  const std::string before = testkit::ReadWholeFile(h.RecordFile());

  const std::unique_ptr<ui::Form> dialogue = MenuDialogue(w.services, "mnuStatisticsSummaryDiversity", "dlg_Diversity");
  ASSERT_TRUE(dialogue);
  DialogueDriver d(*dialogue);
  d.Open();
  d.Tick("OptSamples", 1);
  d.Tick("OptLayout", 1);
  d.SetText("txtData", "X1-X6");
  d.Tick("OptIndex", 2);
  d.Tick("ChkJackknife", 0);
  d.SetText("cboConfidence", "90");
  d.Tick("ChkJackknife", 1);
  d.Untick("ChkDisplay");
  d.Tick("chkSave");
  d.PressApply();
  w.WaitForServer();
  d.PressApply();
  w.WaitForServer();
  d.PressCancel();

  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()), before +
                                                        "DIVersity X1-X6;SHA;JACkknife 90 X7;NODis;INTo X8\r\n\r\n"
                                                        "DIVersity X1-X6;SHA;JACkknife 90 X10;NODis;INTo X9\r\n\r\n");
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
