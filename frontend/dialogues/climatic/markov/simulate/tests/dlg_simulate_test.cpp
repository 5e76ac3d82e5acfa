// The simulation dialogue driven by the names of its controls: the fitted model proposed from
// the worksheet as the orders and the kind of model change, the seed drawn at each opening and
// the last one shown after it, the years capped at the free columns with their result columns,
// the new worksheet's file and its refusals, and the preview.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/climatic/markov/common/tests/markov_worksheet.h"
#include "frontend/dialogues/climatic/markov/simulate/simulate_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/controls_range.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::MarkovWorksheet;

const std::vector<std::string> kAmountControls = {"lblOrderAmount", "txtOrderAmount", "lblfit(2)", "lblfit(3)",
                                                  "lblfit(4)",      "lblfit(5)",      "lblfit(6)", "cboData(1)",
                                                  "cboData(2)",     "txtFit(1)",      "txtFit(2)"};

class SimulateDialogueTest : public ::testing::Test {
 protected:
  // Twenty years of rain in X1-X20, so that X21-X30 are free, and the fitted model from X31 on.
  void Open(const std::vector<std::string>& names, const std::vector<double>& shapes = {}, std::int32_t columns = 100) {
    bench.OpenWorksheet(MarkovWorksheet({.names = names, .shapes = shapes, .years = 20, .columns = columns}));
    d.Open();
  }
  int YearsLimit() const { return dynamic_cast<ui::UpDown&>(d.Control("UpDown8", 2)).Max(); }

  DialogueBench bench;
  Dialogue dialogue{kSimulateForm, bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(SimulateDialogueTest, FirstOpeningProposesTheModelAndSendsTheExample) {
  Open({"f_rr", "f_rd"});
  EXPECT_EQ(dialogue.Caption(), "Simulation of daily rainfall data");
  EXPECT_EQ(d.Text("txtData"), "'f_rd' 'f_rr'");
  EXPECT_EQ(d.Text("txtOrderProb"), "1");
  EXPECT_EQ(d.Text("cboThresh"), "0.85");
  EXPECT_EQ(d.Text("txtYears"), "10");
  EXPECT_EQ(d.Text("txtInto"), "X21-X30");
  EXPECT_EQ(d.Text("txtSeed", 1), "4711");
  EXPECT_EQ(d.Text("txtSeed", 0), "");
  EXPECT_FALSE(d.Usable("txtSeed", 0));
  EXPECT_THAT(d.Showing(kAmountControls), IsEmpty());
  EXPECT_FALSE(d.Usable("fraOptions"));
  EXPECT_FALSE(d.Usable("txtImportFile"));
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("MSIm 'f_rd' 'f_rr';ORDer 1;INTo X21-X30;THR 0.85;SEEd 4711"));

  // The next opening draws a new seed and shows the one sent as the last used.
  bench.program.randomSeed = 815;
  d.Open();
  EXPECT_EQ(d.Text("txtSeed", 1), "815");
  EXPECT_EQ(d.Text("txtSeed", 0), "4711");
  d.PressCancel();
}

TEST_F(SimulateDialogueTest, TheOrdersAndTheKindOfModelProposeTheFittedColumns) {
  Open({"f_r", "f_rr", "f_rd", "fm", "fmr", "fmd"}, {0.6, 0.8});
  d.SetText("txtOrderProb", "0");
  EXPECT_EQ(d.Text("txtData"), "'f_r'");
  d.SetText("txtOrderProb", "3");  // no such order: 2, whose columns are missing
  EXPECT_EQ(d.Text("txtOrderProb"), "2");
  EXPECT_EQ(d.Text("txtData"), "'f_r'");

  d.SetText("txtOrderProb", "1");
  d.SetValue("optType", 1, 1);
  EXPECT_THAT(d.Showing(kAmountControls),
              ElementsAre("lblOrderAmount", "txtOrderAmount", "lblfit(2)", "lblfit(3)", "cboData(1)", "txtFit(1)"));
  EXPECT_EQ(d.Text("cboData", 1), "'fm'");
  EXPECT_EQ(d.Text("txtFit", 1), "");  // estk holds two shapes: none for order 0

  d.SetText("txtOrderAmount", "1");
  EXPECT_THAT(d.Showing(kAmountControls),
              ElementsAre("lblOrderAmount", "txtOrderAmount", "lblfit(2)", "lblfit(4)", "lblfit(5)", "lblfit(6)",
                          "cboData(1)", "cboData(2)", "txtFit(1)", "txtFit(2)"));
  EXPECT_EQ(d.Text("cboData", 1), "'fmd'");
  EXPECT_EQ(d.Text("cboData", 2), "'fmr'");
  EXPECT_EQ(d.Text("txtFit", 1), "0.6");
  EXPECT_EQ(d.Text("txtFit", 2), "0.8");
  d.Tick("chkOptions");
  d.SetValue("optWs", 1, 1);
  d.SetText("txtImportFile", "simulation1.wor");
  d.SaveScreenshot("dlg_Simulate_new_amounts");

  // The chance of rain alone hides the amounts and sends none.
  d.SetValue("optType", 1, 0);
  EXPECT_THAT(d.Showing(kAmountControls), IsEmpty());
  EXPECT_EQ(d.Text("cboData", 1), "");
  d.PressCancel();
}

TEST_F(SimulateDialogueTest, TheYearsFollowTheFreeColumnsOfTheSameWorksheet) {
  Open({"f_rr", "f_rd"}, {}, 40);  // X21-X30 and X33-X40 free
  EXPECT_EQ(YearsLimit(), 18);
  d.SetText("txtYears", "12");
  EXPECT_EQ(d.Text("txtInto"), "X21-X30, X33, X34");
  d.SetText("txtYears", "2,5");
  EXPECT_EQ(d.Text("txtInto"), "X21, X22");

  // More years than free columns: no result columns, and OK says so.
  d.SetText("txtYears", "19");
  EXPECT_EQ(d.Text("txtInto"), "");
  bench.prompts.Answer(ui::Reply::Ok, TooFewColumnsMessage(19, 18));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());

