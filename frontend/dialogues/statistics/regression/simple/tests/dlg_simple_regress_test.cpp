// The simple regression dialogue driven by the names of its controls: what each page shows when,
// Apply and OK and how often they send, a save request used once, and what the program knows of
// the server's model (the response, the pure error) at each opening.

#include "frontend/dialogues/statistics/regression/simple/dlg_simple_regress.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/statistics/common/analysis_options.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "platform/ui/controls_views.h"
#include "platform/ui/forms/testing/layout_check.h"

namespace tolvar::dialogues::statistics {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

// X1 "Height", X2 and X3 variates with data, X4 a factor, X5 to X12 empty.
worksheet::Worksheet Sample(std::int32_t response = 0) {
  std::vector<dialogues::testing::ColumnSpec> columns = {{"Height", 12}, {"", 12}, {"", 12}, {"", 12, 0, worksheet::kFactor}};
  // The added specs are default ones, which leaves X5 onwards free for the save boxes and the
  // plots to take.
  columns.resize(12);
  worksheet::Worksheet ws = dialogues::testing::WorksheetWithColumns(columns);
  // Header value 9 holds the column number of the model's response: 3 makes the dialogue open at
  // X3. The default 0 leaves the response box empty.
  ws.header[9] = response;
  return ws;
}

// Runs the real dialogue against a bench that records commands, prompts and worksheet window
// calls. SetUp opens a worksheet but not the dialogue, so a test can change the bench first and
// then call d.Open() itself.
class SimpleRegressDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override { bench.OpenWorksheet(Sample()); }
  // Pages count from 0: Regress, Plot, Save. The cast is unchecked, so "TabOne" must stay a
  // TabContainer.
  void Page(int tab) { static_cast<ui::TabContainer&>(d.Control("TabOne")).SetCurrTab(tab); }
  // X1 has a name and X2 has none, so the commands below show both spellings: 'Height' in
  // apostrophes and a bare X2.
  void ChooseColumns() {
    d.Choose("cboYvar", "X1(Height)");
    d.Choose("cboXvar", "X2");
  }

