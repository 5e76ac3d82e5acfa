// The General analysis of variance dialogue driven as a user works it: the lists follow the
// response, the treatment and its number of levels; a dummy analysis has no response and no
// plot; the plot boxes exclude each other; a restored contrast stays while it is still offered;
// a plot that cannot be written sends nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/statistics/anova/general/general_anova_form.h"
#include "frontend/dialogues/statistics/common/analysis_plots.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "platform/ui/forms/testing/layout_check.h"

namespace tolvar::dialogues::statistics {
namespace {

using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// X1 'yield' the response and X2 a factor of three levels, X3 'block' a factor of four levels,
// X4 a covariate, all of twelve rows; X5 three coefficients, X6 four; X7 a factor of two levels
// and X8 a variate of eight rows; X9 to X16 empty.
worksheet::Worksheet TrialWorksheet() {
  // clang-format off
  std::vector<dialogues::testing::ColumnSpec> columns = {
      {"yield", 12}, {"", 12, 0, worksheet::kFactor}, {"block", 12, 0, worksheet::kFactor}, {"", 12},
      {"", 3},       {"", 4},                         {"", 8, 0, worksheet::kFactor},       {"", 8}};
  // clang-format on
  columns.resize(16);
  worksheet::Worksheet ws = dialogues::testing::WorksheetWithColumns(columns);
  ws.columns[1].degreesOfFreedom = 2;
  ws.columns[2].degreesOfFreedom = 3;
  ws.columns[6].degreesOfFreedom = 1;
  return ws;
}

class GeneralAnovaDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override { bench.OpenWorksheet(TrialWorksheet()); }
  // Opens the dialogue with the response X1 and the treatment X2 chosen.
  void OpenWithDesign() {
    d.Open();
    d.Choose("cboData", "X1(yield)");
    d.Choose("cboFactor", "X2");
  }

  DialogueBench bench;
  Dialogue anova{kGeneralAnovaForm, bench.services};
  DialogueDriver d{anova};
};

TEST_F(GeneralAnovaDialogueTest, TheListsFollowTheResponseTheTreatmentAndItsLevels) {
  d.Open();
  EXPECT_THAT(d.Items("cboData"), ElementsAre("X1(yield)", "X4", "X5", "X6", "X8"));
  EXPECT_THAT(d.Items("cboFactor"), ElementsAre("X2", "X3(block)", "X7"));
  EXPECT_FALSE(d.Usable("cmdOkay"));

  // The factors and the columns to plot against are those of the response's length.
  d.Choose("cboData", "X8");
  EXPECT_THAT(d.Items("cboFactor"), ElementsAre("X7"));
  EXPECT_THAT(d.Items("CboOtherX"), ElementsAre("X7"));
  d.Choose("cboData", "X1(yield)");
  EXPECT_THAT(d.Items("cboFactor"), ElementsAre("X2", "X3(block)"));
  EXPECT_THAT(d.Items("CboOtherX"), ElementsAre("X2", "X3(block)", "X4"));
  EXPECT_FALSE(d.Usable("cmdOkay"));

  // The blocking factors are those of the treatment's length but the treatment; the contrasts
  // hold one value per treatment level.
  d.Choose("cboFactor", "X2");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  EXPECT_THAT(d.Items("cboFactor2"), ElementsAre("X3(block)"));
  EXPECT_THAT(d.Items("lstContrast"), ElementsAre("X5"));
  d.Choose("cboFactor", "X3(block)");
  EXPECT_THAT(d.Items("cboFactor2"), ElementsAre("X2"));
  EXPECT_THAT(d.Items("lstContrast"), ElementsAre("X6"));

  // The covariates: columns of the response's length that are not factors, but the response.
  d.Tick("chkCovariate");
  EXPECT_THAT(d.Items("cboCovariate", 0), ElementsAre("X4"));
  d.PressCancel();
}

TEST_F(GeneralAnovaDialogueTest, ADummyAnalysisHasNoResponseAndNoPlot) {
  d.Open();
  d.Choose("cboData", "X8");
  d.Tick("ChkPlot", 0);
  EXPECT_FALSE(d.Usable("txtDummyStdev"));
  d.Tick("chkDummy");
  EXPECT_FALSE(d.Usable("cboData"));
  EXPECT_FALSE(d.Usable("ChkPlot", 0));
  EXPECT_FALSE(d.Usable("ChkPlot", 1));
  EXPECT_EQ(d.Text("ChkPlot", 0), "0");
  EXPECT_FALSE(d.Usable("FraPlotModel"));
  EXPECT_FALSE(d.Usable("ChkKeep"));
  // Every factor again, whatever the response's length.
  EXPECT_THAT(d.Items("cboFactor"), ElementsAre("X2", "X3(block)", "X7"));
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Choose("cboFactor", "X2");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  EXPECT_EQ(d.Text("txtDummyStdev"), "1");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("SWE X2;DUM"));

