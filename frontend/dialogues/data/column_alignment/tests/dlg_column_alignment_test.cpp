// The alignment dialogue driven by the names of its controls: every column listed, the width
// proposed from the worksheet window, and OK handing each column over.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/data/column_alignment/column_alignment_calls.h"
#include "frontend/dialogues/data/column_alignment/column_alignment_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::data {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

class ColumnAlignmentDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bench.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"Height", 10}, {"", 10}, {"", 0}}), "rain.wor");
    bench.worksheetWindow.widths = {{1, 1200}, {2, 1200}, {3, 1500}};
  }

  DialogueBench bench;
};

TEST_F(ColumnAlignmentDialogueTest, ProposesTheSharedWidthAndAlignsTheColumns) {
  Dialogue dialogue{kColumnAlignmentForm, bench.services};
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Format current or selected columns");
  EXPECT_EQ(static_cast<ui::ListBox&>(d.Control("lstData")).ListCount(), 3);  // the empty X3 too
  EXPECT_FALSE(d.Usable("cmdOkay"));

  d.Select("lstData", {"X1(Height)", "X2"});
  d.Click("cmdData");
  EXPECT_EQ(d.Text("txtWidth"), "1200");
  d.SetText("txtData", "X1-X3");
  EXPECT_EQ(d.Text("txtWidth"), "");  // X3 differs
  d.SetText("txtData", "X1-X2");
  d.SetText("txtWidth", "1800");
  d.Choose("cboAlign", "Right");
  d.SaveScreenshot("dlg_ColumnAlignment");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("SetColumnAlignment 1 2 1800", "SetColumnAlignment 2 2 1800"));
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  EXPECT_THAT(bench.output.appends, IsEmpty());  // no title is echoed

  // The list and the alignment come back; the width is proposed afresh.
  d.Open();
  EXPECT_EQ(d.Text("txtData"), "X1-X2");
  EXPECT_EQ(d.Text("cboAlign"), "Right");
  EXPECT_EQ(d.Text("txtWidth"), "1200");
  d.PressCancel();
}

TEST_F(ColumnAlignmentDialogueTest, WidthBeyondTheGridIsRefusedAndTheDialogueStaysOpen) {
  Dialogue dialogue{kColumnAlignmentForm, bench.services};
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtData", "X1");
  d.SetText("txtWidth", "40000");
  bench.prompts.Answer(ui::Reply::Ok, std::string(kWidthMessage));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.worksheetWindow.calls, IsEmpty());
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::data
