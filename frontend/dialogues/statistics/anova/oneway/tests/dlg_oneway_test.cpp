// The one-way analysis of variance dialogue driven by the names of its controls: the factor and
// other-column boxes follow the response's length, the save boxes and the degrees-of-freedom
// box, OK's refusal and the save request used up by OK, and a plot that cannot be made.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/statistics/anova/oneway/oneway_form.h"
#include "frontend/dialogues/statistics/common/analysis_options.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/form_dialogue_test.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/worksheet/file/worksheet.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::statistics {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

constexpr char kOnewayFactor = worksheet::kFactor;

// X1 "yield", X2 (a factor) and X3 of length 12; X4 (a factor) and X5 of length 8; X6 to X12 empty.
worksheet::Worksheet Trial() {
  std::vector<dialogues::testing::ColumnSpec> columns = {
      {"yield", 12}, {"", 12, 0, kOnewayFactor}, {"", 12}, {"", 8, 0, kOnewayFactor}, {"", 8}};
  columns.resize(12);
  return dialogues::testing::WorksheetWithColumns(columns);
}

class OnewayDialogueTest : public dialogues::testing::FormDialogueTest<kOnewayForm, Trial> {};

TEST_F(OnewayDialogueTest, TheFactorAndOtherColumnBoxesOfferTheColumnsOfTheResponsesLength) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "OneWay Analysis of Variance");
  EXPECT_THAT(d.Items("cboYvar"), ElementsAre("X1(yield)", "X3", "X5"));
  EXPECT_EQ(d.Text("cboYvar"), "");
  EXPECT_THAT(d.Items("cboFactor"), ElementsAre("X2", "X4"));  // no response yet: every factor
  EXPECT_FALSE(d.Usable("cmdOkay"));
  EXPECT_FALSE(d.Usable("fraSave"));
  EXPECT_FALSE(d.Usable("ChkKeep"));

  const struct {
    const char* response;
    std::vector<std::string> factors;
    std::vector<std::string> others;
  } kCases[] = {
      {"X1(yield)", {"X2"}, {"X1(yield)", "X2", "X3"}},
      {"X5", {"X4"}, {"X4", "X5"}},
      {"X3", {"X2"}, {"X1(yield)", "X2", "X3"}},
  };
  // Each new response empties the factor and other column chosen for the last one.
  d.Tick("OptPlot", 1);
  d.Tick("OptDiagPlot", 1);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.response);
    d.Choose("cboYvar", c.response);
    EXPECT_EQ(d.Items("cboFactor"), c.factors);
    EXPECT_EQ(d.Text("cboFactor"), "");
    EXPECT_EQ(d.Items("CboOtherX"), c.others);
    EXPECT_EQ(d.Text("CboOtherX"), "");
    EXPECT_FALSE(d.Usable("cmdOkay"));
    d.Choose("cboFactor", c.factors.front());
    d.Choose("CboOtherX", c.others.back());
    EXPECT_TRUE(d.Usable("cmdOkay"));
  }
  d.SetText("cboYvar", "");
  EXPECT_THAT(d.Items("cboFactor"), ElementsAre("X2", "X4"));
  EXPECT_FALSE(d.Usable("cmdOkay"));
}

