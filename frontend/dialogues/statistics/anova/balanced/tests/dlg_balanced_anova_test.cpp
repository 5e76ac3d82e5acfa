// The orthogonal-design analysis of variance dialogue driven by the names of its controls: the
// lists that follow the response, the model and the contrast factor; the contrast columns kept
// when they come back; the error terms added only by a choice from their list; the plot boxes
// and their options; the save boxes' proposals; the refusals; and how it looks.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "frontend/dialogues/statistics/anova/balanced/balanced_anova_command.h"
#include "frontend/dialogues/statistics/anova/balanced/balanced_anova_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/worksheet/file/worksheet.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::statistics {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

constexpr char kBalancedAnovaFactor = worksheet::kFactor;

// X1 "yield" the response; factors X2 (4 levels) and X3 "block" (2 levels) of its length 16, X5
// (3 levels) of length 12; variates X4 (16), X6 "coef" (4), X7 (2), X8 (4); X9 to X14 empty.
worksheet::Worksheet BalancedAnovaTrial(std::size_t columns = 14) {
  // An entry with a length and nothing more is a plain variate. The unnamed columns matter as much
  // as the named ones, since lists show "X4" bare but "X1(yield)" with its name.
  std::vector<dialogues::testing::ColumnSpec> specs = {{"yield", 16}, {"", 16, 0, kBalancedAnovaFactor}, {"block", 16, 0, kBalancedAnovaFactor},
                                            {"", 16},      {"", 12, 0, kBalancedAnovaFactor}, {"coef", 4},
                                            {"", 2},       {"", 4}};
  // With the default 14 this adds six blank specs, the empty X9 to X14 that the save boxes
  // propose; with 8 there is no empty column. The count must be at least 5, because X5 is indexed
  // below.
  specs.resize(columns);
  worksheet::Worksheet ws = dialogues::testing::WorksheetWithColumns(specs);
  // The degrees of freedom are the number of levels less one, so 3 here gives X2 its four levels.
  // The contrast list finds its columns by that number.
  ws.columns[1].degreesOfFreedom = 3;
  ws.columns[2].degreesOfFreedom = 1;
  ws.columns[4].degreesOfFreedom = 2;
  return ws;
}

// Gives a test a fresh bench, dialogue and driver with the 14-column trial open. A test that needs
// another worksheet opens it before d.Open().
class BalancedAnovaDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override { bench.OpenWorksheet(BalancedAnovaTrial()); }
  // Response X1 and the model typed.
  void ChooseModel(std::string_view model = "X2, X3") {
    // The model is typed straight into its box here, not built through lstFactor and cmdFactor as
    // in the first test.
    d.Choose("cboData", "X1(yield)");
    d.SetText("txtFactor", model);
  }
  // The order of these three members matters: the dialogue is built from the bench's services and
  // the driver from the dialogue, and they are destroyed in reverse.
  DialogueBench bench;
  Dialogue dialogue{kBalancedAnovaForm, bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(BalancedAnovaDialogueTest, TheFactorListFollowsTheResponseAndTheModelFillsTheFactorBoxes) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Analysis of Variance for Orthogonal Designs");
  // The factors X2, X3 and X5 and the empty columns are not offered as a response.
  EXPECT_THAT(d.Items("cboData"), ElementsAre("X1(yield)", "X4", "X6(coef)", "X7", "X8"));
  EXPECT_THAT(d.Items("lstFactor"), IsEmpty());
  EXPECT_FALSE(d.Usable("cmdOkay"));

  d.Choose("cboData", "X1(yield)");
  // X5 is a factor too, but its 12 values do not match the response's 16.
  EXPECT_THAT(d.Items("lstFactor"), ElementsAre("X2", "X3(block)"));
  // This list takes factors and variates alike, as long as they have the response's length and are
  // not the response itself.
  EXPECT_THAT(d.Items("CboOtherX"), ElementsAre("X2", "X3(block)", "X4"));
  // X8 holds 4 values and no factor has that length, so the list empties rather than keeping the
  // factors of X1.
  d.Choose("cboData", "X8");
  EXPECT_THAT(d.Items("lstFactor"), IsEmpty());
  d.Choose("cboData", "X1(yield)");
  d.Select("lstFactor", {"X2", "X3(block)"});
  d.Click("cmdFactor");
  EXPECT_EQ(d.Text("txtFactor"), "X2, X3");
  EXPECT_TRUE(d.Usable("cmdOkay"));

  d.Tick("ChkPlot", 0);
  d.SetText("txtFactor", "X2, X3, X2.X3");
  // The interaction X2.X3 is split into its factors, and repeats stay: two main effects and one
  // interaction make four items.
  EXPECT_THAT(d.Items("cboContrastFactor"), ElementsAre("X2", "X3(block)", "X2", "X3(block)"));
  EXPECT_THAT(d.Items("cboMeans"), ElementsAre("X2", "X3(block)", "X2", "X3(block)"));
  // The axis lists end in a blank item, which lets a chosen axis be cleared again.
  EXPECT_THAT(d.Items("cboX", 0), ElementsAre("X2", "X3(block)", "X2", "X3(block)", ""));
  EXPECT_THAT(d.Items("cboX", 1), ElementsAre("X2", "X3(block)", "X2", "X3(block)", ""));
  EXPECT_TRUE(d.Usable("cboX", 1));
  EXPECT_TRUE(d.Usable("lblXaxis", 1));
  // A factor chosen stays while the model still names it.
  d.Choose("cboX", "X3(block)", 0);
  // With a single factor in the model there is nothing for a second axis, so that box and its
  // label are disabled.
  d.SetText("txtFactor", "X3");
  EXPECT_THAT(d.Items("cboX", 0), ElementsAre("X3(block)", ""));
  EXPECT_EQ(d.Text("cboX", 0), "X3(block)");
  EXPECT_FALSE(d.Usable("cboX", 1));
  EXPECT_FALSE(d.Usable("lblXaxis", 1));
  // X3 has left the model, so the axis falls back to empty and does not move to X2.
  d.SetText("txtFactor", "X2");
  EXPECT_EQ(d.Text("cboX", 0), "");

  // Without a model even the blank item goes.
  d.SetText("txtFactor", "");
  EXPECT_THAT(d.Items("cboX", 0), IsEmpty());
  EXPECT_FALSE(d.Usable("cmdOkay"));
}

