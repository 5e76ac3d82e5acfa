// The split dates dialogue driven by name: the worked example, too few free columns, a typed
// count of columns.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/manage/split_dates/split_dates_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/manage/split_dates/tests/daily_columns.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"

namespace tolvar::dialogues::manage {
namespace {

using ::testing::ElementsAre;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

class SplitDatesDialogueTest : public ::testing::Test {
 protected:
  DialogueBench bench;
};

TEST_F(SplitDatesDialogueTest, WorkedExampleAndTooFewColumns) {
  bench.OpenWorksheet(Daily(3653, 11), "Rain.wor");
  bench.program.startMonth = 7;
  Dialogue dialogue{kSplitDatesForm, bench.services};
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_FALSE(d.Usable("cboMonth"));
  EXPECT_EQ(d.Text("cboMonth"), "July");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Choose("cboValues", "X1");
  EXPECT_EQ(d.Text("txtInto"), "X3-X13");
  d.Choose("cboDate", "X2");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.SaveScreenshot("dlg_SplitDates");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("SPLit 'Rain';INTo X3-X13;DATe 'Date' 7"));
  EXPECT_TRUE(bench.output.Text().empty());

  // One free column too few: no result columns, OK stays disabled.
  bench.OpenWorksheet(Daily(3653, 10), "Short.wor");
  d.Open();
  d.Choose("cboValues", "X1");
  d.Choose("cboDate", "X2");
  EXPECT_EQ(d.Text("txtInto"), "");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  // A typed count overrides the worked-out one.
  d.SetText("txtColumns", "3");
  EXPECT_EQ(d.Text("txtInto"), "X3-X5");
  d.Tick("optWs", 1);
  EXPECT_EQ(d.Text("txtInto"), "X1-X3");
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::manage
