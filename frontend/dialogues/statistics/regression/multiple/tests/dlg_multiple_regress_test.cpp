// The multiple regression dialogue driven by control name over a real worksheet file
// (regression_worksheet.h): moving columns between its lists, the actions its record offers,
// Apply and OK and what each sends, Reset, and the record kept between showings.

#include "frontend/dialogues/statistics/regression/common/stepwise_dialogue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/statistics/regression/multiple/multiple_regression_text.h"
#include "frontend/dialogues/statistics/regression/multiple/multiple_regress_family.h"
#include "frontend/dialogues/statistics/regression/multiple/tests/regression_worksheet.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "platform/ui/controls_views.h"
#include "platform/ui/forms/testing/layout_check.h"

namespace tolvar::dialogues::statistics {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

// Brings a page of the tabs to the front, as the user's click on its tab does.
void ShowTab(DialogueDriver& d, int page) { static_cast<ui::TabContainer&>(d.Control("TabOne1")).SetCurrTab(page); }
// The values are the tab indexes that ShowTab hands to SetCurrTab, so they must follow the order
// of the tabs. LayoutOfEveryTab also needs kPlot to kOptions to run on from 1 without a gap: it
// loops over them and reads a file name from tabs[page - 1].
enum Page { kRegress = 0, kPlot = 1, kSave = 2, kOptions = 3 };

// GoogleTest builds a new fixture for each test, so the bench and its log of sent commands start
// empty. Within one test, dialogues opened on bench.services share that log, and a second
// dialogue's counts include what the first one sent.
class MultipleRegressTest : public ::testing::Test {
 protected:
  void SetUp() override { bench.OpenWorksheet(testing::RegressionWorksheet()); }

  // Response X5, model terms X1 to X3, explanatory X1 and X2.
  void ChooseModel(DialogueDriver& d) {
    // The order matters: another response or a change of the terms empties the explanatory list,
    // so both are settled before X1 and X2 are added. X3 stays a term alone, which leaves a column
    // for a later ADD.
    d.Choose("cboResponse", "X5(Yield)");
    d.Select("lstData", {"X1", "X2", "X3"});
    d.Click("cmdSelect");
    d.Select("lstTerms", {"X1", "X2"});
    d.Click("cmdAdd");
  }
  std::vector<std::string> Sent() const { return bench.commands.Sent(); }
  // `option` is the index of the action: 0 Fit, 1 Add, 2 Drop, 3 Estimate, 4 (Reset Terms).
  bool Enabled(DialogueDriver& d, int option) { return d.Control("optFit", option).Enabled(); }

