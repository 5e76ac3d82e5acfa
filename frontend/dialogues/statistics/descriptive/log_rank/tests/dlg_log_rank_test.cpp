// The log-rank dialogue driven by the names of its controls: its three frames follow their
// boxes, OK needs both groups, the censoring columns go in pairs, and the values come back.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/statistics/descriptive/log_rank/log_rank_command.h"
#include "frontend/dialogues/statistics/descriptive/log_rank/log_rank_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/form_dialogue_test.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::statistics {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueDriver;

// X1 "Treated", X2 to X4 of 8 values, X5 a factor of 8, X6 to X10 empty.
worksheet::Worksheet LogRankTrial() {
  std::vector<dialogues::testing::ColumnSpec> columns = {
      {"Treated", 8}, {"", 8}, {"", 8}, {"", 8}, {"", 8, 0, worksheet::kFactor}};
  // The added specs are default ones, which make X6 to X10 empty and unnamed.
  columns.resize(10);
  return dialogues::testing::WorksheetWithColumns(columns);
}

// The form and the worksheet maker are template arguments, so the fixture supplies the dialogue,
// its driver d and the bench that records prompts and commands.
class LogRankDialogueTest : public dialogues::testing::FormDialogueTest<kLogRankForm, LogRankTrial> {};

TEST_F(LogRankDialogueTest, TheFramesFollowTheirBoxesAndOkNeedsBothGroups) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Log Rank Test");
  // All four boxes offer the same list: the factor X5 and the empty columns are left out.
  for (int i = 0; i < 4; ++i) EXPECT_THAT(d.Items("cboData", i), ElementsAre("X1(Treated)", "X2", "X3", "X4")) << i;
  const struct {
    const char* box;
    const char* frame;
  } kFrames[] = {{"chkCensorCols", "fraCensor"}, {"chkDispOptions", "fraOptions"}, {"chkPlots", "fraPlots"}};
  for (const auto& f : kFrames) {
    EXPECT_FALSE(d.Usable(f.frame)) << f.frame;
    d.Tick(f.box);
    EXPECT_TRUE(d.Usable(f.frame)) << f.frame;
  }
  EXPECT_EQ(d.Text("chkRemove"), "1");
  EXPECT_EQ(d.Text("OptPlot", 0), "1");

  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Choose("cboData", "X1", 0);
  EXPECT_FALSE(d.Usable("cmdOkay"));
  // Blanks in the second group's box count as no column, so OK stays off.
  d.SetText("cboData", "  ", 2);
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Choose("cboData", "X2", 2);
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.Choose("cboData", "X3", 1);
  d.Choose("cboData", "X4", 3);
  d.Tick("chkWilcoxon");
  d.SaveScreenshot("dlg_LogRank");

  d.Untick("chkCensorCols");
  EXPECT_FALSE(d.Usable("fraCensor"));
  d.Tick("chkCensorCols");
  // Box 1 still holds X3, since unticking only hid the frame; emptying box 3 leaves one censoring
  // column without its partner.
  d.SetText("cboData", "", 3);
  // The answer is queued before the press because the refusal appears during it. The dialogue then
  // stays open and nothing is sent.
  bench.prompts.Answer(ui::Reply::Ok, std::string(kLogRankTwoCensoringMessage));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());

  d.Choose("cboData", "X4", 3);
  // Without the plot the command is the test line alone, so a single string is expected below.
  d.Untick("chkPlots");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  // X1 goes by its name and X2, which has none, by its reference. Of the display options only
  // Wilcoxon was ticked.
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("LRAnk 'Treated'X2;CENsor X3X4;WILcoxon"));
  EXPECT_EQ(bench.output.Text(), "\r\nLog Rank Test\r\n\r\n");

  d.Open();
  EXPECT_EQ(d.Text("cboData", 0), "X1(Treated)");
  EXPECT_EQ(d.Text("cboData", 3), "X4");
  EXPECT_TRUE(d.Usable("fraCensor"));
  EXPECT_TRUE(d.Usable("fraOptions"));
  // The frames follow the kept boxes: chkPlots was unticked when OK was pressed, so its frame is
  // hidden again.
  EXPECT_FALSE(d.Usable("fraPlots"));
  EXPECT_EQ(d.Text("chkWilcoxon"), "1");
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