  // The order of these three matters: members are built in the order declared, the dialogue takes
  // the bench's services and the driver takes the dialogue.
  DialogueBench bench;
  dlg_SimpleRegress dialogue{bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(SimpleRegressDialogueTest, EachPageShowsWhatItsChoicesNeed) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Simple Linear Regression");
  EXPECT_THAT(d.Items("cboYvar"), ElementsAre("X1(Height)", "X2", "X3")) << "the variates with data";
  // Unlike the response list, this one also offers the factor X4, which a residual plot may use as
  // its x column.
  EXPECT_THAT(d.Items("CboOtherX"), ElementsAre("X1(Height)", "X2", "X3", "X4"));
  EXPECT_THAT(d.Items("cboConfidence"), ElementsAre("99.9", "99", "95", "90", "80"));
  EXPECT_EQ(d.Text("cboConfidence"), "95");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  EXPECT_FALSE(d.Usable("cmdApply"));
  for (const char* hidden : {"lblValue", "txtValue", "chk2sided", "FraPure"}) EXPECT_FALSE(d.Usable(hidden)) << hidden;
  d.Choose("cboYvar", "X1(Height)");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  // Typed text counts as much as a choice from the list; the second column is what enables OK and
  // Apply.
  d.SetText("cboXvar", "X3");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  EXPECT_TRUE(d.Usable("cmdApply"));
  d.Tick("chkSigTest");
  // Ticking the test fills in 0, two-sided. Neither adds to the command, which then gets a plain
  // ";test".
  EXPECT_EQ(d.Text("txtValue"), "0");
  EXPECT_EQ(d.Text("chk2sided"), "1");
  for (const char* shown : {"lblValue", "txtValue", "chk2sided"}) EXPECT_TRUE(d.Usable(shown)) << shown;
  d.Tick("ChkPure");
  EXPECT_TRUE(d.Usable("TxtPure", 0));
  EXPECT_TRUE(d.Usable("TxtPure", 1));
  d.Tick("chkPlot");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  EXPECT_FALSE(d.Usable("cmdApply")) << "a graph goes with OK only";
  d.SaveScreenshot("dlg_SimpleRegress_regress");

  Page(1);
  EXPECT_TRUE(d.Usable("FraPlotModel"));
  EXPECT_FALSE(d.Usable("FraConf"));
  // The arguments are the value, then the index in the control array. OptPlot, OptConf,
  // OptDiagPlot, OptPlotTeach and OptSel count from 0, but OptPlotType counts from 1, so index 1
  // here is the second choice, the confidence bands.
  d.SetValue("OptPlot", 1, 1);
  EXPECT_TRUE(d.Usable("OptConf", 2));
  d.SetValue("OptConf", 1, 2);
  d.SaveScreenshot("dlg_SimpleRegress_plot_model");
  d.SetValue("OptPlotType", 1, 2);
  EXPECT_FALSE(d.Usable("FraPlotModel"));
  EXPECT_TRUE(d.Usable("FraPlotResiduals"));
  EXPECT_TRUE(d.Usable("ChkKeep"));
  EXPECT_FALSE(d.Usable("CboOtherX"));
  d.SetValue("OptDiagPlot", 1, 1);
  EXPECT_TRUE(d.Usable("CboOtherX"));
  d.Choose("CboOtherX", "X4");
  d.SaveScreenshot("dlg_SimpleRegress_plot_residuals");
  // Choice 3 is the normal probability plot, which needs no other column, so the box that choice 1
  // brought up goes away again.
  d.SetValue("OptDiagPlot", 1, 3);
  EXPECT_FALSE(d.Usable("CboOtherX"));
  d.SetValue("OptPlotType", 1, 3);
  EXPECT_FALSE(d.Usable("FraPlotResiduals"));
  EXPECT_TRUE(d.Usable("fraPlotTeach"));
  EXPECT_FALSE(d.Usable("FraSelect"));
  // Choice 1 is fitting a line by hand; the three OptSel buttons pick its criterion and have no
  // use for the other teaching plot.
  d.SetValue("OptPlotTeach", 1, 1);
  EXPECT_TRUE(d.Usable("OptSel", 2));
  d.SaveScreenshot("dlg_SimpleRegress_plot_teaching");

  Page(2);
  EXPECT_FALSE(d.Usable("cboStatInto", 0));
  d.Tick("chkStats", 0);
  d.Tick("chkStats", 2);
  // The proposals follow the free columns, not the box numbers: the first tick gets X5, and box 2
  // gets X6 because X5 is already spoken for.
  EXPECT_EQ(d.Text("cboStatInto", 0), "X5");
  EXPECT_EQ(d.Text("cboStatInto", 2), "X6");
  d.SaveScreenshot("dlg_SimpleRegress_save");
  d.Untick("chkStats", 0);
  EXPECT_FALSE(d.Usable("cboStatInto", 0));
  EXPECT_EQ(d.Text("cboStatInto", 0), "");

  EXPECT_THAT(ui::test::LayoutFindings(dialogue), IsEmpty());
}

TEST_F(SimpleRegressDialogueTest, EveryPageIsLaidOutCleanlyAlsoWithEveryBoxTicked) {
  d.Open();
  ChooseColumns();
  // The unticked pass must come first, since nothing unticks the boxes again after TickEveryBox.
  for (const bool ticked : {false, true}) {
    if (ticked) ui::test::TickEveryBox(dialogue);
    for (int page = 0; page < 3; ++page) {
      Page(page);
      EXPECT_THAT(ui::test::LayoutFindings(dialogue), IsEmpty()) << "page " << page << (ticked ? ", boxes ticked" : "");
    }
  }
  // Each kind of plot with the choice that shows the most.
  Page(1);
  const struct {
    int type;
    const char* options;
    int shows;
  } kPlots[] = {{1, "OptPlot", 1}, {2, "OptDiagPlot", 1}, {3, "OptPlotTeach", 1}};
  // Each type is picked before its option, because the option's frame shows for that type alone.
  for (const auto& plot : kPlots) {
    d.SetValue("OptPlotType", 1, plot.type);
    d.SetValue(plot.options, 1, plot.shows);
    EXPECT_THAT(ui::test::LayoutFindings(dialogue), IsEmpty()) << "plot type " << plot.type;
  }
}

TEST_F(SimpleRegressDialogueTest, OkRightAfterApplySendsNothingMoreAndAChangeSendsAgain) {
  d.Open();
  ChooseColumns();
  d.PressApply();
  EXPECT_TRUE(d.IsOpen());
  // The choices are still those Apply sent, so OK just closes; the single command below is
  // Apply's.
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("Yva 'Height' :Reg X2"));

  bench.commands.Clear();
  d.Open();
  EXPECT_EQ(d.Text("cboYvar"), "X1(Height)") << "the last OK's choices come back";
  // What counts as already sent does not outlast a showing: the same choices, restored, go out
  // again. The typed "99,9" then differs from what was applied, so OK sends as well, with the
  // comma written as a point.
  d.PressApply();
  d.SetText("cboConfidence", "99,9");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("Yva 'Height' :Reg X2", "Yva 'Height' :Reg X2;lev 99.9"));
  EXPECT_THAT(bench.output.Text(), ::testing::HasSubstr("Simple Linear Regression"));
}

