// The probabilities of rain driven by the names of its controls over worksheets holding some of
// the prepared columns: the orders offered and the one it opens on, the explanation, OK only
// while something can be fitted, the kept harmonics coming back while the order follows the
// worksheet, a blank harmonics box sent and kept as two, and a refusal that keeps it open.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/climatic/markov/common/fitting_dialogue.h"
#include "frontend/dialogues/climatic/markov/common/tests/fitting_dialogue_test.h"
#include "frontend/dialogues/climatic/markov/common/tests/markov_worksheet.h"
#include "frontend/dialogues/climatic/markov/fit_probabilities/fit_probabilities_form.h"
#include "platform/ui/forms/testing/layout_check.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::kPreparedOrders012;
using testing::MarkovWorksheet;
using ui::test::LayoutFindings;

class MarFitDialogueTest : public testing::FittingDialogueTest<FittingDialogueOf<kFitProbabilitiesForm>, 4> {};

TEST_F(MarFitDialogueTest, TheOrdersOfferedAndChosenFollowThePreparedColumns) {
  const testing::OpenedOn kCases[] = {
      {kPreparedOrders012, "0123", "2", true,
       "You may fit models to either zero order, or first order or second order data for the chance of rain"},
      {{"l_r", "l_rr", "l_rd", "l_rrr", "l_rrd", "l_rdr"},
       "013",
       "1",
       true,
       "You may fit models to either zero order, or first order for the chance of rain"},
      {{"l_rr", "l_rd"}, "13", "1", true, "The models indicated can be fitted to the chance of rain."},
      {{"l_r"}, "03", "0", true, "You can fit models only to the overall chance of rain"},
      {{"f_r", "tr"},
       "3",
       "",
       false,
       "No models can yet be fitted for the chance of rain. First use the dialogues to prepare the data"},
  };
  ExpectOpenedOn(kCases);
}

TEST_F(MarFitDialogueTest, TheKeptHarmonicsComeBackAndTheOrderFollowsTheWorksheet) {
  Sheet(kPreparedOrders012);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Fitting the probabilities of rain");
  EXPECT_EQ(dialogue.HelpContextID(), 8776551);
  EXPECT_EQ(dialogue.FindControl("cmdReset"), nullptr);
  EXPECT_EQ(d.Text("txtharmonic"), "2");
  EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());
  d.Tick("optType", 3);
  EXPECT_EQ(ChosenOrder(), "3");
  d.SetValue("UpDown8", 3, 0);
  EXPECT_EQ(d.Text("txtharmonic"), "3");
  d.SaveScreenshot("dlg_MarFit");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("@marwfit3 3"));
  ASSERT_FALSE(bench.output.appends.empty());
  EXPECT_THAT(bench.output.appends.front().text, HasSubstr("Fitting the probabilities of rain"));

  // The same worksheet: the harmonics as kept, the order the highest that can be fitted.
  const struct {
    std::vector<std::string> names;
    std::string chosen;
    bool ok;
  } kReopened[] = {
      {kPreparedOrders012, "2", true},
      {{"l_rr", "l_rd"}, "1", true},
      {{}, "3", false},  // nothing can be fitted: the kept "Second (3 curves)" stays
  };
  for (const auto& c : kReopened) {
    Sheet(c.names);
    d.Open();
    EXPECT_EQ(d.Text("txtharmonic"), "3") << ::testing::PrintToString(c.names);
    EXPECT_EQ(ChosenOrder(), c.chosen) << ::testing::PrintToString(c.names);
    EXPECT_EQ(d.Usable("cmdOkay"), c.ok) << ::testing::PrintToString(c.names);
    d.PressCancel();
  }
  // Another worksheet: nothing kept comes back.
  bench.OpenWorksheet(MarkovWorksheet({.names = kPreparedOrders012}), "other.wor");
  d.Open();
  EXPECT_EQ(d.Text("txtharmonic"), "2");
  EXPECT_EQ(ChosenOrder(), "2");
  d.PressCancel();
}

TEST_F(MarFitDialogueTest, ABlankHarmonicsBoxSendsTwoAndKeepsIt) {
  Sheet({"l_r"});
  d.Open();
  d.SetText("txtharmonic", "");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("@marwfit0 2"));
  d.Open();
  EXPECT_EQ(d.Text("txtharmonic"), "2");
  d.PressCancel();
}

TEST_F(MarFitDialogueTest, HarmonicsThatCouldEndTheCommandAreRefusedAndTheDialogueStaysOpen) {
  Sheet({"l_r", "l_rr", "l_rd"});
  d.Open();
  d.SetText("txtharmonic", "2:QUIt");
  bench.prompts.Answer(ui::Reply::Ok, "The number of harmonics cannot contain");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  EXPECT_EQ(d.Text("txtharmonic"), "2:QUIt");
  d.SetText("txtharmonic", "4");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("@marwfit1 4"));
}

}  // namespace
}  // namespace tolvar::dialogues::climatic::markov
