// The circular statistics dialogue driven by the names of its controls: OK follows the data
// box whether a column is chosen, typed or restored at the next showing; the options frame keeps
// its values while hidden and sends them only while shown.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/statistics/descriptive/circular/circular_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/worksheet/file/worksheet.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::statistics {
namespace {

using ::testing::ElementsAre;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

class CircularDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bench.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"", 0}, {"", 0}, {"", 0}, {"wind", 20}, {"", 20}, {"", 0}}));
  }
  DialogueBench bench;
  Dialogue dialogue{kCircularForm, bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(CircularDialogueTest, OkFollowsTheDataBoxWhetherChosenTypedOrRestored) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Descriptive statistics for circular data");
  EXPECT_THAT(d.Items("cboData"), ElementsAre("X4(wind)", "X5"));
  EXPECT_EQ(d.Text("cboTotal"), "360");
  EXPECT_THAT(d.Items("cboTotal"), ElementsAre("6.2832", "24", "360", "365", "366"));
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.SetText("cboData", "X5");  // typed
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.SetText("cboData", "");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Choose("cboData", "X4(wind)");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.SetText("cboTotal", "24");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("CIRcular 'wind';FULl 24"));
  EXPECT_EQ(bench.output.Text(), "\r\nDescriptive statistics for circular data\r\n\r\n");

  // Restored at the next showing: OK can be pressed at once.
  d.Open();
  EXPECT_EQ(d.Text("cboData"), "X4(wind)");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.SetText("cboTotal", "");  // an empty full circle sends the option with nothing after it
  d.PressOk();
  EXPECT_EQ(bench.commands.Sent().back(), "CIRcular 'wind';FULl ");
}

TEST_F(CircularDialogueTest, TheOptionsCountOnlyWhileShownAndComeBackWithTheirValues) {
  d.Open();
  EXPECT_FALSE(d.Usable("fraOptions"));
  d.Choose("cboData", "X5");
  d.Tick("chkOptions");
  EXPECT_TRUE(d.Usable("chkVonMises"));
  d.Tick("chkVonMises");
  d.Tick("chkSkew");
  d.Choose("cboData2", "X4(wind)");
  d.SetText("txtOmit", "5");
  d.SaveScreenshot("dlg_Circular");
  d.Untick("chkOptions");
  EXPECT_FALSE(d.Usable("fraOptions"));
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("CIRcular X5"));

  d.Open();
  EXPECT_FALSE(d.Usable("fraOptions"));
  d.Tick("chkOptions");
  EXPECT_EQ(d.Text("chkVonMises"), "1");
  EXPECT_EQ(d.Text("txtOmit"), "5");
  d.PressOk();
  EXPECT_EQ(bench.commands.Sent().back(), "CIRcular X5;VON;ALL;WEIght 'wind';REStrict 5");
  d.Open();
  EXPECT_TRUE(d.Usable("fraOptions"));
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