// The confidence level and the tested value are read: a level beyond any number the worksheet
// holds, or letters, are refused naming the box, never dropped for the default.
TEST_F(SimpleRegressDialogueTest, TheLevelAndTheTestedValueAreNumbersOrRefused) {
  d.Open();
  ChooseColumns();
  for (const char* typed : {"1e300", "abc", "2x"})
    dialogues::testing::ExpectOkRefuses(bench, d, "cboConfidence", typed, "The confidence level must be a number");
  // A valid level has to be put back first, or OK might be refused for the level and the tested
  // value would not be reached.
  d.SetText("cboConfidence", "90");
  d.Tick("chkSigTest");
  dialogues::testing::ExpectOkRefuses(bench, d, "txtValue", "1x", "The value to test against must be a number");
  d.SetText("txtValue", "1,5");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("Yva 'Height' :Reg X2;lev 90;test 1.5"));
}

// The level reads by its leading number, a "%" after it allowed, and goes as the user left it.
TEST_F(SimpleRegressDialogueTest, TheLevelGoesAsTheUserLeftIt) {
  d.Open();
  ChooseColumns();
  // "95%" reads as 95, the default, and gives no option. "9.9E1" and "99%" both mean 99, yet each
  // is sent in its own spelling, the second because the text has changed.
  for (const char* typed : {"95%", "9.9E1", "99%"}) {
    d.SetText("cboConfidence", typed);
    d.PressApply();
  }
  d.PressCancel();
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre("Yva 'Height' :Reg X2", "Yva 'Height' :Reg X2;lev 9.9E1", "Yva 'Height' :Reg X2;lev 99%"));
}

// The refusal comes from the 0 in the first pure error box; 12 in the second would be accepted.
// Neither the failed Apply, the failed OK nor Cancel may store the choices, which the second
// showing proves by opening with the defaults.
TEST_F(SimpleRegressDialogueTest, AFailedApplyKeepsTheDialogueOpenAndOkThenSavesNothing) {
  d.Open();
  ChooseColumns();
  d.SetText("cboConfidence", "90");
  d.Tick("ChkPure");
  d.SetText("TxtPure", "0", 0);
  d.SetText("TxtPure", "12", 1);
  // The answer must be queued before the press that raises the message. Each one serves a single
  // message, hence the second before OK.
  bench.prompts.Answer(ui::Reply::Ok, std::string(kLackOfFitMessage));
  d.PressApply();
  bench.prompts.Answer(ui::Reply::Ok, std::string(kLackOfFitMessage));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen()) << "OK after a failed Apply stays open";
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  EXPECT_EQ(bench.prompts.Questions().back().title, kProgramTitle);
  d.PressCancel();

  d.Open();
  EXPECT_EQ(d.Text("cboConfidence"), "95") << "nothing was saved";
  EXPECT_EQ(d.Text("cboYvar"), "");
  ChooseColumns();
  d.Tick("ChkPure");
  d.SetText("TxtPure", "2,5", 0);
  d.SetText("TxtPure", "12", 1);
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("REM V1:Yva 'Height' :Reg X2;SAVe:REFit;lack 2.5 12"));
  // Lack of fit keeps the fit (SAVe:REFit), and a kept fit needs the matrix resized to order 10
  // first; a plain fit asks for no resize.
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResizeSSPMatrix 10"));
}