  d.Open();
  EXPECT_EQ(d.Text("chkDummy"), "1");
  EXPECT_EQ(d.Text("cboFactor"), "X2");
  d.Untick("chkDummy");
  EXPECT_TRUE(d.Usable("cboData"));
  EXPECT_TRUE(d.Usable("ChkPlot", 1));
  EXPECT_FALSE(d.Usable("txtDummyStdev"));
  d.PressCancel();
}

// The assumed standard deviation is read: letters in it are refused naming the box while the
// dummy analysis is ticked, and pass unread once it is not; a decimal comma goes as a point.
TEST_F(GeneralAnovaDialogueTest, TheAssumedStandardDeviationIsANumberOrRefused) {
  d.Open();
  d.Tick("chkDummy");
  d.Choose("cboFactor", "X2");
  for (const char* typed : {"abc", "2x", "1e300"})
    dialogues::testing::ExpectOkRefuses(bench, d, "txtDummyStdev", typed,
                                        "The assumed standard deviation must be a number");
  d.SetText("txtDummyStdev", "2,5");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("SWE X2;DUM 2.5"));

  d.Open();
  d.SetText("txtDummyStdev", "abc");
  d.Untick("chkDummy");
  d.Choose("cboData", "X1(yield)");
  d.Choose("cboFactor", "X2");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("SWE X2;DUM 2.5", "YVA 'yield'\r\nSWE X2"));
}

TEST_F(GeneralAnovaDialogueTest, ThePlotBoxesExcludeEachOtherAndKeepColumnsGoesWithThem) {
  OpenWithDesign();
  EXPECT_FALSE(d.Usable("ChkKeep"));
  d.Tick("ChkPlot", 0);
  EXPECT_TRUE(d.Usable("ChkKeep"));
  EXPECT_TRUE(d.Usable("FraPlotModel"));
  d.Tick("ChkPlot", 1);
  EXPECT_EQ(d.Text("ChkPlot", 0), "0");
  EXPECT_FALSE(d.Usable("FraPlotModel"));
  EXPECT_TRUE(d.Usable("FraPlotResiduals"));
  EXPECT_FALSE(d.Usable("CboOtherX"));
  d.Tick("OptDiagPlot", 1);
  EXPECT_TRUE(d.Usable("CboOtherX"));
  d.Tick("ChkPlot", 0);
  EXPECT_EQ(d.Text("ChkPlot", 1), "0");
  d.Untick("ChkPlot", 0);
  EXPECT_FALSE(d.Usable("ChkKeep"));
  EXPECT_FALSE(d.Usable("FraPlotModel"));
  d.PressCancel();
}

TEST_F(GeneralAnovaDialogueTest, UntickingCovariatesOrContrastsLetsThemGo) {
  OpenWithDesign();
  d.Tick("chkCovariate");
  d.Choose("cboCovariate", "X4", 0);
  d.SetText("txtAdjustment", "10", 0);
  d.Untick("chkCovariate");
  d.Tick("chkCovariate");
  EXPECT_EQ(d.Text("cboCovariate", 0), "");
  d.Tick("chkContrast");
  d.SetText("txtContrast", "X5");
  d.Untick("chkContrast");
  d.Tick("chkContrast");
  EXPECT_EQ(d.Text("txtContrast"), "");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("YVA 'yield'\r\nSWE X2"));
}

