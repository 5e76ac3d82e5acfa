// The Log-linear models dialogue driven by the names of its controls: the counts and factor
// lists, the save boxes, Apply and OK (how often each sends), a failed Apply, and the factor
// box emptied when it names what the factor list lacks.

#include "frontend/dialogues/statistics/regression/loglinear/loglinear_form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/worksheet/file/worksheet.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::statistics {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

constexpr char kFactor = worksheet::kFactor;

// Factors X1 "Sex" and X2, X3 empty, counts X4 "Count", X5 a variate, X6 "Fit" empty.
worksheet::Worksheet Counts(char secondFactorType = kFactor) {
  return dialogues::testing::WorksheetWithColumns({{"Sex", 12, 0, kFactor},
                                        {"", 12, 0, secondFactorType},
                                        {"", 0},
                                        {"Count", 12},
                                        {"", 12},
                                        {"Fit", 0}});
}

class LogLinearDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override { bench.OpenWorksheet(Counts()); }
  // The worked example's model: counts X4, factors X1 and X2 picked one after the other.
  void ChooseModel() {
    d.Choose("cboData", "X4(Count)");
    for (const char* factor : {"X1(Sex)", "X2"}) {
      d.Select("lstFactor", {factor});
      d.Click("cmdFactor");
    }
  }
  DialogueBench bench;
  Dialogue dialogue{kLogLinearForm, bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(LogLinearDialogueTest, ApplyFitsAndStaysOpenOkRightAfterSendsNothingMore) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Log Linear Models");
  EXPECT_THAT(d.Items("cboData"), ElementsAre("X4(Count)", "X5"));
  EXPECT_THAT(d.Items("lstFactor"), ElementsAre("X1(Sex)", "X2"));
  EXPECT_FALSE(d.Usable("cmdOkay"));
  EXPECT_FALSE(d.Usable("cmdApply"));
  EXPECT_FALSE(d.Usable("fraSave"));
  ChooseModel();
  EXPECT_EQ(d.Text("txtFactor"), "X1, X2");
  EXPECT_TRUE(d.Usable("cmdApply"));

  d.Tick("chkDisplay", 1);
  d.Tick("chkSave");
  d.Tick("chkStats", 0);
  EXPECT_EQ(d.Text("cboStatInto", 0), "X3");
  d.Tick("chkStats", 1);
  EXPECT_EQ(d.Text("cboStatInto", 1), "X6");
  d.Choose("cboStatInto", "X6(Fit)", 1);
  d.SaveScreenshot("dlg_LogLinear");
  d.PressApply();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("YVA 'Count'\r\nIPF X1, X2;display resids;FVA X3;RES X6"));
  EXPECT_EQ(bench.output.Text(), "\r\nLog Linear Models\r\n\r\n");
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 3"));
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_EQ(bench.commands.Sent().size(), 1u);

  // The next showing: the choices come back, the save columns are proposed afresh.
  d.Open();
  EXPECT_EQ(d.Text("cboData"), "X4(Count)");
  EXPECT_EQ(d.Text("txtFactor"), "X1, X2");
  EXPECT_EQ(d.Text("chkDisplay", 1), "1");
  EXPECT_TRUE(d.Usable("cboStatInto", 1));
  EXPECT_EQ(d.Text("cboStatInto", 1), "X6");
  // Apply, a change, then OK sends the changed model.
  d.Untick("chkSave");
  d.PressApply();
  d.Tick("chkDisplay", 0);
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre("YVA 'Count'\r\nIPF X1, X2;display resids;FVA X3;RES X6",
                          "YVA 'Count'\r\nIPF X1, X2;display resids",
                          "YVA 'Count'\r\nIPF X1, X2;diff;display resids"));
}

TEST_F(LogLinearDialogueTest, AfterAFailedApplyOkStaysOpenAndSavesNothing) {
  d.Open();
  ChooseModel();
  d.SetText("cboData", "X4:REMove X1");
  const std::string refusal = "The counts column cannot contain \":\" or \";\" outside a name in apostrophes";
  bench.prompts.Answer(ui::Reply::Ok, refusal);
  d.PressApply();
  bench.prompts.Answer(ui::Reply::Ok, refusal);
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  d.PressCancel();

  d.Open();
  EXPECT_EQ(d.Text("cboData"), "");
  EXPECT_EQ(d.Text("txtFactor"), "");
}

TEST_F(LogLinearDialogueTest, AFactorBoxNamingWhatTheListLacksIsEmptiedAtResetAndAtOpening) {
  d.Open();
  d.SetText("txtFactor", "X1, X5");
  d.PressReset();
  EXPECT_EQ(d.Text("txtFactor"), "");

  ChooseModel();
  d.PressOk();
  // The same worksheet with X2 no longer a factor.
  bench.OpenWorksheet(Counts(worksheet::kVariate));
  d.Open();
  EXPECT_EQ(d.Text("cboData"), "X4(Count)");
  EXPECT_EQ(d.Text("txtFactor"), "");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
