// The comparison of regression dialogue driven as a user works it: the response of the current
// model is chosen at opening, the plot frames follow their boxes, OK sends the fits with the
// matrix made large enough, and a residual plot that cannot be written sends nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/statistics/regression/compreg/compreg_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "platform/ui/controls_views.h"
#include "platform/ui/forms/testing/layout_check.h"

namespace tolvar::dialogues::statistics {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

// X1 the response, X2 'Height', X3 a factor of three levels, X4 a factor of one level, then
// `free` empty columns; the current model's response is X1.
worksheet::Worksheet GroupsWorksheet(int free) {
  std::vector<dialogues::testing::ColumnSpec> columns = {
      {"", 20}, {"Height", 20}, {"", 20, 0, worksheet::kFactor}, {"", 20, 0, worksheet::kFactor}};
  for (int i = 0; i < free; ++i) columns.push_back({"", 0});
  worksheet::Worksheet ws = dialogues::testing::WorksheetWithColumns(columns);
  ws.columns[2].degreesOfFreedom = 2;
  ws.header[9] = 1;
  return ws;
}

class CompregDialogueTest : public ::testing::Test {
 protected:
  void ShowTab(int tab) { static_cast<ui::TabContainer&>(d.Control("TabOne1")).SetCurrTab(tab); }
  // Opens the dialogue on a worksheet with `free` empty columns, the explanatory column and the
  // factor ("" for none) chosen.
  void OpenWith(int free, std::string_view factor) {
    bench.OpenWorksheet(GroupsWorksheet(free));
    d.Open();
    d.Choose("cboXvar", "X2(Height)");
    if (!factor.empty()) d.Choose("cboBy", factor);
  }

  DialogueBench bench;
  Dialogue compreg{kCompregForm, bench.services};
  DialogueDriver d{compreg};
};

TEST_F(CompregDialogueTest, TheResponseOfTheCurrentModelIsChosenAndThePlotFramesFollowTheirBoxes) {
  bench.OpenWorksheet(GroupsWorksheet(12));
  d.Open();
  EXPECT_EQ(d.Text("cboYvar"), "X1");
  EXPECT_THAT(d.Items("cboBy"), ElementsAre("X3", "X4"));
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Choose("cboXvar", "X2(Height)");
  EXPECT_TRUE(d.Usable("cmdOkay"));

  ShowTab(1);
  EXPECT_FALSE(d.Usable("fraPlot"));
  EXPECT_FALSE(d.Usable("FraPlotResiduals"));
  ShowTab(0);
  d.Tick("chkPlot");
  d.Tick("chkResidual");
  ShowTab(1);
  EXPECT_TRUE(d.Usable("fraPlot"));
  EXPECT_TRUE(d.Usable("FraPlotResiduals"));
  EXPECT_FALSE(d.Usable("OptDiagPlot", 2));
  EXPECT_FALSE(d.Usable("CboOtherX"));
  d.Tick("OptDiagPlot", 1);
  EXPECT_TRUE(d.Usable("CboOtherX"));
  EXPECT_THAT(ui::test::LayoutFindings(compreg), IsEmpty());
  d.SaveScreenshot("dlg_Compreg_plot");
  ShowTab(0);
  d.SaveScreenshot("dlg_Compreg_regress");
  ui::test::TickEveryBox(compreg);
  EXPECT_THAT(ui::test::LayoutFindings(compreg), IsEmpty());
  d.PressCancel();
}

TEST_F(CompregDialogueTest, OkSendsTheFitsAfterMakingTheMatrixLargeEnoughAndReopensWithTheChoices) {
  OpenWith(12, "X3");
  d.Tick("OptModel", 1);
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre("Ind X3 X5-X7\r\nInd X3 X8-X10;var 'Height'\r\nTERms X1 'Height' X5-X7X8-X10\r\nYVAr X1\r\n"
                          " :Fit 'Height':Est\r\nFit X5-X7'Height';Noconstant:Est\r\n"
                          "Fit X5-X7X8-X10;Comp ;Noconstant :Est\r\nremove v1\r\nRemove X5-X10"));
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResizeSSPMatrix 8"));
  EXPECT_THAT(bench.output.Text(), HasSubstr("Comparison of regression"));

  d.Open();
  EXPECT_EQ(d.Text("cboXvar"), "X2(Height)");
  EXPECT_EQ(d.Text("cboBy"), "X3");
  EXPECT_EQ(d.Text("OptModel", 1), "1");
  d.PressCancel();
}

TEST_F(CompregDialogueTest, WithoutAGroupingFactorOkFitsTheSingleLineAndUnticksTheGroupModels) {
  OpenWith(12, "");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("TERms X1 'Height'\r\nYVAr X1 :Fit 'Height':Est\r\nremove v1\r\n"));
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResizeSSPMatrix 2"));
  d.Open();
  EXPECT_EQ(d.Text("chkSummary", 0), "1");
  EXPECT_EQ(d.Text("chkSummary", 2), "0");
  EXPECT_EQ(d.Text("chkSummary", 3), "0");
  d.PressCancel();
}

TEST_F(CompregDialogueTest, AFactorOfOneLevelOrTooFewColumnsSendsNothing) {
  OpenWith(3, "X4");
  bench.prompts.Answer(ui::Reply::Ok, "The grouping factor must be a factor column with at least 2 levels");
  d.PressOk();
  d.Choose("cboBy", "X3");
  bench.prompts.Answer(ui::Reply::Ok, "Insufficient free columns in worksheet. 4 free columns are required.");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