TEST_F(BalancedAnovaDialogueTest, TheContrastListFollowsTheFactorsLevelsAndKeepsTheColumnsItStillOffers) {
  d.Open();
  ChooseModel();
  d.Tick("chkContrast");
  // Until a contrast factor is chosen, the variates of any length are offered, apart from the
  // response.
  EXPECT_THAT(d.Items("lstContrast"), ElementsAre("X4", "X6(coef)", "X7", "X8"));
  d.Choose("cboContrastFactor", "X2");
  // X2 has 3 + 1 = 4 levels, which leaves the two columns of 4 values.
  EXPECT_THAT(d.Items("lstContrast"), ElementsAre("X6(coef)", "X8"));
  d.Choose("lstContrast", "X8");
  d.Click("cmdContrast");
  EXPECT_EQ(d.Text("txtContrast"), "X8");
  d.Choose("cboContrastFactor", "X3(block)");
  EXPECT_THAT(d.Items("lstContrast"), ElementsAre("X7"));
  // X8 is not among the columns offered for the two levels of X3, so it is dropped from the
  // contrast.
  EXPECT_EQ(d.Text("txtContrast"), "");

  d.Choose("cboContrastFactor", "X2");
  d.Choose("lstContrast", "X6(coef)");
  d.Click("cmdContrast");
  EXPECT_EQ(d.Text("txtContrast"), "'coef'");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("YVA 'yield'\r\nANO X2, X3;CON X2 'coef'"));

  // The next showing: Contrasts with its factor, its list and its columns.
  d.Open();
  EXPECT_EQ(d.Text("chkContrast"), "1");
  EXPECT_EQ(d.Text("cboContrastFactor"), "X2");
  // The list comes back already narrowed to the four levels of X2, so the restored 'coef' is still
  // on offer and is kept.
  EXPECT_THAT(d.Items("lstContrast"), ElementsAre("X6(coef)", "X8"));
  EXPECT_EQ(d.Text("txtContrast"), "'coef'");
  d.PressOk();
  EXPECT_EQ(bench.commands.Sent().back(), "YVA 'yield'\r\nANO X2, X3;CON X2 'coef'");
}