  // A new worksheet takes up to 100 years; back to the same one the years are capped again.
  d.SetValue("optWs", 1, 1);
  EXPECT_EQ(YearsLimit(), 100);
  EXPECT_FALSE(d.Usable("txtInto"));
  d.SetText("txtYears", "60");
  d.SetValue("optWs", 1, 0);
  EXPECT_EQ(d.Text("txtYears"), " 18");
  EXPECT_EQ(YearsLimit(), 18);
  EXPECT_EQ(d.Text("txtInto"), "X21-X30, X33-X40");

  bench.prompts.Answer(ui::Reply::Ok, std::string(kSimulateNoYears));
  d.SetText("txtYears", "0");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  d.PressCancel();
}

TEST_F(SimulateDialogueTest, ANewWorksheetIsBrowsedForAndNeedsAName) {
  Open({"f_rr", "f_rd"});
  d.SetValue("optWs", 1, 1);
  EXPECT_FALSE(d.Usable("lstInto"));
  bench.prompts.Answer(ui::Reply::Ok, std::string(kSimulateNoNewFile));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());

  const std::string file = (bench.Folder() / "simulation1.wor").string();
  bench.prompts.AnswerFile(file);
  d.Click("cmdBrowseImport");
  EXPECT_EQ(d.Text("txtImportFile"), file);
  d.Click("cmdPreview");
  EXPECT_THAT(d.Text("txtPreview"), ::testing::StartsWith("MSIm 'f_rd' 'f_rr';ORDer 1;INTo @"));
  EXPECT_THAT(d.Text("txtPreview"), ::testing::EndsWith("simulation1.wor X1-X10;THR 0.85;SEEd 4711"));
  d.PressCancel();
}

// A new worksheet typed without an extension is made as a ".wor" file, which File > Open lists.
TEST_F(SimulateDialogueTest, ANewWorksheetTypedWithoutAnExtensionGetsWor) {
  Open({"f_rr", "f_rd"});
  d.SetValue("optWs", 1, 1);
  d.SetText("txtImportFile", "sim60");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  ASSERT_EQ(bench.commands.Sent().size(), 1u);
  EXPECT_THAT(bench.commands.Sent()[0],
              ::testing::StartsWith("par 0;miss\r\nCLO;KEEP\r\nCREate @sim60.wor;miss %p0;COL  100  366\r\n"));
  EXPECT_THAT(bench.commands.Sent()[0],
              ::testing::EndsWith("INTo @sim60.wor X1-X10;THR 0.85;SEEd 4711\r\nOPEn @sim60.wor"));
}

TEST_F(SimulateDialogueTest, AnEditedPreviewIsSentAndRecalled) {
  Open({"f_rr", "f_rd"});
  d.Click("cmdPreview");
  EXPECT_EQ(d.Text("txtPreview"), "MSIm 'f_rd' 'f_rr';ORDer 1;INTo X21-X30;THR 0.85;SEEd 4711");
  d.SetText("txtPreview", "MSIm 'f_rd' 'f_rr';ORDer 1;INTo X21-X30;SEEd 12");
  d.Control("txtPreview").SetFocus();
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("MSIm 'f_rd' 'f_rr';ORDer 1;INTo X21-X30;SEEd 12"));
  d.Open();
  EXPECT_THAT(d.Items("cboPreview"), ElementsAre("MSIm 'f_rd' 'f_rr';ORDer 1;INTo X21-X30;SEEd 12"));
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::climatic::markov
