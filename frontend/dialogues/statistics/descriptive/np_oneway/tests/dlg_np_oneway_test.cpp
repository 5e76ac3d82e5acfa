// The Kruskal-Wallis dialogue driven by the names of its controls: the variates offered, the
// factors of the variate's length, OK waiting for both, and the values back at the next showing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/statistics/descriptive/np_oneway/np_oneway_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::statistics {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

constexpr char kNpOnewayFactor = worksheet::kFactor;

// X1 "yield" and X2 variates of 12, X3 "Treat" a factor of 12, X4 a factor of 8, X5 a variate of
// 8, X6 empty.
worksheet::Worksheet NpOnewayTrial() {
  return dialogues::testing::WorksheetWithColumns(
      {{"yield", 12}, {"", 12}, {"Treat", 12, 0, kNpOnewayFactor}, {"", 8, 0, kNpOnewayFactor}, {"", 8}, {"", 0}});
}

class NpOnewayDialogueTest : public ::testing::Test {
 protected:
  DialogueBench bench;
  Dialogue dialogue{kNpOnewayForm, bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(NpOnewayDialogueTest, TheFactorsOfTheVariatesLengthAndOkOnceBothAreChosen) {
  bench.OpenWorksheet(NpOnewayTrial());
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Non-Parametric One-way ANOVA");
  EXPECT_THAT(d.Items("cboYvar"), ElementsAre("X1(yield)", "X2", "X5"));
  EXPECT_THAT(d.Items("cboFactor"), ElementsAre("X3(Treat)", "X4"));  // no variate: every factor
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Choose("cboYvar", "X5");
  EXPECT_THAT(d.Items("cboFactor"), ElementsAre("X4"));
  d.Choose("cboFactor", "X4");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.Choose("cboYvar", "X1(yield)");  // another variate clears the factor
  EXPECT_EQ(d.Text("cboFactor"), "");
  EXPECT_THAT(d.Items("cboFactor"), ElementsAre("X3(Treat)"));
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.SetText("cboFactor", "X4");  // a factor of another length, typed, goes all the same
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.Choose("cboFactor", "X3(Treat)");
  d.SaveScreenshot("dlg_NPOneway");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("YVAr 'yield'\r\nKRUskal 'Treat'"));
  EXPECT_EQ(bench.output.Text(), "\r\nNon-Parametric One-way ANOVA\r\n\r\n");
  EXPECT_THAT(bench.worksheetWindow.calls, IsEmpty());

  d.Open();  // the variate refills the factor list before the factor comes back
  EXPECT_EQ(d.Text("cboYvar"), "X1(yield)");
  EXPECT_EQ(d.Text("cboFactor"), "X3(Treat)");
  EXPECT_TRUE(d.Usable("cmdOkay"));
}

TEST_F(NpOnewayDialogueTest, AWorksheetWithoutVariatesOffersNone) {
  bench.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"", 12, 0, kNpOnewayFactor}, {"", 0}}));
  d.Open();
  EXPECT_THAT(d.Items("cboYvar"), IsEmpty());
  EXPECT_FALSE(d.Usable("cmdOkay"));
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