TEST_F(OnewayDialogueTest, EachStatisticProposesAFreeColumnAndTheSumsOfSquaresTheirDegreesOfFreedomToo) {
  d.Open();
  d.Tick("chkSave");
  EXPECT_TRUE(d.Usable("fraSave"));
  EXPECT_FALSE(d.Usable("cboStatInto", 1));
  d.Tick("chkStats", 1);
  EXPECT_EQ(d.Text("cboStatInto", 1), "X6");
  d.Tick("chkStats", 5);
  EXPECT_EQ(d.Text("cboStatInto", 5), "X7");
  EXPECT_EQ(d.Text("cboStatInto", 6), "X8");
  EXPECT_TRUE(d.Usable("lblDf"));
  EXPECT_TRUE(d.Usable("cboStatInto", 6));
  d.Tick("chkStats", 4);
  EXPECT_EQ(d.Text("cboStatInto", 4), "X9");
  d.Tick("OptPlot", 1);
  d.Tick("OptDiagPlot", 1);
  d.SaveScreenshot("dlg_Oneway_residuals");

  d.Untick("chkStats", 5);
  EXPECT_FALSE(d.Usable("lblDf"));
  EXPECT_FALSE(d.Usable("cboStatInto", 6));
  EXPECT_EQ(d.Text("cboStatInto", 5), "");
  EXPECT_EQ(d.Text("cboStatInto", 6), "");
  d.Tick("chkStats", 5);  // afresh: the first free columns no other box names
  EXPECT_EQ(d.Text("cboStatInto", 5), "X7");
  EXPECT_EQ(d.Text("cboStatInto", 6), "X8");

  d.Untick("chkSave");
  EXPECT_FALSE(d.Usable("fraSave"));
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(d.Text("chkStats", i), "0") << i;
    EXPECT_EQ(d.Text("cboStatInto", i), "") << i;
  }
  EXPECT_EQ(d.Text("cboStatInto", 6), "");
}

TEST_F(OnewayDialogueTest, OkSendsTheExampleAndUsesUpTheSaveRequest) {
  d.Open();
  d.Choose("cboYvar", "X1(yield)");
  d.Choose("cboFactor", "X2");
  d.Tick("chkSave");
  d.Tick("chkStats", 1);
  d.Tick("chkStats", 4);
  EXPECT_EQ(d.Text("cboStatInto", 4), "X7");
  d.Tick("OptPlot", 0);
  d.Tick("PlotData", 2);
  d.SaveScreenshot("dlg_Oneway");
  d.Tick("OptPlot", 3);
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre(":restore:warn off\r\nYVAr 'yield'\r\nONEway X2;MEA X6;RES X7\r\nname X6 'mea:name X7 'res"));
  EXPECT_EQ(bench.output.Text(), "\r\nOneWay Analysis of Variance\r\n\r\n");
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 6"));

  // The next showing: the analysis and the plot choices come back, "Save results" does not.
  d.Open();
  EXPECT_EQ(d.Text("cboYvar"), "X1(yield)");
  EXPECT_EQ(d.Text("cboFactor"), "X2");
  EXPECT_EQ(d.Text("PlotData", 2), "1");
  EXPECT_EQ(d.Text("chkSave"), "0");
  EXPECT_EQ(d.Text("chkStats", 1), "0");
  EXPECT_FALSE(d.Usable("fraSave"));
  d.PressOk();
  EXPECT_EQ(bench.commands.Sent().back(), "YVAr 'yield'\r\nONEway X2");
}

TEST_F(OnewayDialogueTest, SumsOfSquaresWithoutTheirDegreesOfFreedomAreRefusedAndNothingGoes) {
  d.Open();
  d.Choose("cboYvar", "X3");
  d.Choose("cboFactor", "X2");
  d.Tick("chkSave");
  d.Tick("chkStats", 5);
  d.SetText("cboStatInto", "", 6);
  bench.prompts.Answer(ui::Reply::Ok, std::string(kSaveWhereMessage));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  EXPECT_EQ(d.Text("chkSave"), "1");
  EXPECT_EQ(d.Text("cboStatInto", 5), "X6");
  d.PressCancel();
}

TEST(OnewayDialoguePlot, APlotThatCannotBeMadeSendsNothingAndKeepsTheDialogueOpenWithItsValues) {
  DialogueBench bench;
  // No empty column: the means plot finds none for the means it needs.
  bench.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"", 12}, {"", 12, 0, kOnewayFactor}}));
  Dialogue dialogue(kOnewayForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Choose("cboYvar", "X1");
  d.Choose("cboFactor", "X2");
  d.Tick("OptPlot", 0);
  bench.prompts.Answer(ui::Reply::Ok, "No free column");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  EXPECT_EQ(bench.output.Text(), "");
  EXPECT_EQ(d.Text("OptPlot", 0), "1");
  d.PressCancel();
  d.Open();  // nothing was kept
  EXPECT_EQ(d.Text("cboYvar"), "");
  EXPECT_EQ(d.Text("OptPlot", 3), "1");
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