TEST_F(SimpleRegressDialogueTest, ASaveRequestIsUsedOnceUntilASaveBoxIsClickedAgain) {
  d.Open();
  ChooseColumns();
  Page(2);
  d.Tick("chkStats", 0);
  d.PressApply();
  Page(0);
  // Box 0 is still ticked, but its request was used by the first Apply, so this command carries
  // the new level and no save.
  d.SetText("cboConfidence", "99");
  d.PressApply();
  Page(2);
  // A click on one box renews the request for all ticked boxes: the fitted values go to X5 again
  // along with the residuals to X6.
  d.Tick("chkStats", 1);
  d.PressApply();
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre(":restore:warn off\r\nREM V1:Yva 'Height' :Reg X2;SAVe:REFit;FVA X5\r\nname X5 'fva'",
                          "Yva 'Height' :Reg X2;lev 99",
                          ":restore:warn off\r\nREM V1:Yva 'Height' :Reg X2;lev 99;SAVe:REFit;FVA X5;RES X6\r\n"
                          "name X5 'fva':name X6 'res'"));
  // Two resizes for three commands: the plain fit in the middle keeps nothing and needs no matrix.
  EXPECT_THAT(bench.worksheetWindow.calls,
              ElementsAre("ResizeSSPMatrix 10", "ResetOrigin 3 1 5", "ResetOrigin 3 1 5", "ResizeSSPMatrix 10",
                          "ResetOrigin 3 1 5"));

  // Clicking a box renews the request, also when the boxes end as they were applied.
  bench.commands.Clear();
  d.Untick("chkStats", 1);
  d.PressApply();
  // Ticking and unticking returns to the state just applied. Without these clicks OK would send
  // nothing; with them it repeats the command.
  d.Tick("chkStats", 1);
  d.Untick("chkStats", 1);
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre(":restore:warn off\r\nREM V1:Yva 'Height' :Reg X2;lev 99;SAVe:REFit;FVA X5\r\nname X5 'fva'",
                          ":restore:warn off\r\nREM V1:Yva 'Height' :Reg X2;lev 99;SAVe:REFit;FVA X5\r\nname X5 'fva'"));

  // At the next showing the restored box asks anew; a request that a refused command did not
  // use still stands.
  d.Open();
  Page(2);
  bench.commands.Clear();
  // The colon would start a second command, so the text is refused before anything is sent.
  d.SetText("cboStatInto", "X5:QUIt", 0);
  bench.prompts.Answer(ui::Reply::Ok, "The column to save into");
  d.PressApply();
  // Changing the column is no click on a box, so the save into X7 shows that the refused Apply
  // left the request unused.
  d.SetText("cboStatInto", "X7", 0);
  d.PressApply();
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre(":restore:warn off\r\nREM V1:Yva 'Height' :Reg X2;lev 99;SAVe:REFit;FVA X7\r\nname X7 'fva'"));
}

TEST_F(SimpleRegressDialogueTest, TheServersModelGivesTheResponseAndTheLastAnalysisOfVarianceThePureError) {
  // The pure error as the program remembers it from the last analysis of variance: the value for
  // the first box, then the degrees of freedom for the second. ChkPure copies both when ticked.
  bench.program.anovaError = {2.5, 14};
  bench.OpenWorksheet(Sample(3), "model.wor");
  d.Open();
  EXPECT_EQ(d.Text("cboYvar"), "X3");
  // This replaces the offered X3 by X1, and OK stores it. The next showing therefore has two
  // candidates for the response, the stored X1 and the model's X3, while X2 has no rival and is
  // restored.
  ChooseColumns();
  d.PressOk();

  d.Open();
  EXPECT_EQ(d.Text("cboYvar"), "X3") << "the model's response wins over the restored one";
  EXPECT_EQ(d.Text("cboXvar"), "X2");
  d.Tick("ChkPure");
  EXPECT_EQ(d.Text("TxtPure", 0), "2.5");
  EXPECT_EQ(d.Text("TxtPure", 1), "14");
  d.PressOk();
  EXPECT_EQ(bench.commands.Sent().back(), "REM V1:Yva X3 :Reg X2;SAVe:REFit;lack 2.5 14");

  // A response that is no variate with data: the box is emptied, and OK cannot be pressed.
  bench.OpenWorksheet(Sample(4), "factor.wor");
  d.Open();
  EXPECT_EQ(d.Text("cboYvar"), "");
  EXPECT_FALSE(d.Usable("cmdOkay"));
}

TEST_F(SimpleRegressDialogueTest, AGraphGoesWithOkAndAPlotThatCannotBeWrittenKeepsTheDialogueOpen) {
  d.Open();
  ChooseColumns();
  d.Tick("chkPlot");
  Page(1);
  d.SetValue("OptPlotType", 1, 2);
  // Residuals against another column, with that column left empty: the refusal happens while the
  // plot is being written, so neither the fit nor the graph is sent.
  d.SetValue("OptDiagPlot", 1, 1);
  bench.prompts.Answer(ui::Reply::Ok, "x column");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  d.Choose("CboOtherX", "X3");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  // An assertion that stops the test, since the next line reads element 0.
  ASSERT_EQ(bench.commands.Sent().size(), 1u);
  // Just the start is compared: the fit, with the standardised residuals put into X5, the first
  // free column. The plot's own lines follow in the same command.
  EXPECT_THAT(bench.commands.Sent()[0], ::testing::StartsWith("REM V1:Yva 'Height' :Reg X2;SAVe:REFit;Sresids X5\r\n"));
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
