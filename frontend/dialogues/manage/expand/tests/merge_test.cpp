// The Expand dialogue driven by name: proposed targets, the first free column chosen in the
// target list, the OK rule.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/manage/expand/merge_form.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"

namespace tolvar::dialogues::manage {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

TEST(MergeDialogue, ProposesTargetsAndSendsTheMatch) {
  DialogueBench bench;
  bench.OpenWorksheet(dialogues::testing::WorksheetWithColumns(
      {{"", 10}, {"", 10}, {"", 10}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"Code", 4}, {"", 0}, {"", 0}, {"", 0}}));
  Dialogue dialogue(kMergeForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Expand");
  d.Click("cmdInto");  // the first free column is chosen in the list
  EXPECT_EQ(d.Text("txtInto"), "X4");
  d.SetText("txtData", "X1 X2");
  EXPECT_EQ(d.Text("txtInto"), "X4, X5");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Choose("cboFrom", "X3");
  d.Choose("cboTo", "X8(Code)");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.SaveScreenshot("dlg_Merge");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("COPy X1 X2;INTo X4, X5;MATch X3 'Code'"));
  EXPECT_THAT(bench.output.appends, IsEmpty());
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 4"));

  d.Open();
  EXPECT_EQ(d.Text("txtData"), "X1 X2");
  d.SetText("txtData", "");
  EXPECT_EQ(d.Text("txtInto"), "");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::manage
