// The rainfall amounts driven by the names of its controls over worksheets holding some of the
// prepared columns: the orders offered and the one it opens on, the explanation, OK only while
// something can be fitted, the kept harmonics coming back while the order follows the
// worksheet, and a blank harmonics box sent and kept as two.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/climatic/markov/common/fitting_dialogue.h"
#include "frontend/dialogues/climatic/markov/common/tests/fitting_dialogue_test.h"
#include "frontend/dialogues/climatic/markov/common/tests/markov_worksheet.h"
#include "frontend/dialogues/climatic/markov/fit_amounts/fit_amounts_form.h"
#include "platform/ui/forms/testing/layout_check.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::kPreparedAmounts01;
using testing::MarkovWorksheet;
using ui::test::LayoutFindings;

class MarFitADialogueTest : public testing::FittingDialogueTest<FittingDialogueOf<kFitAmountsForm>, 2> {};

TEST_F(MarFitADialogueTest, TheOrdersOfferedAndChosenFollowThePreparedColumns) {
  const testing::OpenedOn kCases[] = {
      {kPreparedAmounts01, "01", "1", true,
       "You may fit models to either zero order, or first order for the mean rain per rain day"},
      {{"tr", "trd"}, "0", "0", true, "You can fit models to the mean rain per rain day."},
      {{"trr", "trd"}, "1", "1", true, ""},
      {{"l_r", "fm"},
       "",
       "",
       false,
       "No models can yet be fitted for the rainfall amounts. First use the dialogues to prepare the data"},
  };
  ExpectOpenedOn(kCases);
}

TEST_F(MarFitADialogueTest, OkSendsTheHarmonicsThenTheOrderAndTheHarmonicsComeBack) {
  Sheet(kPreparedAmounts01);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Fitting the rainfall amounts");
  EXPECT_EQ(dialogue.HelpContextID(), 8776552);
  EXPECT_EQ(dialogue.FindControl("cmdReset"), nullptr);
  EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());
  d.SaveScreenshot("dlg_MarFitA");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("@marwseta 2 1"));
  ASSERT_FALSE(bench.output.appends.empty());
  EXPECT_THAT(bench.output.appends.front().text, HasSubstr("Fitting the rainfall amounts"));

  d.Open();
  d.Tick("optType", 0);
  d.SetText("txtharmonic", " ");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("@marwseta 2 1", "@marwseta 2 0"));
  d.Open();
  EXPECT_EQ(d.Text("txtharmonic"), "2");
  EXPECT_EQ(ChosenOrder(), "1");  // the kept order gives way to the highest that can be fitted
  d.SetText("txtharmonic", "3");
  d.PressOk();
  Sheet({"tr"});
  d.Open();
  EXPECT_EQ(d.Text("txtharmonic"), "3");
  EXPECT_EQ(ChosenOrder(), "0");
  d.SetText("txtharmonic", "3;x");
  bench.prompts.Answer(ui::Reply::Ok, "The number of harmonics cannot contain");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_EQ(bench.commands.Sent().size(), 3u);
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::climatic::markov