  DialogueBench bench;
};

TEST_F(MultipleRegressTest, ColumnsMoveBetweenTheListsAndOkWaitsForAResponseAndTerms) {
  StepwiseDialogue dialogue(kMultipleRegressFamily, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_THAT(d.Items("lstData"), ElementsAre("X1", "X2", "X3", "X4(Rain)", "X5(Yield)", "X6", "X9"));
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Choose("cboResponse", "X5(Yield)");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Select("lstData", {"X1", "X4(Rain)"});
  d.Click("cmdSelect");
  d.Select("lstData", {"X1"});
  d.Click("cmdSelect");  // already there: not twice
  EXPECT_THAT(d.Items("lstTerms"), ElementsAre("X1", "X4(Rain)"));
  EXPECT_TRUE(d.Usable("cmdOkay"));
  EXPECT_TRUE(d.Usable("cmdApply"));

  // Straight from "Available data" into the explanatory variables: into the terms as well.
  d.Select("lstData", {"X2"});
  d.Click("cmdAdd");
  EXPECT_THAT(d.Items("lstExplanatory"), ElementsAre("X2"));
  EXPECT_THAT(d.Items("lstTerms"), ElementsAre("X1", "X4(Rain)", "X2"));
  d.Select("lstTerms", {"X4(Rain)"});
  d.DoubleClick("lstTerms");
  EXPECT_THAT(d.Items("lstExplanatory"), ElementsAre("X2", "X4(Rain)"));
  d.Select("lstExplanatory", {"X2"});
  d.Click("cmdDrop");
  EXPECT_THAT(d.Items("lstExplanatory"), ElementsAre("X4(Rain)"));

  // A change of the model terms resets the model: the explanatory list empties.
  d.Select("lstTerms", {"X1"});
  // X4(Rain) is the explanatory variable at this point and stays a term, yet it goes too: the list
  // empties because the terms changed, not because its own column was removed.
  d.Click("cmdUnselect");
  EXPECT_THAT(d.Items("lstTerms"), ElementsAre("X4(Rain)", "X2"));
  EXPECT_THAT(d.Items("lstExplanatory"), IsEmpty());
  d.Select("lstTerms", {"X4(Rain)", "X2"});
  d.Click("cmdUnselect");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  EXPECT_FALSE(d.Usable("cmdApply"));

  // Plotting is done by OK only.
  d.Select("lstData", {"X1"});
  d.Click("cmdSelect");
  ShowTab(d, kPlot);
  d.Tick("chkPlot");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  EXPECT_FALSE(d.Usable("cmdApply"));
}

TEST_F(MultipleRegressTest, EachApplySendsWhatTheServerLacksAndTheActionsFollow) {
  StepwiseDialogue dialogue(kMultipleRegressFamily, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  ChooseModel(d);
  EXPECT_FALSE(Enabled(d, 1));
  EXPECT_FALSE(Enabled(d, 2));
  EXPECT_FALSE(Enabled(d, 3));
  d.PressApply();
  EXPECT_THAT(Sent(), ElementsAre("TER X1-X3 'Yield'\r\nYVA 'Yield'\r\nFIT X1 X2"));
  // The order is the number of model terms plus one, here 3 + 1. A column of weights adds one
  // more, as in AModelTooLargeForTheMatrixIsRefused.
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResizeSSPMatrix 4"));
  EXPECT_TRUE(Enabled(d, 3)) << "Estimate after a fit";

  d.Select("lstTerms", {"X3"});
  d.Click("cmdAdd");
  EXPECT_TRUE(Enabled(d, 1));
  EXPECT_FALSE(Enabled(d, 3));
  d.Tick("optFit", 1);
  d.PressApply();
  // X3 went with the first TER line, so ADD can name it without the terms being sent again.
  EXPECT_EQ(Sent().back(), "ADD X3");
  EXPECT_FALSE(Enabled(d, 1));
  // With the addition sent, Add is disabled, so the choice must fall back to Fit or a disabled
  // option would stay chosen.
  EXPECT_EQ(d.Text("optFit", 0), "1");

  // X1 is dropped and then added back, and the two do not cancel out: a drop and an addition wait
  // together, which neither ADD nor DRO could express alone. A whole FIT goes instead, in the
  // order of the list, which now has X1 last.
  d.Select("lstExplanatory", {"X1"});
  d.Click("cmdDrop");
  d.Select("lstTerms", {"X1"});
  d.Click("cmdAdd");
  EXPECT_FALSE(Enabled(d, 1)) << "adds and drops both waiting: only Fit";
  EXPECT_FALSE(Enabled(d, 2));
  d.PressApply();
  EXPECT_EQ(Sent().back(), "FIT X2 X3 X1");
  EXPECT_FALSE(Enabled(d, 1)) << "nothing left to add";

  // Estimate saves into a box of its own, cboSaveEst, and the statistics box checked here is
  // disabled while it is chosen. X7 is proposed because it is the first column number missing from
  // the data list.
  d.Tick("optFit", 3);
  EXPECT_FALSE(d.Control("chkStats", 0).Enabled());
  ShowTab(d, kSave);
  d.Tick("chkSave");
  d.Tick("chkDisplayEstimates");
  EXPECT_EQ(d.Text("cboSaveEst"), "X7");
  d.PressApply();
  EXPECT_EQ(Sent().back(), "EST X7");
  EXPECT_FALSE(Enabled(d, 3));
  EXPECT_EQ(d.Text("optFit", 0), "1");
  EXPECT_EQ(Sent().size(), 4u);
}

TEST_F(MultipleRegressTest, OnlyAResponseOtherThanTheRecordedOneResetsTheModel) {
  DialogueBench recorded;
  // This worksheet already records X5 as its response, so the first command below has a TER line
  // but no YVA.
  recorded.OpenWorksheet(testing::RegressionWorksheet(5, {1, 2, 3, 5}));
  StepwiseDialogue dialogue(kMultipleRegressFamily, recorded.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(d.Text("cboResponse"), "X5(Yield)") << "the recorded response is chosen";
  ChooseModel(d);
  d.PressApply();
  d.Choose("cboResponse", "X5(Yield)");
  EXPECT_THAT(d.Items("lstExplanatory"), ElementsAre("X1", "X2"));
  // The response differs from the recorded one, so TER goes again with 'Rain' at its end, and YVA
  // follows. The terms X1 to X3 remain but the explanatory list is empty, which leaves a bare FIT:
  // the constant alone.
  d.Choose("cboResponse", "X4(Rain)");
  EXPECT_THAT(d.Items("lstExplanatory"), IsEmpty());
  d.PressApply();
  EXPECT_THAT(recorded.commands.Sent(),
              ElementsAre("TER X1-X3 'Yield'\r\nFIT X1 X2", "TER X1-X3 'Rain'\r\nYVA 'Rain'\r\nFIT"));
}

TEST_F(MultipleRegressTest, AColumnThatJoinsTheTermsOnItsWayInIsSentWithTheTerms) {
  StepwiseDialogue dialogue(kMultipleRegressFamily, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  ChooseModel(d);
  d.PressApply();
  d.Select("lstData", {"X4(Rain)"});
  // Adding straight from the data list makes X4 a term and an explanatory variable in one step,
  // and X1 and X2 keep their places, so Add is still on offer. The four neighbouring terms are
  // written X1-X4, and YVA is absent because the response went with the first Apply.
  d.Click("cmdAdd");
  d.Tick("optFit", 1);
  d.PressApply();
  EXPECT_EQ(Sent().back(), "TER X1-X4 'Yield'\r\nADD 'Rain'") << "ADD never names a column the terms lack";
}

TEST_F(MultipleRegressTest, SavedStatisticsAreSavedOnceAndSumOfSquaresNamesItsDegreesOfFreedom) {
  StepwiseDialogue dialogue(kMultipleRegressFamily, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  ChooseModel(d);
  ShowTab(d, kSave);
  d.Tick("chkSave");
  d.Tick("chkStats", 7);
  EXPECT_EQ(d.Text("cboStatInto", 7), "X7");
  EXPECT_EQ(d.Text("cboStatInto", 8), "X8");
  EXPECT_TRUE(d.Usable("lblDf"));
  // Unticking has to clear the degrees of freedom box as well, so that the second tick finds X7
  // and X8 free and proposes them again.
  d.Untick("chkStats", 7);
  EXPECT_FALSE(d.Usable("cboStatInto", 8));
  EXPECT_EQ(d.Text("cboStatInto", 8), "");
  d.Tick("chkStats", 7);
  d.Tick("chkStats", 2);
  // X7 and X8 are held by the two boxes of statistic 7 and X9 is a column of the worksheet, so X10
  // comes next.
  EXPECT_EQ(d.Text("cboStatInto", 2), "X10");
  // Options and names follow the index of the boxes, not the order of the ticks: ;FVA (box 2)
  // stands before ;COM (box 7) although it was ticked last.
  d.PressApply();
  EXPECT_THAT(Sent(), ElementsAre(":restore:warn off\r\nTER X1-X3 'Yield'\r\nYVA 'Yield'\r\n"
                                  "FIT X1 X2;FVA X10;COM X7 X8\r\nname X10 'fva:name X7 'com:name X8 'df"));
  EXPECT_EQ(d.Text("chkSave"), "0");
  EXPECT_EQ(d.Text("chkStats", 7), "0");
  ShowTab(d, kOptions);
  d.Tick("chkDisplay");  // a change after Apply: OK sends again, saving nothing
  d.Tick("chkPress");
  d.PressOk();
  EXPECT_EQ(Sent().back(), "FIT X1 X2;PRE");
  EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(MultipleRegressTest, OkRightAfterApplySendsNothingMoreAndAFailedApplyKeepsOkOpen) {
  StepwiseDialogue applied(kMultipleRegressFamily, bench.services);
  DialogueDriver d(applied);
  d.Open();
  ChooseModel(d);
  d.PressApply();
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_EQ(Sent().size(), 1u);

  // This dialogue has a record of its own and the worksheet records no model, so its first command
  // owes TER and YVA again. The single command counted below, after its refusals, is the one the
  // first dialogue sent.
  StepwiseDialogue failing(kMultipleRegressFamily, bench.services);
  DialogueDriver f(failing);
  f.Open();
  ChooseModel(f);
  ShowTab(f, kOptions);
  f.Tick("ChkPure");
  f.SetText("TxtPure", "0", 0);
  f.SetText("TxtPure", "4", 1);
  // An answer is queued before each press, since Apply and OK each build the command and each meet
  // the refusal.
  bench.prompts.Answer(ui::Reply::Ok, "The pure error mean square must be greater than zero");
  f.PressApply();
  bench.prompts.Answer(ui::Reply::Ok, "The pure error mean square must be greater than zero");
  f.PressOk();
  EXPECT_TRUE(f.IsOpen()) << "OK after a failed Apply stays open";
  EXPECT_TRUE(failing.SavedState().values.Empty()) << "and saves nothing";
  EXPECT_FALSE(failing.Record().listsSaved);
  EXPECT_EQ(Sent().size(), 1u);
  EXPECT_EQ(bench.prompts.Questions().back().title, "Tolvar");
  f.SetText("TxtPure", "1,5", 0);
  f.PressOk();
  EXPECT_EQ(Sent().back(), "TER X1-X3 'Yield'\r\nYVA 'Yield'\r\nFIT X1 X2;lack 1.5 4");
  EXPECT_FALSE(f.IsOpen());
}

// The pure error boxes are read while "Lack of fit" is ticked: letters, or a number with letters
// after it, are refused naming the box and nothing is sent, never read as 0 or as the number
// they start with; unticked, they are not read.
TEST_F(MultipleRegressTest, ThePureErrorBoxesAreNumbersOrRefused) {
  StepwiseDialogue dialogue(kMultipleRegressFamily, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  ChooseModel(d);
  ShowTab(d, kOptions);
  d.Tick("ChkPure");
  const struct {
    const char* mean;
    const char* df;
    const char* message;
  } kCases[] = {
      {"abc", "4", "The pure error mean square must be a number"},
      {"1,5", "2x", "The pure error degrees of freedom must be a number"},
  };
  // Apply and OK are both pressed for each case, so the refusal is met on both paths. In the
  // second case "1,5" is a valid mean square, which lets the check reach the degrees of freedom.
  for (const auto& typed : kCases) {
    d.SetText("TxtPure", typed.mean, 0);
    d.SetText("TxtPure", typed.df, 1);
    bench.prompts.Answer(ui::Reply::Ok, typed.message);
    d.PressApply();
    bench.prompts.Answer(ui::Reply::Ok, typed.message);
    d.PressOk();
    EXPECT_TRUE(d.IsOpen()) << typed.message;
    EXPECT_EQ(d.Text("TxtPure", 0), typed.mean);
    EXPECT_EQ(d.Text("TxtPure", 1), typed.df);
  }
  EXPECT_THAT(Sent(), IsEmpty());
  // The boxes still hold "1,5" and "2x" here; with the check unticked they neither block OK nor
  // reach the command.
  d.Untick("ChkPure");
  d.PressOk();
  EXPECT_THAT(Sent(), ElementsAre("TER X1-X3 'Yield'\r\nYVA 'Yield'\r\nFIT X1 X2"));
}

TEST_F(MultipleRegressTest, AModelTooLargeForTheMatrixIsRefused) {
  DialogueBench small;
  // With three columns the largest matrix has order 3. Two terms and weights need 2 + 1 + 1 = 4
  // and are refused; without the weights they need 3, which just fits.
  small.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"", 10}, {"", 10}, {"", 10}}));
  StepwiseDialogue dialogue(kMultipleRegressFamily, small.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Choose("cboResponse", "X3");
  d.Select("lstData", {"X1", "X2"});
  d.Click("cmdSelect");
  d.Tick("ChkWeights");
  d.Choose("CboWeights", "X3");
  small.prompts.Answer(ui::Reply::Ok, "The analysis needs a matrix of order 4, but the worksheet holds matrices of order 3 at most");
  d.PressApply();
  EXPECT_THAT(small.commands.Sent(), IsEmpty());
  // The refusal left the record as it was, so the next Apply still sends TER and YVA.
  d.Untick("ChkWeights");
  d.PressApply();
  EXPECT_THAT(small.commands.Sent(), ElementsAre("TER X1, X2 X3\r\nYVA X3\r\nFIT"));
}

TEST_F(MultipleRegressTest, ResetPutsBackTheListsOfTheLastOkAndTheRecordOutlivesTheShowing) {
  StepwiseDialogue dialogue(kMultipleRegressFamily, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  ChooseModel(d);
  d.PressOk();
  EXPECT_THAT(Sent(), ElementsAre("TER X1-X3 'Yield'\r\nYVA 'Yield'\r\nFIT X1 X2"));
  EXPECT_TRUE(dialogue.Record().listsSaved);

  // The bench's worksheet records no model: the terms shown stand for none, so they go.
  d.Open();
  EXPECT_THAT(d.Items("lstTerms"), IsEmpty());
  EXPECT_THAT(d.Items("lstExplanatory"), IsEmpty()) << "no fit names a column the terms lack";
  d.PressCancel();

  DialogueBench recorded;
  recorded.OpenWorksheet(testing::RegressionWorksheet(5, {1, 2, 3, 5}));
  StepwiseDialogue again(kMultipleRegressFamily, recorded.services);
  DialogueDriver r(again);
  r.Open();
  ChooseModel(r);
  ShowTab(r, kPlot);
  r.Tick("chkPlot");
  ShowTab(r, kRegress);
  // The plot box is ticked, yet the command is the TER line alone: this action has no action line
  // for options or a plot to follow. YVA is missing because X5 is already the recorded response.
  r.Tick("optFit", 4);  // (Reset Terms)
  r.PressOk();
  ASSERT_THAT(recorded.commands.Sent(), ElementsAre("TER X1-X3 'Yield'\r\n"));
  r.Open();
  EXPECT_THAT(r.Items("lstTerms"), ElementsAre("X1", "X2", "X3"));
  EXPECT_THAT(r.Items("lstExplanatory"), ElementsAre("X1", "X2"));
  EXPECT_EQ(r.Text("cboResponse"), "X5(Yield)");
  EXPECT_EQ(r.Text("chkPlot"), "1");
  EXPECT_FALSE(Enabled(r, 3)) << "the actions start as designed at each showing";
  // These changes are never confirmed with OK, so Reset must pass over them and return to the
  // lists of the last OK.
  r.Select("lstExplanatory", {"X1", "X2"});
  r.Click("cmdDrop");
  r.Select("lstData", {"X4(Rain)"});
  r.Click("cmdSelect");
  EXPECT_THAT(r.Items("lstExplanatory"), IsEmpty());
  r.PressReset();
  EXPECT_THAT(r.Items("lstTerms"), ElementsAre("X1", "X2", "X3"));
  EXPECT_THAT(r.Items("lstExplanatory"), ElementsAre("X1", "X2"));
}

TEST_F(MultipleRegressTest, OkPutsTheDialogueAtTheFrontOfTheLastDialogues) {
  StepwiseDialogue dialogue(kMultipleRegressFamily, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  ChooseModel(d);
  d.PressApply();
  EXPECT_TRUE(bench.events.list.Empty()) << "Apply keeps it open";
  d.PressOk();
  EXPECT_THAT(bench.events.Captions(), ElementsAre("Multiple Regression"));
}

TEST_F(MultipleRegressTest, LayoutOfEveryTab) {
  StepwiseDialogue dialogue(kMultipleRegressFamily, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  ChooseModel(d);
  EXPECT_THAT(ui::test::LayoutFindings(dialogue), IsEmpty());
  d.SaveScreenshot("dlg_MultipleRegress_regress");
  const char* tabs[] = {"plot", "save", "options"};
  // Boxes that bring others into use are ticked on each tab first, so that the loop checks the
  // layout in that state. The first tab was checked above, which is why `tabs` has no entry for
  // it.
  ShowTab(d, kPlot);
  d.Tick("chkPlot");
  d.Tick("OptDiagPlot", 1);
  ShowTab(d, kSave);
  d.Tick("chkSave");
  d.Tick("chkStats", 1);
  d.Tick("chkStats", 7);
  ShowTab(d, kOptions);
  d.Tick("ChkPure");
  d.Tick("chkDisplay");
  for (int page = kPlot; page <= kOptions; ++page) {
    ShowTab(d, page);
    EXPECT_THAT(ui::test::LayoutFindings(dialogue), IsEmpty()) << tabs[page - 1];
    d.SaveScreenshot(std::string("dlg_MultipleRegress_") + tabs[page - 1]);
  }
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
