// The Sort dialogue driven by the names of its controls: the columns to sort propose as many
// free columns, the target may be typed, OK sends and scrolls the worksheet to the target, and
// the columns come back at the next opening only while they still hold data.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/data/sort/sort_form.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/controls_lists.h"

namespace tolvar::dialogues::data {
namespace {

using ::testing::ElementsAre;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

// Data in X1 to X7 (X2 named Rain), X8 to X10 free.
worksheet::Worksheet SortSample(std::int32_t fifthColumn = 10) {
  return dialogues::testing::WorksheetWithColumns({{"", 10}, {"Rain", 10}, {"", 10}, {"", 10}, {"", fifthColumn}, {"", 10},
                                        {"", 10}, {"", 0}, {"", 0}, {"", 0}});
}

class SortDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override { bench.OpenWorksheet(SortSample(), "sort.wor"); }

  DialogueBench bench;
};

TEST_F(SortDialogueTest, TheColumnsToSortProposeAsManyFreeColumns) {
  Dialogue dialogue(kSortForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Sort");
  EXPECT_EQ(GetListItems(static_cast<ui::ListBox&>(d.Control("lstData"))).size(), 7u);
  EXPECT_THAT(GetListItems(static_cast<ui::ListBox&>(d.Control("lstInto"))), ElementsAre("X8", "X9", "X10"));
  EXPECT_FALSE(d.Usable("cmdOkay"));

  d.Select("lstData", {"X1", "X2(Rain)", "X3"});
  d.Click("cmdData");
  EXPECT_EQ(d.Text("txtData"), "X1-X3");
  EXPECT_EQ(d.Text("txtInto"), "X8-X10");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.SetText("txtInto", "");
  EXPECT_FALSE(d.Usable("cmdOkay"));

  // Fewer free columns than columns to sort: no target until one is typed.
  d.SetText("txtData", "X1-X4");
  EXPECT_EQ(d.Text("txtInto"), "");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.SetText("txtInto", "X1-X4");  // in place
  d.Tick("optDescending");
  d.SaveScreenshot("dlg_Sort");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("SORt X1-X4 X1-X4;DES"));
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 1"));
  EXPECT_EQ(bench.output.Text(), "");  // no heading is echoed
}

TEST_F(SortDialogueTest, TheNextOpeningProposesTheTargetAfreshAndDropsColumnsWithoutData) {
  Dialogue dialogue(kSortForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtData", "X5");
  d.Tick("optDescending");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("SORt X5 X8;DES"));
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 8"));

  d.Open();
  EXPECT_EQ(d.Text("txtData"), "X5");
  EXPECT_EQ(d.Text("txtInto"), "X8");
  EXPECT_EQ(d.Text("optDescending"), "1");
  d.PressCancel();

  // X5 emptied since: the saved list and its target come back empty.
  bench.OpenWorksheet(SortSample(0), "sort.wor");
  d.Open();
  EXPECT_EQ(d.Text("txtData"), "");
  EXPECT_EQ(d.Text("txtInto"), "");
  EXPECT_EQ(d.Text("optDescending"), "1");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::data
