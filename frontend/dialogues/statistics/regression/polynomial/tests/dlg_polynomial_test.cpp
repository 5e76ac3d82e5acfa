// The polynomial terms dialogue driven as a user works it: the order's limit follows the
// column, each order proposes free columns, the orthogonal boxes offer what fits the factor, OK
// sends the terms without a heading and reopens with them; and the same against the stand-in
// server, byte for byte.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/statistics/regression/polynomial/polynomial_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/statistics/regression/polynomial/tests/polynomial_worksheet.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "testing/files.h"

namespace tolvar::dialogues::statistics {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

class PolynomialDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override { bench.OpenWorksheet(testing::PolynomialWorksheet()); }
  int LargestOrder() const { return static_cast<ui::UpDown&>(d.Control("UpDown8", 2)).Max(); }

  DialogueBench bench;
  Dialogue polynomial{kPolynomialForm, bench.services};
  DialogueDriver d{polynomial};
};

TEST_F(PolynomialDialogueTest, TheOrderStepsUpToTheColumnsLevelsOrLength) {
  d.Open();
  EXPECT_FALSE(d.Usable("cmdOkay"));
  const std::pair<std::string, int> cases[] = {{"X12", 4}, {"X11", 3}, {"X1", 6}, {"X2", 3}};
  for (const auto& [column, largest] : cases) {
    d.Choose("cboData", column);
    EXPECT_EQ(LargestOrder(), largest) << column;
  }
  EXPECT_TRUE(d.Usable("cmdOkay"));
  // The arrows stop at the limit.
  auto& arrows = static_cast<ui::UpDown&>(d.Control("UpDown8", 2));
  for (int i = 0; i < 5; ++i) arrows.Step(+1);
  EXPECT_EQ(d.Text("txtOrder"), "3");
  d.PressCancel();
}

TEST_F(PolynomialDialogueTest, EachOrderProposesItsFreeColumnsInPlaceOfWhatWasTyped) {
  d.Open();
  d.Choose("cboData", "X1");
  EXPECT_EQ(d.Text("txtInto"), "X5, X6");  // X4 is locked
  d.SetText("txtInto", "X8");
  d.SetText("txtOrder", "3");
  EXPECT_EQ(d.Text("txtInto"), "X5-X7");
  d.SetText("txtOrder", "5");  // four are free
  EXPECT_EQ(d.Text("txtInto"), "");
  // The list of empty columns adds its choice at the caret.
  d.Select("lstInto", {"X8"});
  d.Click("cmdInto");
  EXPECT_EQ(d.Text("txtInto"), "X8");
  d.PressCancel();
}

TEST_F(PolynomialDialogueTest, OrthogonalTermsOfAFactorOfferValuesAndWeightsThatFitIt) {
  d.Open();
  d.Choose("cboData", "X2");
  EXPECT_FALSE(d.Usable("chkWeights"));
  EXPECT_FALSE(d.Usable("cboValues"));
  d.Tick("optType", 2);
  EXPECT_TRUE(d.Usable("lblValues"));
  // The columns and label columns as long as the factor has levels.
  EXPECT_THAT(d.Items("cboValues"), ElementsAre("X9", "X11", "L1"));
  EXPECT_FALSE(d.Usable("cboWeights"));
  d.Tick("chkWeights");
  EXPECT_THAT(d.Items("cboWeights"), ElementsAre("X2", "X10"));  // the factor's length
  d.Choose("cboValues", "X9");
  EXPECT_THAT(d.Items("cboWeights"), ElementsAre("X2", "X10", "X9", "X11"));  // and per level
  d.Choose("cboWeights", "X10");
  d.Untick("chkWeights");
  EXPECT_FALSE(d.Usable("cboWeights"));
  EXPECT_EQ(d.Text("cboWeights"), "");
  d.Tick("chkWeights");
  d.Choose("cboWeights", "X10");

  // A variate has no levels to give values to.
  d.Choose("cboData", "X1");
  EXPECT_FALSE(d.Usable("cboValues"));
  d.Choose("cboData", "X2");
  d.Choose("cboValues", "X9");
  d.Choose("cboWeights", "X10");
  d.SetText("txtOrder", "3");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("ORTho X2;INTo X5-X7;VALues X9;WEIghts X10"));

  // Back to simple powers: the orthogonal boxes go and send nothing.
  d.Open();
  EXPECT_TRUE(d.Usable("cboValues"));
  d.Tick("optType", 0);
  EXPECT_FALSE(d.Usable("cboValues"));
  EXPECT_FALSE(d.Usable("chkWeights"));
  EXPECT_FALSE(d.Usable("cboWeights"));
  d.PressOk();
  EXPECT_EQ(bench.commands.Sent().back(), "X5 = X2\r\nX6 = X5*X5\r\nX7 = X5*X6");
}

TEST_F(PolynomialDialogueTest, OkSendsTheTermsScrollsToThemWithoutAHeadingAndReopensWithTheChoices) {
  d.Open();
  d.Choose("cboData", "X3(dose)");
  d.Tick("optType", 1);
  d.SetText("txtOrder", "3");
  d.SaveScreenshot("dlg_Polynomial");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("X5 = 'dose'- mean('dose')\r\nX6 = X5*X5\r\nX7 = X5*X6"));
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 5"));
  EXPECT_EQ(bench.output.Text(), "");

  d.Open();
  EXPECT_EQ(d.Text("cboData"), "X3(dose)");
  EXPECT_EQ(d.Text("optType", 1), "1");
  EXPECT_EQ(d.Text("txtOrder"), "3");
  EXPECT_EQ(d.Text("txtInto"), "X5-X7");
  d.PressCancel();
}

TEST_F(PolynomialDialogueTest, AnOrderBelowOneOrTooFewColumnsSendsNothing) {
  d.Open();
  d.Choose("cboData", "X1");
  d.SetText("txtOrder", "0");
  bench.prompts.Answer(ui::Reply::Ok, "The order must be a whole number of at least 1");
  d.PressOk();
  d.SetText("txtOrder", "5");
  bench.prompts.Answer(ui::Reply::Ok, "Insufficient free columns in worksheet. 5 free columns are required.");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  d.PressCancel();
}

TEST_F(PolynomialDialogueTest, NoControlOverlapsAnother) {
  d.Open();
  d.Choose("cboData", "X2");
  d.Tick("optType", 2);
  d.Tick("chkWeights");
  EXPECT_THAT(ui::test::LayoutFindings(polynomial), IsEmpty());
  d.SaveScreenshot("dlg_Polynomial_orthogonal");
  ui::test::TickEveryBox(polynomial);
  EXPECT_THAT(ui::test::LayoutFindings(polynomial), IsEmpty());
  d.PressCancel();
}

TEST(PolynomialEndToEnd, TheServerReceivesTheTermsByteForByteAndCopiesTheColumn) {
  dialogues::testing::ServerWorld w({.record = true});
  w.OpenWorksheet(testing::PolynomialWorksheet(), "terms.wor");
  Dialogue polynomial{kPolynomialForm, w.services};
  DialogueDriver d(polynomial);
  d.Open();
  d.Choose("cboData", "X1");
  d.PressOk();
  w.WaitForServer();
  EXPECT_EQ(testkit::ReadWholeFile(w.harness.RecordFile()), "OPEn @terms.wor\r\n\r\nX5 = X1\r\nX6 = X5*X5\r\n\r\n");
  EXPECT_EQ(w.Saved().columns[4].values, w.Saved().columns[0].values);
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