TEST_F(BalancedAnovaDialogueTest, AnErrorTermGoesInOnlyWhenChosenFromItsList) {
  d.Open();
  ChooseModel();
  d.Tick("chkSplit");
  // SetText stands for typing and Choose for picking an item. Even "X4", a complete reference,
  // adds nothing when typed; otherwise typing a longer name could add terms on the way.
  d.SetText("cboError", "X");
  d.SetText("cboError", "X4");
  EXPECT_EQ(d.Text("txtError"), "");
  d.Choose("cboError", "X4");
  EXPECT_EQ(d.Text("txtError"), "X4");
  d.Choose("cboError", "X5");
  EXPECT_EQ(d.Text("txtError"), "X4, X5");

  // A strip plot needs two error terms exactly.
  d.Tick("optStrip");
  d.SetText("txtError", "X4");
  // The reply and the expected message are set up before PressOk, because the prompt comes up
  // while the press is being handled.
  bench.prompts.Answer(ui::Reply::Ok, std::string(kStripPlotMessage));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  EXPECT_EQ(bench.prompts.Questions().back().title, dialogue.Caption());
  d.SetText("txtError", "X4, X5");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("YVA 'yield'\r\nANO X2, X3;STR;ERR X4, X5"));
}

TEST_F(BalancedAnovaDialogueTest, ThePlotBoxesExcludeEachOtherAndTheirOptionsFollowTheChoices) {
  d.Open();
  ChooseModel();
  EXPECT_FALSE(d.Usable("ChkKeep"));
  d.Tick("ChkPlot", 0);
  EXPECT_TRUE(d.Usable("FraPlotModel"));
  EXPECT_TRUE(d.Usable("ChkKeep"));
  d.Tick("ChkPlot", 1);
  // Ticking one plot box unticks the other, and the frames of options follow: FraPlotModel is
  // disabled as FraPlotResiduals comes into use.
  EXPECT_EQ(d.Text("ChkPlot", 0), "0");
  EXPECT_FALSE(d.Usable("FraPlotModel"));
  EXPECT_TRUE(d.Usable("FraPlotResiduals"));
  // The residuals frame being usable is not enough for CboOtherX, which also waits for
  // OptDiagPlot(1).
  EXPECT_FALSE(d.Usable("CboOtherX"));
  d.Tick("OptDiagPlot", 1);
  EXPECT_TRUE(d.Usable("CboOtherX"));
  d.Untick("ChkPlot", 1);
  EXPECT_FALSE(d.Usable("FraPlotResiduals"));
  EXPECT_FALSE(d.Usable("ChkKeep"));

  // A second x-axis factor unticks and disables the data points; data points, like split
  // plots, disable the sed and lsd.
  d.Tick("ChkPlot", 0);
  d.Tick("PlotData", 0);
  EXPECT_FALSE(d.Usable("PlotData", 2));
  // Two effects follow from one choice: PlotData(0) loses its tick, and with that gone PlotData(2)
  // can be used again.
  d.Choose("cboX", "X3(block)", 1);
  EXPECT_EQ(d.Text("PlotData", 0), "0");
  EXPECT_FALSE(d.Usable("PlotData", 0));
  EXPECT_TRUE(d.Usable("PlotData", 2));
  // Clearing the axis gives PlotData(0) back without its tick, which is why PlotData(2) is usable
  // once the split box is unticked below.
  d.Choose("cboX", "", 1);
  EXPECT_TRUE(d.Usable("PlotData", 0));
  d.Tick("chkSplit");
  EXPECT_FALSE(d.Usable("PlotData", 2));
  d.Untick("chkSplit");
  EXPECT_TRUE(d.Usable("PlotData", 2));
}

