// The scatter plot and stem-and-leaf dialogues driven by the names of their controls: the X
// list following Y, the examples through OK with no heading echoed, and the values at the next
// opening.

#include "frontend/dialogues/graphics/scatter/scatter_forms.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::graphics {
namespace {

using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// X1 "Height" and X2 with 12 values, X3 with 8, X4 empty.
worksheet::Worksheet ScatterSample() { return dialogues::testing::WorksheetWithColumns({{"Height", 12}, {"", 12}, {"", 8}, {"", 0}}); }

TEST(ScatterDialogueTest, TheXListFollowsYAndTheExampleGoesWithoutAHeading) {
  DialogueBench bench;
  bench.OpenWorksheet(ScatterSample());
  Dialogue dialogue{kScatterForm, bench.services};
  DialogueDriver d{dialogue};
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "ScatterPlot");
  // X4 holds no values, so the Y list leaves it out.
  EXPECT_THAT(d.Items("cboYvar"), ElementsAre("X1(Height)", "X2", "X3"));
  EXPECT_FALSE(d.Usable("cmdOkay"));
  // An X without a Y is not enough for OK.
  d.SetText("cboXvar", "X1");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Choose("cboYvar", "X2");
  // X2 is left out as Y itself and X3 for its 8 values against 12, so only X1 remains.
  EXPECT_THAT(d.Items("cboXvar"), ElementsAre("X1(Height)"));
  EXPECT_EQ(d.Text("cboXvar"), "X1");  // what was typed stays
  d.Choose("cboYvar", "X3");
  // No other column has 8 values, so the list empties; the X1 typed above still stays in the box,
  // as the command sent below shows.
  EXPECT_THAT(d.Items("cboXvar"), IsEmpty());
  d.Choose("cboYvar", "X2");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.Tick("chkletter");
  d.SetText("txtHeight", "20");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("SCAtter X2 X1;LET;HEI 20"));
  EXPECT_EQ(bench.output.Text(), "");

  // OK kept the values, and with Y back at X2 the X list is narrowed to its length again.
  d.Open();
  EXPECT_EQ(d.Text("cboYvar"), "X2");
  EXPECT_EQ(d.Text("cboXvar"), "X1");
  EXPECT_THAT(d.Items("cboXvar"), ElementsAre("X1(Height)"));
  EXPECT_EQ(d.Text("chkletter"), "1");
  EXPECT_EQ(d.Text("txtHeight"), "20");
  EXPECT_EQ(d.Text("txtWidth"), "");
  d.SaveScreenshot("dlg_Scatter");
  d.PressCancel();
  // Still the one command from the first OK: Cancel sends nothing.
  EXPECT_EQ(bench.commands.Sent().size(), 1u);
}

TEST(StemLeafDialogueTest, ColumnsArePickedAndTheWidthStartsAt80) {
  DialogueBench bench;
  bench.OpenWorksheet(ScatterSample());
  Dialogue dialogue{kStemLeafForm, bench.services};
  DialogueDriver d{dialogue};
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Stem and Leaf");
  EXPECT_EQ(d.Text("txtWidth"), "80");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  EXPECT_THAT(d.Items("lstData"), ElementsAre("X1(Height)", "X2", "X3"));
  d.Select("lstData", {"X1(Height)", "X2"});
  // The button carries the selection into the text box as plain references joined by commas, so
  // X1(Height) arrives as X1.
  d.Click("cmdData");
  EXPECT_EQ(d.Text("txtData"), "X1, X2");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.PressOk();
  // The untouched starting width is sent too, as pri 80.
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("stem X1, X2;pri 80"));
  EXPECT_EQ(bench.output.Text(), "");

  d.Open();
  EXPECT_EQ(d.Text("txtData"), "X1, X2");
  d.Tick("chkHist");
  d.SaveScreenshot("dlg_StemLeaf");
  // An emptied width drops the pri option instead of falling back to 80, leaving only his from the
  // ticked box.
  d.SetText("txtWidth", "");
  d.PressOk();
  // The test must stop here on a wrong count, since index 1 below would read past the end.
  ASSERT_EQ(bench.commands.Sent().size(), 2u);
  EXPECT_EQ(bench.commands.Sent()[1], "stem X1, X2;his");
}

}  // namespace
}  // namespace tolvar::dialogues::graphics
