// The Kaplan-Meier dialogue driven by the names of its controls: the column lists, OK's
// enabling by the data column, the confidence level's controls, an empty data column that
// stops OK, and the worked example with the caption in the output window.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/statistics/descriptive/kaplan/kaplan_command.h"
#include "frontend/dialogues/statistics/descriptive/kaplan/kaplan_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/form_dialogue_test.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::statistics {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueDriver;

// X1 "Time" and X2 of 12 values, X3 a factor of 12, X4 and X5 empty.
worksheet::Worksheet Trial() {
  std::vector<dialogues::testing::ColumnSpec> columns = {{"Time", 12}, {"", 12}, {"", 12, 0, worksheet::kFactor}};
  columns.resize(5);
  return dialogues::testing::WorksheetWithColumns(columns);
}

class KaplanDialogueTest : public dialogues::testing::FormDialogueTest<kKaplanForm, Trial> {};

TEST_F(KaplanDialogueTest, OkFollowsTheDataColumnAndTheLevelFollowsTheInterval) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Kaplan-Meier");
  EXPECT_THAT(d.Items("cboData", 0), ElementsAre("X1(Time)", "X2"));
  EXPECT_THAT(d.Items("cboData", 1), ElementsAre("X1(Time)", "X2"));
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.SetText("cboData", "   ", 0);
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Choose("cboData", "X2", 1);
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Choose("cboData", "X1", 0);
  EXPECT_TRUE(d.Usable("cmdOkay"));

  EXPECT_FALSE(d.Usable("cboConfidence"));
  d.Tick("chkConfidence");
  for (const char* shown : {"lblConfidence", "cboConfidence", "lblPercent"}) EXPECT_TRUE(d.Usable(shown)) << shown;
  d.SetText("cboConfidence", "90");
  d.Tick("ChkPlot");
  d.SaveScreenshot("dlg_Kaplan");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("KAPlan 'Time';censor X2;Gre 90;plot"));
  EXPECT_EQ(bench.output.Text(), "\r\nKaplan-Meier\r\n\r\n");

  d.Open();
  EXPECT_EQ(d.Text("cboData", 0), "X1(Time)");
  EXPECT_EQ(d.Text("cboConfidence"), "90");
  d.Untick("chkConfidence");
  EXPECT_FALSE(d.Usable("cboConfidence"));
}

TEST_F(KaplanDialogueTest, AnEmptyDataColumnStopsOk) {
  d.Open();
  d.SetText("cboData", "X4", 0);
  bench.prompts.Answer(ui::Reply::Ok, std::string(kSurvivalDataColumnEmpty));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  EXPECT_NE(bench.prompts.Questions().back().title, dialogue.Caption());
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
