// The goodness-of-fit dialogue driven by the names of its controls: OK needs both columns and
// the number of parameters, and the rows to be combined are kept while their frame is hidden.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/statistics/descriptive/goodness/goodness_form.h"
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

// Members are built in the order they are declared: the dialogue takes the bench's services and
// the driver takes the dialogue, so moving one above what it uses would hand over an object not
// yet constructed. The worksheet is opened in SetUp, after all three exist and before a test opens
// the dialogue.
class GoodnessDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override { bench.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"", 12}, {"", 12}, {"", 0}})); }
  DialogueBench bench;
  Dialogue dialogue{kGoodnessForm, bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(GoodnessDialogueTest, OkNeedsBothColumnsAndTheNumberOfParameters) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Goodness of Fit");
  EXPECT_EQ(d.Text("txtParams"), "1");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Choose("cboObserved", "X1");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  // A typed column counts as well as a chosen one, since the rule for OK asks only that the box is
  // filled.
  d.SetText("cboExpected", "X2");  // typed
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.SetText("txtParams", "");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  // Zero is a filled box and a valid number of parameters, unlike the empty text before it.
  d.SetText("txtParams", "0");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("CHI X1;EXP X2 0"));
  EXPECT_EQ(bench.output.Text(), "\r\nGoodness of Fit\r\n\r\n");
}

TEST_F(GoodnessDialogueTest, TheRowsToCombineAreKeptWhileHiddenAndSentWhileShown) {
  d.Open();
  EXPECT_FALSE(d.Usable("fraGroup"));
  d.Choose("cboObserved", "X1");
  d.Choose("cboExpected", "X2");
  d.Tick("chkGroup");
  // Index 4 is the last of the five rows, so this shows that the whole frame appears with the
  // tick.
  EXPECT_TRUE(d.Usable("txtFrom", 4));
  d.SetText("txtFrom", "1", 0);
  d.SetText("txtTo", "2", 0);
  d.SetText("txtFrom", "9", 1);
  d.SetText("txtTo", "11", 1);
  d.SaveScreenshot("dlg_Goodness");
  // The four texts stay in their boxes; the command leaves them out because chkGroup is no longer
  // ticked.
  d.Untick("chkGroup");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("CHI X1;EXP X2 1"));

  // The second opening restores the kept values, among them the unticked box, so the frame starts
  // hidden although its rows are filled.
  d.Open();
  EXPECT_FALSE(d.Usable("fraGroup"));
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.Tick("chkGroup");
  EXPECT_EQ(d.Text("txtTo", 1), "11");
  d.PressOk();
  // Sent() still holds the command of the first run, so only the last one is compared.
  EXPECT_EQ(bench.commands.Sent().back(), "CHI X1;EXP X2 1;GRO 1 2;GRO 9 11");
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
