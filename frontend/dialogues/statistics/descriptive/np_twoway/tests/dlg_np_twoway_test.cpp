// The Friedman dialogue driven by the names of its controls: the row and column factor lists
// following the variate and the row factor, OK's refusal without both factors, and the values
// back in order at the next showing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/statistics/descriptive/np_twoway/np_twoway_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/form_dialogue_test.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::statistics {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueDriver;

constexpr char kNpTwowayFactor = worksheet::kFactor;

// X1 "score" of 12, X2 "judge", X3 and X4 factors of 12, X5 a factor of 8, X6 a variate of 8.
worksheet::Worksheet Tasting() {
  return dialogues::testing::WorksheetWithColumns({{"score", 12},
                                        {"judge", 12, 0, kNpTwowayFactor},
                                        {"", 12, 0, kNpTwowayFactor},
                                        {"", 12, 0, kNpTwowayFactor},
                                        {"", 8, 0, kNpTwowayFactor},
                                        {"", 8}});
}

class NpTwoWayDialogueTest : public dialogues::testing::FormDialogueTest<kNpTwoWayForm, Tasting> {};

TEST_F(NpTwoWayDialogueTest, TheFactorListsFollowTheVariateAndTheRowFactor) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Non-Parametric Two-way ANOVA");
  EXPECT_THAT(d.Items("cboData"), ElementsAre("X1(score)", "X6"));
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Choose("cboData", "X1(score)");
  EXPECT_TRUE(d.Usable("cmdOkay"));  // the factors do not take part
  EXPECT_THAT(d.Items("cboFactor"), ElementsAre("X2(judge)", "X3", "X4"));
  d.Choose("cboFactor", "X3");
  EXPECT_THAT(d.Items("cboFactor2"), ElementsAre("X2(judge)", "X4"));  // never the row factor
  d.Choose("cboFactor2", "X4");
  d.Choose("cboFactor", "X2(judge)");  // another row factor clears the column factor
  EXPECT_EQ(d.Text("cboFactor2"), "");
  EXPECT_THAT(d.Items("cboFactor2"), ElementsAre("X3", "X4"));
  d.Choose("cboFactor2", "X4");
  d.Choose("cboData", "X6");  // another variate clears both
  EXPECT_EQ(d.Text("cboFactor"), "");
  EXPECT_EQ(d.Text("cboFactor2"), "");
  EXPECT_THAT(d.Items("cboFactor"), ElementsAre("X5"));
}

TEST_F(NpTwoWayDialogueTest, OkRefusesWithoutBothFactorsThenSendsAndTheValuesComeBackInOrder) {
  d.Open();
  d.Choose("cboData", "X1(score)");
  d.Choose("cboFactor", "X2(judge)");
  bench.prompts.Answer(ui::Reply::Ok, "The data column and two factor columns must be specified");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  d.Choose("cboFactor2", "X3");
  d.SaveScreenshot("dlg_NPTwoWay");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("YVAr 'score'\r\nFRIedman 'judge' X3"));
  EXPECT_EQ(bench.output.Text(), "\r\nNon-Parametric Two-way ANOVA\r\n\r\n");

  d.Open();
  EXPECT_EQ(d.Text("cboData"), "X1(score)");
  EXPECT_EQ(d.Text("cboFactor"), "X2(judge)");
  EXPECT_EQ(d.Text("cboFactor2"), "X3");
  EXPECT_THAT(d.Items("cboFactor2"), ElementsAre("X3", "X4"));
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
