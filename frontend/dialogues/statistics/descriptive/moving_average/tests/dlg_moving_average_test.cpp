// The moving averages dialogue driven by the names of its controls: its lists at opening, OK's
// enabling, the weights' two boxes, the residuals' column proposed beside the average's, and
// what OK sends and the next showing brings back.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/statistics/descriptive/moving_average/moving_average_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/form_dialogue_test.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/worksheet/file/worksheet.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::statistics {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueDriver;

// X1 "Sales" (24 values), X2 (24), X3 locked and empty, X4 to X8 empty.
worksheet::Worksheet Series() {
  // The third number of a spec locks the column; resize then adds five default specs, empty and
  // unlocked, for X4 to X8.
  std::vector<dialogues::testing::ColumnSpec> columns = {{"Sales", 24}, {"", 24}, {"", 0, 1}};
  columns.resize(8);
  return dialogues::testing::WorksheetWithColumns(columns);
}

// The fixture takes the form and the worksheet's maker as template arguments and supplies the
// dialogue, its driver d and the bench that records what is sent.
class MovingAverageDialogueTest : public dialogues::testing::FormDialogueTest<kMovingAverageForm, Series> {};

// Into is filled from the start, so choosing the data is enough to enable OK; emptying Into
// disables it again, and a typed X6 enables it once more. The two weights boxes swap with the
// option buttons, one usable at a time.
TEST_F(MovingAverageDialogueTest, ListsAtOpeningAndOksEnabling) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Moving Averages");
  EXPECT_THAT(d.Items("cboData"), ElementsAre("X1(Sales)", "X2"));
  EXPECT_EQ(d.Text("cboData"), "");
  EXPECT_EQ(d.Text("cboInto"), "X3");  // the first empty column, locked or not, is chosen
  EXPECT_THAT(d.Items("cboWeights", 0),
              ElementsAre("0.333 0.334 0.333", "0.25 0.5 0.25", "0.2 0.2 0.2 0.2 0.2", "0.1 0.25 0.3 0.25 0.1",
                          "0.05 0.1 0.2 0.3 0.2 0.1 0.05",
                          "0.04167 0.083333 0.083333 0.083333 0.083333 0.083334 0.083334 0.083334 0.083333 "
                          "0.083333 0.083333 0.083333 0.04167"));
  EXPECT_EQ(d.Text("cboWeights", 0), "0.333 0.334 0.333");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  EXPECT_FALSE(d.Usable("cboWeights", 1));
  EXPECT_FALSE(d.Usable("cboResiduals"));

  d.Choose("cboData", "X1(Sales)");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.SetText("cboInto", "");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.SetText("cboInto", "X6");
  EXPECT_TRUE(d.Usable("cmdOkay"));

  d.Tick("OptWeights", 1);
  EXPECT_FALSE(d.Usable("cboWeights", 0));
  EXPECT_TRUE(d.Usable("cboWeights", 1));
  EXPECT_THAT(d.Items("cboWeights", 1), ElementsAre("X1(Sales)", "X2"));
  d.Tick("OptWeights", 0);
  EXPECT_TRUE(d.Usable("cboWeights", 0));
  EXPECT_FALSE(d.Usable("cboWeights", 1));
}

// Both weights boxes sit at the same place, so the layout holds only while one is hidden. It is
// therefore checked three times: at opening, with the ticked boxes bringing up the residuals'
// column, and with the weights column in place of the typed weights.
TEST_F(MovingAverageDialogueTest, NoControlOverlapsAnotherAndEveryCaptionFits) {
  d.Open();
  EXPECT_THAT(ui::test::LayoutFindings(dialogue), IsEmpty());
  ui::test::TickEveryBox(dialogue);
  EXPECT_THAT(ui::test::LayoutFindings(dialogue), IsEmpty());
  d.Tick("OptWeights", 1);
  EXPECT_THAT(ui::test::LayoutFindings(dialogue), IsEmpty());
}

TEST_F(MovingAverageDialogueTest, SaveResidualsProposesAFreeColumnOtherThanTheAverages) {
  d.Open();
  // Into is set before the tick because the residuals' column is proposed at the tick; with X3
  // left in Into the proposal would be X4.
  d.SetText("cboInto", "X4");
  d.Tick("chkSave");
  EXPECT_TRUE(d.Usable("cboResiduals"));
  EXPECT_EQ(d.Text("cboResiduals"), "X5");  // X3 is locked, X4 takes the average
  d.Untick("chkSave");
  EXPECT_FALSE(d.Usable("cboResiduals"));
}

TEST_F(MovingAverageDialogueTest, OkSendsTheCommandAndTheNextShowingProposesTheColumnsAfresh) {
  d.Open();
  d.Choose("cboData", "X1(Sales)");
  d.SetText("cboInto", "X4");
  d.Choose("cboWeights", "0.25 0.5 0.25", 0);
  d.SetText("txtLag", "1");
  d.Tick("chkSave");
  d.Tick("chkDisplay");
  d.Tick("chkPlot");
  d.SaveScreenshot("dlg_MovingAv");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  // The whole analysis goes as one command of several lines. Sales goes by its name in
  // apostrophes, X4 and X5 as they stand, and 24 is the length of Sales; the 9 and the last 1 of
  // the LINe line are the symbol and line colours.
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre("MOV 'Sales' X4;weights 0.25 0.5 0.25;lag 1;res X5\r\ndis 'Sales' X4\r\n"
                          "ENTer '\\Number';DATa (1]24)\r\nSYMbol 'Sales' 1 2 9\r\nLINe X4 1 1 1\r\n"
                          "PLOt 'Sales' X4 '\\Number';TITle \"Moving average and original data\"\r\nREM '\\Number'"));
  EXPECT_EQ(bench.output.Text(), "\r\nMoving Averages\r\n\r\n");
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 4"));

  d.Open();
  EXPECT_EQ(d.Text("cboData"), "X1(Sales)");
  EXPECT_EQ(d.Text("cboWeights", 0), "0.25 0.5 0.25");
  EXPECT_EQ(d.Text("txtLag"), "1");
  EXPECT_EQ(d.Text("chkPlot"), "1");
  EXPECT_EQ(d.Text("cboInto"), "X3");       // not kept: the first empty column again
  // The worksheet has not changed, as the command was only recorded, so X4 is still empty; with X3
  // locked and also standing in Into, X4 is the first column free for the residuals.
  EXPECT_EQ(d.Text("cboResiduals"), "X4");  // restored ticked: proposed anew
  EXPECT_TRUE(d.Usable("cboResiduals"));
  d.PressCancel();
  // Still the one command from OK: Cancel sends nothing.
  EXPECT_THAT(bench.commands.Sent(), ::testing::SizeIs(1));
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
