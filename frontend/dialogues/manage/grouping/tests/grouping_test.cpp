// The grouping dialogue driven by name: proposed group and level columns, the boundaries frame,
// the echo.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/manage/grouping/grouping_command.h"
#include "frontend/dialogues/manage/grouping/grouping_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"

namespace tolvar::dialogues::manage {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

// Follows one sitting: choosing data, the proposals it brings, the save and boundary boxes
// switching each other on and off, OK, then a second opening of the same Dialogue object.
TEST(GroupingDialogue, ProposesGroupAndLevelColumnsAndEchoesItsCaption) {
  DialogueBench bench;
  // X1-X3 are the data and X4 holds four limits under a name, so X5 is the first of eight empty
  // columns left to propose.
  std::vector<dialogues::testing::ColumnSpec> columns = {{"", 20}, {"", 20}, {"", 20}, {"Limits", 4}};
  for (int i = 0; i < 8; ++i) columns.push_back({"", 0});
  bench.OpenWorksheet(dialogues::testing::WorksheetWithColumns(columns));
  Dialogue dialogue(kGroupingForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Grouped Frequency Distribution");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Select("lstData", {"X1", "X2", "X3"});
  d.Click("cmdData");
  EXPECT_EQ(d.Text("txtData"), "X1-X3");
  // Three data columns claim the first three empty columns for groups and the next three for
  // levels, so the two proposals never share a column.
  EXPECT_EQ(d.Text("txtInto"), "X5-X7");
  EXPECT_EQ(d.Text("txtLevelsInto"), "X8-X10");
  EXPECT_FALSE(d.Usable("chkSaveLevels"));
  d.Tick("chkSave");
  d.Tick("chkSaveLevels");
  EXPECT_TRUE(d.Usable("txtLevelsInto"));
  d.Tick("chkBound");
  EXPECT_TRUE(d.Usable("cboBound"));
  d.Choose("cboBound", "X4(Limits)");
  // Boundaries and values exclude each other: ticking this one clears chkBound.
  d.Tick("chkValue");
  EXPECT_EQ(d.Text("chkBound"), "0");
  // The second source is the typed box. X4 stays chosen in the disabled list but must not reach
  // the command.
  d.Tick("optWhere", 1);
  EXPECT_FALSE(d.Usable("cboBound"));
  d.SetText("txtBound", "0 5 10");
  d.Tick("chkDisplay");
  d.Tick("chkOmit");
  d.SaveScreenshot("dlg_Group");
  d.PressOk();
  // One command for each data column, the nth data column paired with the nth group and level
  // columns. The typed numbers go out as VAL, not BOU.
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("GROup X1 X5 X8;VAL 0 5 10;PER;NOC\r\n"
                                                 "GROup X2 X6 X9;VAL 0 5 10;PER;NOC\r\n"
                                                 "GROup X3 X7 X10;VAL 0 5 10;PER;NOC\r\n"));
  EXPECT_EQ(bench.output.Text(), "\r\nGrouped Frequency Distribution\r\n\r\n");
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 5"));

  // Back with its values; the levels go with the groups.
  bench.commands.Clear();
  // chkSave is still ticked from the first opening, which is why the levels box is usable until it
  // is unticked.
  d.Open();
  EXPECT_TRUE(d.Usable("txtBound"));
  EXPECT_EQ(d.Text("txtBound"), "0 5 10");
  EXPECT_TRUE(d.Usable("txtLevelsInto"));
  d.Untick("chkSave");
  EXPECT_FALSE(d.Usable("txtLevelsInto"));
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::manage
