// The Bivariate analysis of variance dialogue driven as a user works it: the lists follow the
// first response and the treatment, the contrast is built from choices in its list (typing in
// the list adds nothing) and survives reopening while it still fits the treatment, and the six
// save boxes start on different empty columns.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/statistics/anova/bivariate/bivariate_anova_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::statistics {
namespace {

using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// X1 'height' and X2 responses of 12, X3 a factor of 12 with 3 levels, X4 one with 4 levels,
// X5 and X9 'coef' of 3 values, X6 of 4, X7 'weight' of 12, X8 a factor of 8, then `empty`
// empty columns.
worksheet::Worksheet BivariateWorksheet(int empty) {
  std::vector<dialogues::testing::ColumnSpec> columns = {{"height", 12},
                                              {"", 12},
                                              {"", 12, 0, worksheet::kFactor},
                                              {"", 12, 0, worksheet::kFactor},
                                              {"", 3},
                                              {"", 4},
                                              {"weight", 12},
                                              {"", 8, 0, worksheet::kFactor},
                                              {"coef", 3}};
  for (int i = 0; i < empty; ++i) columns.push_back({"", 0});
  worksheet::Worksheet ws = dialogues::testing::WorksheetWithColumns(columns);
  ws.columns[2].degreesOfFreedom = 2;
  ws.columns[3].degreesOfFreedom = 3;
  ws.columns[7].degreesOfFreedom = 1;
  return ws;
}

class BivariateAnovaDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override { bench.OpenWorksheet(BivariateWorksheet(6)); }
  DialogueBench bench;
  Dialogue bivariate{kBivariateAnovaForm, bench.services};
  DialogueDriver d{bivariate};
};

TEST_F(BivariateAnovaDialogueTest, TheListsFollowTheFirstResponseAndTheTreatment) {
  d.Open();
  EXPECT_FALSE(d.Usable("cmdOkay"));
  EXPECT_THAT(d.Items("cboData"), ElementsAre("X1(height)", "X2", "X5", "X6", "X7(weight)", "X9(coef)"));
  d.Choose("cboData", "X1(height)");
  // The second response: the columns of the first's length, the first left out; the factors
  // of that length.
  EXPECT_THAT(d.Items("cboData2"), ElementsAre("X2", "X7(weight)"));
  EXPECT_THAT(d.Items("cboFactor"), ElementsAre("X3", "X4"));
  d.Choose("cboData2", "X2");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.Choose("cboFactor", "X3");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  // The blocks: the factors of that length but the treatment.
  EXPECT_THAT(d.Items("cboFactor2"), ElementsAre("X4"));
  // The contrasts: the columns as long as the treatment has levels.
  d.Tick("chkContrast");
  EXPECT_THAT(d.Items("cboContrast"), ElementsAre("X5", "X9(coef)"));
  d.Choose("cboFactor", "X4");
  EXPECT_THAT(d.Items("cboContrast"), ElementsAre("X6"));
  EXPECT_THAT(d.Items("cboFactor2"), ElementsAre("X3"));
  d.PressCancel();
}

TEST_F(BivariateAnovaDialogueTest, OnlyAChoiceFromTheContrastListAddsToTheContrast) {
  d.Open();
  d.Choose("cboData", "X1(height)");
  d.Choose("cboData2", "X7(weight)");
  d.Choose("cboFactor", "X3");
  d.Tick("chkContrast");
  d.Choose("cboContrast", "X5");
  EXPECT_EQ(d.Text("txtContrast"), "X5");
  // Typing in the list's box adds nothing, keystroke by keystroke or whole.
  d.SetText("cboContrast", "X");
  d.SetText("cboContrast", "X9");
  EXPECT_EQ(d.Text("txtContrast"), "X5");
  // A second choice is added after the first, by reference.
  d.Choose("cboContrast", "X9(coef)");
  EXPECT_EQ(d.Text("txtContrast"), "X5, X9");
  // A treatment with another number of levels empties a contrast it no longer fits.
  d.Choose("cboFactor", "X4");
  EXPECT_EQ(d.Text("txtContrast"), "");
  d.Choose("cboContrast", "X6");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("BIV 'height' 'weight';TRE X4;CON X6"));
  EXPECT_THAT(bench.worksheetWindow.calls, IsEmpty());
}

TEST_F(BivariateAnovaDialogueTest, ARestoredContrastStaysWhileItsTreatmentStillOffersIt) {
  d.Open();
  d.Choose("cboData", "X1(height)");
  d.Choose("cboData2", "X2");
  d.Choose("cboFactor", "X3");
  d.Choose("cboFactor2", "X4");
  d.Tick("chkContrast");
  d.SetText("txtContrast", "X5, X9");
  d.PressOk();

  d.Open();
  EXPECT_EQ(d.Text("cboFactor"), "X3");
  EXPECT_EQ(d.Text("cboFactor2"), "X4");
  EXPECT_TRUE(d.Usable("txtContrast"));
  EXPECT_EQ(d.Text("txtContrast"), "X5, X9");
  EXPECT_THAT(d.Items("cboContrast"), ElementsAre("X5", "X9(coef)"));
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre("BIV 'height' X2;TRE X3;BLO X4;CON X5, X9", "BIV 'height' X2;TRE X3;BLO X4;CON X5, X9"));
}

TEST_F(BivariateAnovaDialogueTest, TheSaveBoxesStartOnDifferentEmptyColumns) {
  d.Open();
  EXPECT_FALSE(d.Usable("cboInto", 0));
  d.Tick("chkSave");
  const char* expected[] = {"X10", "X11", "X12", "X13", "X14", "X15"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(d.Text("cboInto", i), expected[i]) << i;
  d.Choose("cboData", "X1(height)");
  d.Choose("cboData2", "X2");
  d.Choose("cboFactor", "X3");
  d.SetText("cboInto", "", 3);
  d.SaveScreenshot("dlg_BivariateAnova");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("BIV 'height' X2;TRE X3;MEA X10 X11;RES X14 X15"));
}

TEST(BivariateAnovaDialogue, WithFewerEmptyColumnsTheLaterSaveBoxesStartEmpty) {
  DialogueBench bench;
  bench.OpenWorksheet(BivariateWorksheet(3));
  Dialogue bivariate(kBivariateAnovaForm, bench.services);
  DialogueDriver d(bivariate);
  d.Open();
  d.Tick("chkSave");
  EXPECT_EQ(d.Text("cboInto", 2), "X12");
  EXPECT_EQ(d.Text("cboInto", 3), "");
  d.Choose("cboData", "X1(height)");
  d.Choose("cboData2", "X2");
  d.Choose("cboFactor", "X3");
  d.Tick("chkContrast");
  d.Choose("cboContrast", "X5");
  d.SaveScreenshot("dlg_BivariateAnova_contrasts");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("BIV 'height' X2;TRE X3;CON X5;MEA X10 X11"));
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