TEST_F(GeneralAnovaDialogueTest, AReopenedDialogueShowsNoContrastAndResetBringsItBackWhileTheLevelsOfferIt) {
  OpenWithDesign();
  d.Tick("chkContrast");
  d.Select("lstContrast", {"X5"});
  d.Click("cmdContrast");
  EXPECT_EQ(d.Text("txtContrast"), "X5");
  d.PressOk();

  d.Open();
  EXPECT_EQ(d.Text("chkContrast"), "1");
  EXPECT_EQ(d.Text("txtContrast"), "");
  d.Select("lstContrast", {"X5"});
  d.Click("cmdContrast");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("YVA 'yield'\r\nSWE X2;CON X5", "YVA 'yield'\r\nSWE X2;CON X5"));

  d.Open();
  EXPECT_EQ(d.Text("txtContrast"), "");
  d.PressReset();
  EXPECT_EQ(d.Text("txtContrast"), "X5");
  d.Choose("cboFactor", "X3(block)");  // four levels: X5 is no contrast of it
  EXPECT_EQ(d.Text("txtContrast"), "");
  d.PressCancel();
}

TEST_F(GeneralAnovaDialogueTest, ATickedStatisticProposesAFreeColumnAndOkSavesIt) {
  OpenWithDesign();
  d.Tick("chkSave");
  d.Tick("chkStats", 0);
  d.Tick("chkStats", 2);
  EXPECT_EQ(d.Text("cboStatInto", 0), "X9");
  EXPECT_EQ(d.Text("cboStatInto", 2), "X10");
  d.Untick("chkSave");
  EXPECT_EQ(d.Text("chkStats", 0), "0");
  EXPECT_EQ(d.Text("cboStatInto", 0), "");
  d.Tick("chkSave");
  d.Tick("chkStats", 1);
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre(":restore:warn off\r\nYVA 'yield'\r\nSWE X2;RES X9\r\nname X9 'res"));
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 9"));
  d.Open();  // the names were written: nothing is saved twice
  EXPECT_EQ(d.Text("chkSave"), "0");
  EXPECT_EQ(d.Text("chkStats", 1), "0");
  d.PressCancel();
}

TEST_F(GeneralAnovaDialogueTest, APlotThatCannotBeWrittenSendsNothingAndKeepsTheDialogueOpen) {
  OpenWithDesign();
  d.Tick("ChkPlot", 1);
  d.Tick("OptDiagPlot", 1);
  bench.prompts.Answer(ui::Reply::Ok, std::string(kOtherXMissingMessage));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  d.Choose("CboOtherX", "X4");
  d.PressOk();
  ASSERT_EQ(bench.commands.Sent().size(), 1u);
  EXPECT_THAT(bench.commands.Sent()[0], ::testing::StartsWith("YVA 'yield'\r\nSWE X2"));
}

TEST_F(GeneralAnovaDialogueTest, TabReadsTheLeftColumnToItsEndBeforeTheRight) {
  OpenWithDesign();
  d.Tick("chkContrast");
  d.Control("cboData").SetFocus();
  std::vector<std::string> stops;
  for (const ui::Control* stop : ui::test::TabStops(anova)) stops.push_back(ui::ControlKeyOf(*stop));
  const std::vector<std::string> kReading = {"cboData", "cboFactor", "cboFactor2", "chkDummy", "chkCovariate",
                                             "chkContrast", "txtContrast", "cmdContrast", "lstContrast", "chkSave",
                                             "ChkPlot0", "ChkPlot1", "cmdOkay"};
  ASSERT_GE(stops.size(), kReading.size());
  EXPECT_EQ(std::vector<std::string>(stops.begin(), stops.begin() + static_cast<std::ptrdiff_t>(kReading.size())), kReading);
  d.PressCancel();
}

TEST_F(GeneralAnovaDialogueTest, TheFormAsAUserSeesIt) {
  OpenWithDesign();
  d.Choose("cboFactor2", "X3(block)");
  d.Tick("chkCovariate");
  d.Choose("cboCovariate", "X4", 0);
  d.SetText("txtAdjustment", "10", 0);
  d.Tick("chkContrast");
  d.SetText("txtContrast", "X5");
  d.Tick("chkSave");
  d.Tick("chkStats", 0);
  d.Tick("ChkPlot", 1);
  d.Tick("OptDiagPlot", 1);
  EXPECT_THAT(ui::test::LayoutFindings(anova), IsEmpty());
  d.SaveScreenshot("dlg_GeneralAnova");
  d.Tick("ChkPlot", 0);
  d.Tick("chkDummy");
  d.SaveScreenshot("dlg_GeneralAnova_dummy");
  ui::test::TickEveryBox(anova);
  EXPECT_THAT(ui::test::LayoutFindings(anova), IsEmpty());
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