TEST_F(BalancedAnovaDialogueTest, SaveBoxesProposeAConstantAndASecondColumnForTheDegreesOfFreedom) {
  d.Open();
  ChooseModel();
  d.Tick("chkSave");
  d.Tick("chkStats", 1);
  EXPECT_EQ(d.Text("cboStatInto", 1), "K1");
  d.Tick("chkStats", 4);
  // One tick fills two boxes: box 4 takes the first empty column, X9, and box 5 the next, X10, for
  // the degrees of freedom.
  EXPECT_EQ(d.Text("cboStatInto", 4), "X9");
  EXPECT_TRUE(d.Usable("lblDf"));
  EXPECT_EQ(d.Text("cboStatInto", 5), "X10");
  d.Tick("chkStats", 2);
  // X9 and X10 are still empty in the worksheet but already proposed in other boxes, so the next
  // proposal is X11.
  EXPECT_EQ(d.Text("cboStatInto", 2), "X11");
  d.Untick("chkStats", 4);
  EXPECT_FALSE(d.Usable("cboStatInto", 5));
  EXPECT_FALSE(d.Usable("lblDf"));
  EXPECT_EQ(d.Text("cboStatInto", 4), "");
  EXPECT_EQ(d.Text("cboStatInto", 5), "");
  // Unticking released X9 and X10, so the same pair is proposed again, while box 2 keeps X11.
  d.Tick("chkStats", 4);
  EXPECT_EQ(d.Text("cboStatInto", 4), "X9");
  EXPECT_EQ(d.Text("cboStatInto", 5), "X10");

  // The means need their factor: a plain message, nothing sent.
  d.Tick("chkStats", 0);
  EXPECT_TRUE(d.Usable("cboMeans"));
  EXPECT_EQ(d.Text("cboStatInto", 0), "X12");
  bench.prompts.Answer(ui::Reply::Ok, std::string(kMeansFactorMessage));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  // This refusal carries the program's title, unlike the strip plot's, which carries the
  // dialogue's caption.
  EXPECT_EQ(bench.prompts.Questions().back().title, kProgramTitle);
  // Sums of squares with no column for the degrees of freedom.
  d.Choose("cboMeans", "X3(block)");
  // Emptying box 5 alone is enough for a refusal, although box 4 still names X9.
  d.SetText("cboStatInto", "", 5);
  bench.prompts.Answer(ui::Reply::Ok, "You must specify where to save each statistic");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());

  d.SetText("cboStatInto", "X10", 5);
  d.PressOk();
  // The clauses do not follow the order of ticking. K1 joins the means clause after X12, and the
  // naming line covers the four columns but not the constant.
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre(":restore:warn off\r\nYVA 'yield'\r\nANO X2, X3;MEA X3 X12 K1;FVA X11;COM X9 X10\r\n"
                          "name X12 'mea:name X11 'fva:name X9 'com:name X10 'df"));
  // The request to save was used: the next showing has "Save results" unticked.
  d.Open();
  EXPECT_EQ(d.Text("chkSave"), "0");
  EXPECT_EQ(d.Text("chkStats", 4), "0");
  d.PressCancel();
}

TEST_F(BalancedAnovaDialogueTest, APlotThatCannotBePreparedKeepsTheDialogueOpenWithNothingSentOrSaved) {
  // The eight columns of this trial all hold data.
  bench.OpenWorksheet(BalancedAnovaTrial(8), "full.wor");  // no free column for the plot's means
  d.Open();
  ChooseModel();
  d.Tick("ChkPlot", 0);
  d.Choose("cboX", "X2", 0);
  bench.prompts.Answer(ui::Reply::Ok, "No free column");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  EXPECT_EQ(bench.output.Text(), "");
  // The saved state must stay empty as well, or the next showing would start from choices that
  // were never carried out.
  EXPECT_TRUE(dialogue.SavedState().values.Empty());
  d.PressCancel();
}

TEST_F(BalancedAnovaDialogueTest, EveryFrameShownLaysOutCleanly) {
  d.Open();
  // The interaction gives the factor lists their longer, repeated contents while the layout is
  // checked.
  ChooseModel("X2, X3, X2.X3");
  d.Tick("chkContrast");
  d.Choose("cboContrastFactor", "X2");
  d.Choose("lstContrast", "X8");
  d.Click("cmdContrast");
  d.Tick("chkSplit");
  d.Tick("optSplit");
  d.Choose("cboError", "X4");
  d.Tick("ChkPlot", 0);
  d.Choose("cboX", "X2", 0);
  d.Tick("PlotData", 1);
  d.Tick("chkSave");
  d.Tick("chkStats", 0);
  d.Choose("cboMeans", "X2");
  d.Tick("chkStats", 4);
  EXPECT_THAT(ui::test::LayoutFindings(dialogue), IsEmpty());
  d.SaveScreenshot("dlg_BalancedAnova");
  // The second plot box swaps which options are in use, so the layout is checked again in that
  // state.
  d.Tick("ChkPlot", 1);
  d.Tick("OptDiagPlot", 1);
  EXPECT_THAT(ui::test::LayoutFindings(dialogue), IsEmpty());
  d.SaveScreenshot("dlg_BalancedAnova_residuals");
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
