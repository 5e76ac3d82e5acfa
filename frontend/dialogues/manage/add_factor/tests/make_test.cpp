// The climatic columns dialogue driven by name: the controls each period
// shows, the proposed column and count, label columns, Apply and OK.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/manage/add_factor/make_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/manage/add_factor/make_command.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/controls_buttons.h"

namespace tolvar::dialogues::manage {
namespace {

using ::testing::ElementsAre;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

// X1 dates, X2 data, X3 onwards free; two label columns of 20 rows.
worksheet::Worksheet Climatic() { return dialogues::testing::WorksheetWithColumns({{"Date", 366}, {"", 366}, {"", 0}, {"", 0}}); }

class MakeDialogueTest : public ::testing::Test {
 protected:
  DialogueBench bench;
};

TEST_F(MakeDialogueTest, PeriodsShowTheirControlsAndApplySendsOnce) {
  bench.OpenWorksheet(Climatic(), "Rain.wor");
  Dialogue dialogue{kMakeForm, bench.services};
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_FALSE(d.Usable("cboDate"));
  EXPECT_FALSE(d.Usable("optPeriod", 6));
  EXPECT_EQ(d.Text("cboInto"), "'Month'");
  d.Tick("optPeriod", 2);
  EXPECT_EQ(d.Text("cboInto"), "'Week'");
  EXPECT_EQ(d.Text("txtPeriod"), "52");
  EXPECT_TRUE(d.Usable("txtStartWeek"));
  EXPECT_FALSE(d.Usable("cboMonths"));
  d.Tick("optPeriod", 4);
  EXPECT_EQ(d.Text("cboInto"), "'Day'");
  EXPECT_TRUE(d.Usable("lblMonth"));
  EXPECT_FALSE(d.Usable("lblPeriod"));
  EXPECT_FALSE(d.Usable("chkLabel"));
  d.Tick("optMethod", 1);
  EXPECT_TRUE(d.Usable("cboDate"));
  EXPECT_FALSE(d.Usable("txtPeriod"));
  d.Tick("optPeriod", 6);
  EXPECT_EQ(d.Text("cboInto"), "'Year'");
  d.Choose("cboDate", "X1");
  d.PressApply();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("MAKe 'Year';YEA;DATe X1"));
  EXPECT_TRUE(bench.output.Text().empty());  // no caption echoed
  d.PressOk();  // right after Apply: nothing sent twice
  EXPECT_FALSE(d.IsOpen());
  EXPECT_EQ(bench.commands.Sent().size(), 1u);

  // Years are gone with the row positions.
  d.Open();
  EXPECT_EQ(d.Text("optMethod", 1), "1");
  d.Tick("optMethod", 0);
  EXPECT_EQ(d.Text("optPeriod", 0), "1");
  EXPECT_FALSE(d.Usable("optPeriod", 6));
  d.PressCancel();
}

TEST_F(MakeDialogueTest, LabelColumns) {
  worksheet::Worksheet ws = Climatic();
  ws.labelColumns[0].labels = {"Jan"};
  bench.OpenWorksheet(ws, "Rain.wor");
  Dialogue dialogue{kMakeForm, bench.services};
  DialogueDriver d(dialogue);
  d.Open();
  d.Tick("chkLabel");
  EXPECT_EQ(d.Text("cboLabel"), "L2");  // L1 holds labels
  EXPECT_FALSE(d.Usable("LblLabel"));
  d.SetText("txtPeriod", "6");
  d.SaveScreenshot("dlg_Make");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("MAKe 'Month' L2;MON 6"));

  // Every label column in use: the first message, and no label column is sent.
  ws.labelColumns[1].labels = {"Feb"};
  bench.OpenWorksheet(ws, "Full.wor");
  d.Open();
  d.Tick("chkLabel");
  EXPECT_EQ(d.Text("cboLabel"), "");
  EXPECT_TRUE(d.Usable("LblLabel"));
  EXPECT_EQ(static_cast<ui::Label&>(d.Control("LblLabel")).Caption(), kAllLabelColumnsUsedMessage);
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::manage
