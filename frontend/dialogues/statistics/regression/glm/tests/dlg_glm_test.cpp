// The general linear models dialogue driven by the names of its controls: the term lists and the
// interactions they propose, the actions the dialogue offers after each command, Apply and OK
// (a command sent once; a refused Apply keeps the dialogue open and its record as it was), the
// statistics boxes, the lists the next showing brings back; and one fit over the stand-in server.

#include "frontend/dialogues/statistics/regression/common/stepwise_dialogue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/statistics/common/analysis_options.h"
#include "frontend/dialogues/statistics/regression/glm/glm_family.h"
#include "frontend/dialogues/statistics/regression/glm/tests/glm_sample.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "platform/ui/controls_views.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "testing/files.h"

namespace tolvar::dialogues::statistics {
namespace {

using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using glm::testing::GlmSample;

// X5's three levels give the indicator columns X7-X9, X7 being the first empty column, and their
// products with X2 fill X10-X12. "TER" then lists the terms' columns in term order with the
// response X1 last. No "YVA" line belongs here: it is sent only while the worksheet does not yet
// record the response.
constexpr std::string_view kTermBlock = "ind X5 X7-X9\r\nind X5 X10-X12;variate X2\r\nTER X2, X7-X12, X1\r\n";
// The first fit of the worked example where X1 is the recorded response.
const std::string kFirstFit = std::string(kTermBlock) + "FIT X2 X8, X9 X11, X12";

// The values are the tab indexes that ShowPage hands to SetCurrTab, so their order must stay that
// of the pages in "TabOne1"; EachPageLooksRight also indexes its screenshot names by them.
enum GlmPage { kGlmRegress, kGlmPlot, kGlmSave, kGlmOptions, kGlmInteract };
// The cast is unchecked, so "TabOne1" has to remain a TabContainer.
void ShowPage(DialogueDriver& d, GlmPage page) { static_cast<ui::TabContainer&>(d.Control("TabOne1")).SetCurrTab(page); }

// The model of the worked example: response X1; terms X2, X5 and X5.X2, all explanatory.
void ChooseExampleModel(DialogueDriver& d) {
  d.Choose("cboResponse", "X1");
  // The last argument is the index in the control array: "lstData" 0 holds the variates and 1 the
  // factors.
  d.Select("lstData", {"X2"}, 0);
  d.Click("cmdSelect");
  d.Select("lstData", {"X5"}, 1);
  d.Click("cmdSelect");
  ShowPage(d, kGlmInteract);
  // X5.X2 is proposed only once both X2 and X5 are model terms, so the two moves above must come
  // first. It stands in list 0, which pairs a factor with a variate; list 1 pairs variates.
  d.Select("lstInt", {"X5.X2"}, 0);
  d.DoubleClick("lstInt", 0);
  ShowPage(d, kGlmRegress);
  // All three terms are selected before one click, so they become explanatory in list order. That
  // order decides the order of the columns in the "FIT" line.
  d.Select("lstTerms", {"X2", "X5", "X5.X2"});
  d.Click("cmdAdd");
}

// The index picks the action: 0 is Fit, 1 Add, 2 Drop and 3 Estimate.
bool Enabled(DialogueDriver& d, int action) { return d.Control("optFit", action).Enabled(); }

class GlmDialogueTest : public ::testing::Test {
 protected:
  // This sample already records X1 as the response, which is why the commands expected from this
  // fixture have no "YVA X1" line.
  void SetUp() override { bench.OpenWorksheet(GlmSample(true)); }
  DialogueBench bench;
};

TEST_F(GlmDialogueTest, TabGoesFromTheRegressPageOnToTheButtonsAndThePageTabs) {
  StepwiseDialogue dialogue(kGlmFamily, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  std::vector<std::string> stops;
  for (const ui::Control* stop : ui::test::TabStops(dialogue)) stops.push_back(ui::ControlKeyOf(*stop));
  // Counting exactly one stop for each key catches a control that Tab misses as well as one it
  // visits twice.
  for (const char* key : {"TabOne1", "cboResponse", "chkDetails", "cmdCancel", "cmdReset", "cmdHelp"})
    EXPECT_EQ(std::count(stops.begin(), stops.end(), key), 1) << key << " in " << ::testing::PrintToString(stops);
  d.PressCancel();
}

TEST_F(GlmDialogueTest, ChosenTermsProposeTheirInteractionsAndRemovedOnesWithdrawThem) {
  StepwiseDialogue dialogue(kGlmFamily, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_FALSE(d.Usable("cmdOkay"));
  // The interaction lists show while "Interactions" is ticked, as it is at first.
  ShowPage(d, kGlmInteract);
  EXPECT_TRUE(d.Usable("lstInt", 0));
  d.Untick("ChkInteract");
  EXPECT_FALSE(d.Usable("lstInt", 1));
  d.Tick("ChkInteract");
  ShowPage(d, kGlmRegress);
  EXPECT_THAT(d.Items("lstData", 1), ElementsAre("X5", "X6"));

  d.Select("lstData", {"X1", "X2"}, 0);
  d.Click("cmdSelect");
  d.Select("lstData", {"X5"}, 1);
  d.DoubleClick("lstData", 1);
  // Two variates propose each one's square and then their product. The factor X5 gets no square
  // and appears in the other list, ahead of the variate it meets.
  EXPECT_THAT(d.Items("lstInt", 1), ElementsAre("X1.X1", "X2.X2", "X1.X2"));
  EXPECT_THAT(d.Items("lstInt", 0), ElementsAre("X5.X1", "X5.X2"));
  ShowPage(d, kGlmInteract);
  d.Select("lstInt", {"X5.X1"}, 0);
  ShowPage(d, kGlmRegress);
  // The item selected on the interactions page still counts after the page changes: the same
  // button that moves data columns moves X5.X1 too.
  d.Click("cmdSelect");
  EXPECT_THAT(d.Items("lstTerms"), ElementsAre("X1", "X2", "X5", "X5.X1"));

  d.Select("lstTerms", {"X1"});
  d.Click("cmdunselect");
  // Removing X1 takes X5.X1 with it, since an interaction cannot stay without the item it is made
  // from; every proposal that names X1 goes as well.
  EXPECT_THAT(d.Items("lstTerms"), ElementsAre("X2", "X5"));
  EXPECT_THAT(d.Items("lstInt", 0), ElementsAre("X5.X2"));
  EXPECT_THAT(d.Items("lstInt", 1), ElementsAre("X2.X2"));

  d.Choose("cboResponse", "X1");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  EXPECT_TRUE(d.Usable("cmdApply"));
  ShowPage(d, kGlmPlot);
  d.Tick("chkPlot");
  EXPECT_FALSE(d.Usable("cmdApply"));
}

TEST_F(GlmDialogueTest, ApplySendsOnceOkAfterItClosesAndTheActionsFollowTheFittedModel) {
  StepwiseDialogue dialogue(kGlmFamily, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  ChooseExampleModel(d);
  d.PressApply();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre(kFirstFit));
  // "lstTerms2" shows every column built for a term, while "lstFitted" shows only those the fit
  // names. With the constant fitted and the first level omitted, X7-X9 becomes X8, X9 and X10-X12
  // becomes X11, X12.
  EXPECT_THAT(d.Items("lstTerms2"), ElementsAre("X2", "X7-X9", "X10-X12"));
  EXPECT_THAT(d.Items("lstFitted"), ElementsAre("X2", "X8, X9", "X11, X12"));
  EXPECT_TRUE(Enabled(d, 3));
  EXPECT_FALSE(Enabled(d, 1));

  // Out of the explanatory terms: Drop; back in: Add; both waiting at once: only Fit.
  d.Select("lstExplanatory", {"X5.X2"});
  d.Click("cmdDrop");
  EXPECT_TRUE(Enabled(d, 2));
  EXPECT_FALSE(Enabled(d, 3));
  d.Tick("optFit", 2);
  d.PressApply();
  d.Select("lstTerms", {"X5.X2"});
  d.Click("cmdAdd");
  d.Tick("optFit", 1);
  d.PressApply();
  d.Select("lstExplanatory", {"X2"});
  d.Click("cmdDrop");
  d.Select("lstTerms", {"X2"});
  d.Click("cmdAdd");
  EXPECT_FALSE(Enabled(d, 1));
  EXPECT_FALSE(Enabled(d, 2));
  // Add was the last action ticked, so this shows the dialogue itself going back to Fit when a
  // drop and an add wait together.
  EXPECT_TRUE(d.Text("optFit", 0) == "1");

  // Estimate saves only the estimates.
  d.Tick("optFit", 0);
  d.PressApply();
  d.Tick("optFit", 3);
  ShowPage(d, kGlmPlot);
  EXPECT_FALSE(d.Usable("chkPlot"));
  ShowPage(d, kGlmSave);
  d.Tick("chkSave");
  EXPECT_FALSE(d.Usable("chkStats", 0));
  d.Tick("chkDisplayEstimates");
  EXPECT_EQ(d.Text("cboSaveEst"), "X7");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  // X2 was dropped and added again, so it now stands last in the explanatory terms: X5, X5.X2, X2.
  // X5 still leaves out X7 because the constant is fitted, but X5.X2 now comes before X2 and so
  // keeps all its columns, X10-X12.
  EXPECT_THAT(bench.commands.Sent(), ElementsAre(kFirstFit, "DRO X11, X12", "ADD X11, X12", "FIT X8, X9 X10-X12 X2",
                                                 "EST X7"));
}

TEST_F(GlmDialogueTest, OkRightAfterApplySendsNothingMoreAndAChangeSendsAgain) {
  StepwiseDialogue dialogue(kGlmFamily, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  ChooseExampleModel(d);
  d.PressApply();
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  // Nothing changed after Apply, so OK closes the dialogue without a second command.
  EXPECT_EQ(bench.commands.Sent().size(), 1u);

  d.Open();
  ShowPage(d, kGlmOptions);
  d.Tick("chkDisplay");
  d.Tick("chkPress");
  d.PressApply();
  d.Untick("chkPress");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  // The second showing leaves the model as it was, so both later commands are the action line
  // alone; the changed ";PRE" option is enough to make OK send again.
  EXPECT_THAT(bench.commands.Sent(), ElementsAre(kFirstFit, "FIT X2 X8, X9 X11, X12;PRE", "FIT X2 X8, X9 X11, X12"));
}

TEST_F(GlmDialogueTest, ARefusedApplyKeepsTheDialogueOpenAndItsRecordAsItWas) {
  StepwiseDialogue dialogue(kGlmFamily, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  ChooseExampleModel(d);
  ShowPage(d, kGlmSave);
  d.Tick("chkSave");
  d.Tick("chkStats", 7);
  // Statistic 7 saves two columns, the sums of squares and their d.f., so ticking it fills boxes 7
  // and 8 with the first two empty columns.
  EXPECT_EQ(d.Text("cboStatInto", 7), "X7");
  EXPECT_EQ(d.Text("cboStatInto", 8), "X8");
  d.SetText("cboStatInto", "", 8);
  // The answer is set up before each press because the refusal is shown during the press; OK is
  // refused just as Apply is, so a second answer is needed.
  bench.prompts.Answer(ui::Reply::Ok, std::string(kSaveWhereMessage));
  d.PressApply();
  bench.prompts.Answer(ui::Reply::Ok, std::string(kSaveWhereMessage));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());

  // The term block is still owed; the statistics then went once and "Saving" is unticked.
  d.SetText("cboStatInto", "X20", 8);
  d.PressApply();
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre(":restore:warn off\r\n" + kFirstFit + ";COM X7 X20\r\nname X7 'com:name X20 'df"));
  EXPECT_EQ(d.Text("chkSave"), "0");
  EXPECT_EQ(d.Text("chkStats", 7), "0");
  EXPECT_EQ(d.Text("cboStatInto", 8), "");
}

TEST_F(GlmDialogueTest, AVariateMovedStraightIntoTheExplanatoryTermsGoesToTheServerWithTheTerms) {
  StepwiseDialogue dialogue(kGlmFamily, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  ChooseExampleModel(d);
  d.PressApply();
  d.Select("lstData", {"X3(Weight)"}, 0);
  d.Click("cmdAdd");
  EXPECT_THAT(d.Items("lstTerms"), ElementsAre("X2", "X5", "X5.X2", "X3(Weight)"));
  EXPECT_THAT(d.Items("lstInt", 0), ElementsAre("X5.X2", "X5.X3(Weight)"));
  // Add is not offered although a term is waiting: X3 is not yet among the columns the server was
  // given, so the terms must be sent again with a Fit.
  EXPECT_FALSE(Enabled(d, 1));
  d.PressApply();
  // The "ind" lines stay the same and only "TER" grows, with X3 after the built columns and before
  // the response. The build numbers from X7 again with no "REM" line, as the bench's worksheet
  // holds no generated columns.
  EXPECT_EQ(bench.commands.Sent().back(), std::string(kTermBlock.substr(0, kTermBlock.find("TER"))) +
                                               "TER X2, X7-X12, X3, X1\r\nFIT X2 X8, X9 X11, X12 X3");
}

TEST_F(GlmDialogueTest, TheNextShowingBringsBackTheListsOfTheLastOk) {
  StepwiseDialogue dialogue(kGlmFamily, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  ChooseExampleModel(d);
  d.Tick("chkDetails");
  d.PressOk();
  bench.commands.Clear();

  d.Open();
  EXPECT_THAT(d.Items("lstTerms"), ElementsAre("X2", "X5", "X5.X2"));
  EXPECT_THAT(d.Items("lstExplanatory"), ElementsAre("X2", "X5", "X5.X2"));
  EXPECT_THAT(d.Items("lstInt", 1), ElementsAre("X2.X2"));
  EXPECT_THAT(d.Items("lstFitted"), ElementsAre("X2", "X8, X9", "X11, X12"));
  EXPECT_TRUE(d.Usable("lstFitted"));
  // Each showing starts with Fit; Reset twice lists each fitted term once.
  EXPECT_FALSE(Enabled(d, 3));
  d.PressReset();
  d.PressReset();
  EXPECT_THAT(d.Items("lstFitted"), ElementsAre("X2", "X8, X9", "X11, X12"));
}

TEST_F(GlmDialogueTest, WeightingSwitchedOnOrOffSendsTheTermsAgain) {
  StepwiseDialogue dialogue(kGlmFamily, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  ChooseExampleModel(d);
  d.PressApply();
  d.Tick("ChkWeights");
  d.Choose("CboWeights", "X3(Weight)");
  d.PressApply();
  d.Untick("ChkWeights");
  d.PressApply();
  // Cutting the last two characters takes off the closing CR LF, so that ";wei" joins the "TER"
  // line itself.
  const std::string weighted = std::string(kTermBlock.substr(0, kTermBlock.size() - 2)) + ";wei 'Weight'\r\n";
  // Unticking the weights changes the "TER" argument back, so the third command is the whole first
  // one again, not just its "FIT" line.
  EXPECT_THAT(bench.commands.Sent(), ElementsAre(kFirstFit, weighted + "FIT X2 X8, X9 X11, X12", kFirstFit));
}

TEST_F(GlmDialogueTest, AListThatWasEmptyAtOkComesBackEmpty) {
  StepwiseDialogue dialogue(kGlmFamily, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Select("lstData", {"X2"}, 0);
  d.Click("cmdAdd");
  d.PressOk();
  d.Open();
  EXPECT_THAT(d.Items("lstTerms"), ElementsAre("X2"));
  // With no factor chosen this list was empty at OK, and the next showing has to restore that
  // emptiness too, while X2.X2 comes back in the other list.
  EXPECT_THAT(d.Items("lstInt", 0), IsEmpty());
  EXPECT_THAT(d.Items("lstInt", 1), ElementsAre("X2.X2"));
}

TEST_F(GlmDialogueTest, EachPageLooksRight) {
  StepwiseDialogue dialogue(kGlmFamily, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  ChooseExampleModel(d);
  d.PressApply();
  d.Tick("chkDetails");
  d.Tick("ChkWeights");
  const char* const pages[] = {"dlg_Glm_regress", "dlg_Glm_plot", "dlg_Glm_save", "dlg_Glm_options", "dlg_Glm_interact"};
  for (int page = kGlmRegress; page <= kGlmInteract; ++page) {
    ShowPage(d, static_cast<GlmPage>(page));
    // Each page's main boxes are ticked before the check, so that the layout is judged with the
    // controls that depend on them in use.
    if (page == 1) {
      d.Tick("chkPlot");
      d.Tick("OptDiagPlot", 1);
    } else if (page == 2) {
      d.Tick("chkSave");
      d.Tick("chkStats", 1);
      d.Tick("chkStats", 7);
    } else if (page == 3) {
      d.Tick("chkFitOpt");
      d.Tick("chkDisplay");
    }
    EXPECT_THAT(ui::test::LayoutFindings(dialogue), IsEmpty()) << pages[page];
    d.SaveScreenshot(pages[page]);
  }
}

TEST(GlmEndToEnd, AFitReachesTheStandInByteForByteAndTheNextShowingKeepsItsTerms) {
  dialogues::testing::ServerWorld world;
  world.OpenWorksheet(GlmSample(false), "glm.wor");
  // The record file is read before the dialogue acts, so the later comparisons cover exactly what
  // the fit adds to it.
  const std::string before = testkit::ReadWholeFile(world.harness.RecordFile());
  StepwiseDialogue dialogue(kGlmFamily, world.services);
  DialogueDriver d(dialogue);
  d.Open();
  ChooseExampleModel(d);
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  // The file may be read only after the server has finished, and the worksheet must show its
  // changes before the dialogue opens again below.
  world.WaitForServer();
  world.ShowServerChanges();
  const std::string fitted = testkit::ReadWholeFile(world.harness.RecordFile());
  // This sample does not record a response, so "YVA X1" goes between the term block and the fit.
  EXPECT_EQ(fitted, before + std::string(kTermBlock) + "YVA X1\r\nFIT X2 X8, X9 X11, X12\r\n\r\n");

  // The server records the response and the model's columns: the next showing keeps the terms
  // and the response, and a fit sends the action line alone.
  d.Open();
  EXPECT_EQ(d.Text("cboResponse"), "X1");
  EXPECT_THAT(d.Items("lstTerms"), ElementsAre("X2", "X5", "X5.X2"));
  d.PressApply();
  world.WaitForServer();
  // Comparing the whole file proves that neither the term block nor "YVA" was sent a second time.
  EXPECT_EQ(testkit::ReadWholeFile(world.harness.RecordFile()), fitted + "FIT X2 X8, X9 X11, X12\r\n\r\n");
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
