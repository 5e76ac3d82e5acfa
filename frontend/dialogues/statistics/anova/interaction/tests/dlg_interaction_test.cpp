// The Interactions dialogue driven as a user works it: each change of the factors proposes the
// result columns they need, combining is offered only for two factors, too many factors are
// hinted at while typing and refused at OK, and "with label" proposes the first empty label
// column with the choice of existing combinations.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/statistics/anova/interaction/interaction_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::statistics {
namespace {

using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// X1 to X5 factors of 10 values (X3 'Dose'), X6 a factor of 12, X7 an interaction column,
// X8 a variate, X9 locked and empty, X10 to X25 empty; L1 holds labels, L2 is empty.
worksheet::Worksheet InteractionWorksheet() {
  std::vector<dialogues::testing::ColumnSpec> columns = {{"", 10, 0, worksheet::kFactor},
                                              {"", 10, 0, worksheet::kFactor},
                                              {"Dose", 10, 0, worksheet::kFactor},
                                              {"", 10, 0, worksheet::kFactor},
                                              {"", 10, 0, worksheet::kFactor},
                                              {"", 12, 0, worksheet::kFactor},
                                              {"", 10, 0, worksheet::kInteraction},
                                              {"", 10},
                                              {"", 0, 1}};
  for (int i = 0; i < 16; ++i) columns.push_back({"", 0});
  worksheet::Worksheet ws = dialogues::testing::WorksheetWithColumns(columns);
  for (int i = 0; i < 7; ++i) ws.columns[i].degreesOfFreedom = 1;
  ws.labelColumns[0].labels = {"low", "high"};
  return ws;
}

class InteractionDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override { bench.OpenWorksheet(InteractionWorksheet()); }
  DialogueBench bench;
  Dialogue interaction{kInteractionForm, bench.services};
  DialogueDriver d{interaction};
};

TEST_F(InteractionDialogueTest, EachChangeOfTheFactorsProposesTheResultColumnsTheyNeed) {
  d.Open();
  EXPECT_THAT(d.Items("lstFactor"), ElementsAre("X1", "X2", "X3(Dose)", "X4", "X5", "X6"));
  const std::pair<std::string, std::string> cases[] = {{"X1", ""},           {"X1, X2", "X10"}, {"X1-X3", "X10-X13"},
                                                       {"X1-X4", "X10-X20"}, {"X1-X5", ""},     {"", ""}};
  for (const auto& [factors, proposed] : cases) {
    d.SetText("txtFactor", factors);
    EXPECT_EQ(d.Text("txtInto"), proposed) << factors;
    EXPECT_EQ(d.Usable("cmdOkay"), !proposed.empty()) << factors;
    // Five or more factors: a hint beside the lists, no message box while typing.
    EXPECT_EQ(d.Usable("lblTooMany"), factors == "X1-X5") << factors;
    if (factors == "X1-X5") d.SaveScreenshot("dlg_Interaction_five_factors");
  }
  // A typed result list is replaced by the next proposal.
  d.Select("lstFactor", {"X2", "X4"});
  d.Click("cmdFactor");
  d.SetText("txtInto", "X22");
  d.SetText("txtFactor", "X2, X4, X5");
  EXPECT_EQ(d.Text("txtInto"), "X10-X13");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("INT X2 X4 X10\r\nINT X10 X5 X13\r\nINT X2 X5 X11\r\nINT X4 X5 X12"));
  EXPECT_THAT(bench.output.appends, IsEmpty());
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 10"));
}

TEST_F(InteractionDialogueTest, CombiningIsOfferedOnlyForTwoFactors) {
  d.Open();
  d.SetText("txtFactor", "X1");
  EXPECT_FALSE(d.Usable("optCombine"));
  d.SetText("txtFactor", "X1, X2");
  ASSERT_TRUE(d.Usable("optCombine"));
  EXPECT_FALSE(d.Usable("chkLabel"));
  d.SetValue("optCombine", 1);
  EXPECT_EQ(d.Text("txtInto"), "X10");  // the choice proposes nothing new
  // "with label": the first empty label column, and then the choice of combinations present.
  EXPECT_FALSE(d.Usable("cboLabel"));
  d.Tick("chkLabel");
  EXPECT_EQ(d.Text("cboLabel"), "L2");
  EXPECT_TRUE(d.Usable("chkPresent"));
  d.SetText("cboLabel", "");
  EXPECT_FALSE(d.Usable("chkPresent"));
  d.Untick("chkLabel");
  EXPECT_FALSE(d.Usable("cboLabel"));
  d.Tick("chkLabel");
  EXPECT_EQ(d.Text("cboLabel"), "L2");
  d.Tick("chkPresent");
  // A third factor goes back to interaction columns.
  d.SetText("txtFactor", "X1, X2, X4");
  EXPECT_TRUE(d.Text("optInteraction") == "1");
  EXPECT_FALSE(d.Usable("optCombine"));
  EXPECT_FALSE(d.Usable("chkLabel"));
  EXPECT_FALSE(d.Usable("cboLabel"));
  EXPECT_FALSE(d.Usable("chkPresent"));
  d.SetText("txtFactor", "X1, X2");
  d.SetValue("optCombine", 1);
  d.Tick("chkLabel");
  d.SaveScreenshot("dlg_Interaction");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("INT X1 X2 X10;FAC L2;PRE"));

  // Reopened: the factors and combining come back; the label does not.
  d.Open();
  EXPECT_EQ(d.Text("txtFactor"), "X1, X2");
  EXPECT_EQ(d.Text("optCombine"), "1");
  EXPECT_EQ(d.Text("txtInto"), "X10");
  EXPECT_EQ(d.Text("chkLabel"), "0");
  EXPECT_FALSE(d.Usable("cboLabel"));
  d.PressCancel();
}

TEST_F(InteractionDialogueTest, RefusalsAtOkSendNothing) {
  d.Open();
  d.SetText("txtFactor", "X1-X5");
  d.SetText("txtInto", "X10-X25");
  bench.prompts.Answer(ui::Reply::Ok, "No more than four factors may be specified");
  d.PressOk();
  d.SetText("txtFactor", "X1-X3");
  d.SetText("txtInto", "X10-X12");
  bench.prompts.Answer(ui::Reply::Ok, "4 Columns must be specified to hold the results");
  d.PressOk();
  // Factors of different lengths: the factors are emptied.
  d.SetText("txtFactor", "X1, X6");
  bench.prompts.Answer(ui::Reply::Ok, "The selected factors must have the same length");
  d.PressOk();
  EXPECT_EQ(d.Text("txtFactor"), "");
  EXPECT_EQ(d.Text("txtInto"), "");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
