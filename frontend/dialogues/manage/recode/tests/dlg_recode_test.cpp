// The Recode dialogue driven by the names of its controls: the worked example typed into the
// grid, Enter and Tab walking it, a block pasted from the clipboard, the label boxes, and the
// table of the last OK at the next opening.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "frontend/dialogues/manage/recode/dlg_recode.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/grid/flex_grid.h"
#include "platform/ui/testing/user_actions.h"

namespace tolvar::dialogues::manage {
namespace {

using ::testing::ElementsAre;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

class RecodeDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bench.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"Height", 20}, {"", 20}, {"", 0}, {"", 0}, {"", 0}}),
                        "heights.wor");
  }
  // A key pressed in the grid while no cell is being edited.
  static void Press(dlg_Recode& dialogue, int key, int shift = 0) {
    ui::KeyArgs args{key, shift};
    dialogue.Grid().OnKeyDown(args);
    EXPECT_EQ(args.KeyCode, 0) << "the grid did not take the key";
  }
  static void Type(dlg_Recode& dialogue, std::string_view text) {
    grid::GridModel& model = dialogue.Grid().Model();
    model.SetTextMatrix(model.Row(), model.Col(), text);
  }
  DialogueBench bench;
};

TEST_F(RecodeDialogueTest, TheWorkedExampleTypedCellByCell) {
  dlg_Recode dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Recode");
  EXPECT_EQ(d.Text("cboFrom"), "");
  EXPECT_EQ(d.Text("cboInto"), "X3");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  EXPECT_FALSE(d.Usable("chkLabel"));
  d.Choose("cboFrom", "X1(Height)");
  d.Choose("cboInto", "X5");
  EXPECT_TRUE(d.Usable("cmdOkay"));

  // Tab along the first row, on to the second; Enter down the first column.
  for (const char* cell : {"1", "10", "1", "11", "20", "2"}) {
    Type(dialogue, cell);
    Press(dialogue, ui::kKeyTab);
  }
  Type(dialogue, "99");
  Press(dialogue, ui::kKeyTab);
  Press(dialogue, ui::kKeyTab);
  Type(dialogue, "3");
  EXPECT_EQ(dialogue.Grid().Model().Row(), 3);
  EXPECT_EQ(dialogue.Grid().Model().Col(), 2);

  d.Tick("chkFactor");
  d.Tick("chkLabel");
  EXPECT_EQ(d.Text("cboLabel"), "L1");
  d.Choose("cboLabel", "L2");
  d.SaveScreenshot("dlg_Recode");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("RECode X1 X5;FAC L2\r\n1 10 1\r\n11 20 2\r\n99 3\r\n\r\n"));
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 5"));
  EXPECT_TRUE(bench.output.appends.empty());

  // The next opening on another worksheet brings the table back, but not the columns and boxes.
  bench.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"", 20}, {"", 0}}), "other.wor");
  d.Open();
  EXPECT_EQ(d.Text("cboFrom"), "");
  EXPECT_EQ(d.Text("chkFactor"), "0");
  EXPECT_EQ(dialogue.Grid().Model().TextMatrix(2, 1), "20");
  EXPECT_EQ(dialogue.Grid().Model().TextMatrix(3, 2), "3");
  d.PressCancel();
}

TEST_F(RecodeDialogueTest, EnterRunsDownAColumnAndOnToTheNext) {
  dlg_Recode dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  grid::GridModel& model = dialogue.Grid().Model();
  model.Select(20, 0, 20, 0);
  Press(dialogue, ui::kKeyReturn);
  EXPECT_EQ(model.Row(), 1);
  EXPECT_EQ(model.Col(), 1);
  Press(dialogue, ui::kKeyReturn);
  EXPECT_EQ(model.Row(), 2);
  d.PressCancel();
}

TEST_F(RecodeDialogueTest, APastedBlockFillsTheGridFromTheCursor) {
  dlg_Recode dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Choose("cboFrom", "X2");
  bench.program.clipboard.SetText("1\t10\t1\r\n11\t20\t2\r\n99\t\t3\r\n");
  Press(dialogue, 'V', ui::kCtrlMask);
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("RECode X2 X3\r\n1 10 1\r\n11 20 2\r\n99 3\r\n\r\n"));

  // From the second column of row 19 on, what does not fit is left out.
  bench.commands.Clear();
  d.Open();
  grid::GridModel& model = dialogue.Grid().Model();
  EXPECT_EQ(model.TextMatrix(1, 1), "10");
  model.Select(19, 1, 19, 1);
  bench.program.clipboard.SetText("5\t6\t7\n8\t9\n10\t11\n");
  Press(dialogue, 'V', ui::kCtrlMask);
  EXPECT_EQ(model.TextMatrix(19, 1), "5");
  EXPECT_EQ(model.TextMatrix(19, 2), "6");
  EXPECT_EQ(model.TextMatrix(20, 1), "8");
  EXPECT_EQ(model.TextMatrix(20, 0), "");
  d.PressCancel();
}

TEST_F(RecodeDialogueTest, TheLabelBoxesFollowTheFactorBox) {
  dlg_Recode dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Tick("chkFactor");
  d.Tick("chkLabel");
  EXPECT_TRUE(d.Usable("cboLabel"));
  d.Untick("chkFactor");
  EXPECT_FALSE(d.Usable("chkLabel"));
  EXPECT_FALSE(d.Usable("cboLabel"));
  EXPECT_EQ(d.Text("chkLabel"), "0");
  d.PressCancel();
}

// In a shown window, typed key by key: the grid opens at its first cell with all three columns in
// sight, and Tab walks the cells out of the open editor.
TEST_F(RecodeDialogueTest, TheUserTypesTheRangesIntoTheShownGrid) {
  dlg_Recode dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Choose("cboFrom", "X1(Height)");
  d.Choose("cboInto", "X4");
  ui::FlexGrid& grid = dialogue.Grid();
  ui::test::ShowAndActivate(dialogue);
  EXPECT_EQ(grid.Model().LeftCol(), 0);
  for (std::int32_t col = 0; col < 3; ++col) EXPECT_TRUE(grid.ColIsVisible(col)) << "column " << col;
  EXPECT_EQ(grid.Model().Row(), 1);
  EXPECT_EQ(grid.Model().Col(), 0);

  grid.SetFocus();
  ui::test::ProcessEvents();
  for (const char* cell : {"0", "30", "1", "31", "80", "2"}) {
    for (const char* key = cell; *key; ++key) QTest::keyClick(QApplication::focusWidget(), *key);
    ui::test::PressKey(Qt::Key_Tab);
  }
  EXPECT_EQ(grid.Model().LeftCol(), 0);
  d.SaveScreenshot("dlg_Recode_typed");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("RECode X1 X4\r\n0 30 1\r\n31 80 2\r\n\r\n"));
  ui::test::ProcessEvents();
}

}  // namespace
}  // namespace tolvar::dialogues::manage
