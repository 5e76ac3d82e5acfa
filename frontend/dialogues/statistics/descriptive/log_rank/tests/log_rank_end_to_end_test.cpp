// Statistics > Survival > LogRank against the stand-in server over a real transfer folder: the
// worked example with its Kaplan-Meier plot block reaches the server byte for byte.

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

// X1 to X4 of 8 values; X5 to X10 empty.
worksheet::Worksheet LogRankEndToEndTrial() {
  std::vector<dialogues::testing::ColumnSpec> columns = {{"", 8}, {"", 8}, {"", 8}, {"", 8}};
  // Six empty columns follow the four with data. The plot needs four of them and takes the first
  // free ones, X5 to X8.
  columns.resize(10);
  return dialogues::testing::WorksheetWithColumns(columns);
}

TEST(LogRankEndToEnd, TheKaplanMeierExampleReachesTheServerByteForByte) {
  dialogues::testing::ServerWorld w;
  link::test::LinkHarness& h = w.harness;
  w.OpenWorksheet(LogRankEndToEndTrial(), "logrank.wor");
  // Read after the worksheet is opened, so that whatever is recorded up to here is set apart from
  // what the dialogue sends.
  const std::string before = testkit::ReadWholeFile(h.RecordFile());

  // The dialogue is reached through its menu entry, so the test also covers the link from the menu
  // to the form.
  const std::unique_ptr<ui::Form> dialogue = MenuDialogue(w.services, "mnuStatisticsSurvivalLogRank", "dlg_LogRank");
  ASSERT_TRUE(dialogue);
  DialogueDriver d(*dialogue);
  d.Open();
  d.Choose("cboData", "X1", 0);
  d.Choose("cboData", "X2", 2);
  d.Tick("chkCensorCols");
  d.Choose("cboData", "X3", 1);
  d.Choose("cboData", "X4", 3);
  d.Tick("chkDispOptions");
  d.Tick("chkWilcoxon");
  // The plot kind and the removal are left at their defaults, Kaplan-Meier and ticked, which gives
  // the "pinto" lines and the closing "remove".
  d.Tick("chkPlots");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  // The record file is read only after the server has caught up; an earlier read could miss lines.
  w.WaitForServer();

  // The block has no line end after its last line, so the two CR LF pairs after "remove" are added
  // on the way to the server.
  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()),
            before +
                "LRAnk X1X2;CENsor X3X4;WILcoxon\r\n"
                "restore:warn off\r\n"
                "kap X1;CENsor X3;pinto X5, X6\r\n"
                "kap X2;CENsor X4;pinto X7, X8\r\n"
                "line X6 1 1 65:name X5 'time\r\n"
                "par 9 X1;name :par 9 _%p9;left 8:name X6 '%p9'\r\n"
                "line X8 1 1 66:par 9 X2;name :par 9 _%p9;left 8:name X8 '%p9'\r\n"
                "plot X6X5;overlay X8X7;href 0.2 0.5 0.8;title \"Kaplan-Meier plot\"\r\n"
                "remove X5, X6X7, X8\r\n\r\n");
  EXPECT_THAT(h.log.OutputText(), ::testing::HasSubstr("Log Rank Test"));
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
