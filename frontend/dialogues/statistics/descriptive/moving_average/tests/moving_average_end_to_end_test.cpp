// Statistics > Time Series > Moving Averages against the stand-in server over a real transfer
// folder: the worked example, its display and graph lines included, reaches the server byte for
// byte, with the colours of the server's graph settings.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "frontend/core/config/configuration.h"
#include "frontend/dialogues/statistics/tests/statistics_menu.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/worksheet/file/worksheet.h"

namespace tolvar::dialogues::statistics {
namespace {

using dialogues::testing::DialogueDriver;

TEST(MovingAverageEndToEnd, TheWorkedExampleReachesTheServerByteForByte) {
  dialogues::testing::ServerWorld w;
  link::test::LinkHarness& h = w.harness;
  // X1 of 120 values, X2 to X8 empty.
  std::vector<dialogues::testing::ColumnSpec> columns = {{"", 120}};
  columns.resize(8);
  w.OpenWorksheet(dialogues::testing::WorksheetWithColumns(columns), "series.wor");
  // The server's graph settings at their defaults (3 1 1 7 9 0 15), as its COL message tells.
  h.Run("COL 15 0;GRA 7 1;HIS 3;PAL 1;ZER 9");
  ASSERT_EQ(h.link->GraphTableSettings(), (config::GraphTableSettings{3, 1, 1, 7, 9, 0, 15}));
  const std::string before = testkit::ReadWholeFile(h.RecordFile());

  const std::unique_ptr<ui::Form> dialogue = MenuDialogue(w.services, "mnuStatisticsTimeMoving", "dlg_MovingAv");
  ASSERT_TRUE(dialogue);
  DialogueDriver d(*dialogue);
  d.Open();
  d.Choose("cboData", "X1");
  d.SetText("cboInto", "X5");
  d.Choose("cboWeights", "0.25 0.5 0.25", 0);
  d.SetText("txtLag", "1");
  d.Tick("chkSave");
  d.SetText("cboResiduals", "X6");
  d.Tick("chkDisplay");
  d.Tick("chkPlot");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();

  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()),
            before +
                "MOV X1 X5;weights 0.25 0.5 0.25;lag 1;res X6\r\n"
                "dis X1 X5\r\n"
                "ENTer '\\Number';DATa (1]120)\r\n"
                "SYMbol X1 1 2 9\r\n"
                "LINe X5 1 1 1\r\n"
                "PLOt X1 X5 '\\Number';TITle \"Moving average and original data\"\r\n"
                "REM '\\Number'\r\n\r\n");
  EXPECT_THAT(h.log.OutputText(), ::testing::HasSubstr("Moving Averages"));
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
