// The two-proportions dialogue driven by the names of its controls: what each layout and
// "Paired" show, "Paired" unticked outside the two-column layout, the level lists following the
// factor, OK and the entries back at the next opening.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/statistics/regression/glm/tests/term_worksheet.h"
#include "frontend/dialogues/statistics/simplemodels/binomial1/tests/binomial_steps.h"
#include "frontend/dialogues/statistics/simplemodels/binomial2/binomial2_form.h"
#include "frontend/dialogues/support/testing/form_dialogue_test.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::statistics {
namespace {

using glm::testing::Factor;
using glm::testing::TermWorksheet;
using glm::testing::Variate;
using ::testing::ElementsAre;
using testing::Carry;
using testing::Choose;
using testing::Showing;
using testing::Step;
using testing::Tick;
using testing::Type;
using testing::Untick;

// X1 "Before", X2 "After", X3 and X4 variates; X5 "Group" a factor of three levels labelled
// "A", "B", "C".
worksheet::Worksheet Binomial2Trial() {
  // Columns 1 to 5 are taken in the order given, so the factor is X5, the column the link below
  // must name.
  worksheet::Worksheet ws =
      TermWorksheet({Variate("Before"), Variate("After"), Variate(), Variate(), Factor(3, "Group")}, 4, 12);
  ws.labelColumns[0].labels = {"A", "B", "C"};
  // The link counts label columns from 1 while the vector above counts from 0, so label column 1
  // is labelColumns[0]. It is what gives the factor's levels the names A, B and C in the level
  // boxes.
  ws.links.push_back({{worksheet::ElementKind::Column, 5}, {worksheet::ElementKind::LabelColumn, 1}});
  return ws;
}

// These texts must match the entries of kBinomial2Layouts exactly, since the layout is found by
// its text.
constexpr char kBinomial2FactorLayout[] = "Data column and two factor levels";
constexpr char kBinomial2SummaryLayout[] = "Summary values";

using Binomial2DialogueTest = dialogues::testing::FormDialogueTest<kBinomial2Form, Binomial2Trial>;

TEST_F(Binomial2DialogueTest, EachLayoutAndPairedShowTheirControls) {
  // The names that are looked up in each case. The expected lists keep this order because whole
  // vectors are compared. Optseries(0) and OptPlot(0) are in none of them: no case ticks "Plot",
  // so they must stay hidden.
  const std::vector<std::string> kNames = {
      "lblData", "cboData", "lblData2", "cboData2", "chkPaired(0)", "chkPaired(1)", "lblFactor", "cboFactor",
      "lblFactorValue", "cboFactorValue", "lblFactorValue2", "cboFactorValue2", "fraSummary", "fraSuccess",
      "chkMethod(0)", "chkMethod(1)", "Optseries(0)", "OptPlot(0)"};
  const std::vector<std::string> kTwoColumns = {"lblData", "cboData", "lblData2", "cboData2", "chkPaired(0)",
                                                "fraSuccess", "chkMethod(1)"};
  const std::vector<std::string> kFactorLevels = {"lblData", "cboData", "lblFactor", "cboFactor",
                                                  "lblFactorValue", "cboFactorValue", "lblFactorValue2",
                                                  "cboFactorValue2", "fraSuccess", "chkMethod(1)"};
  // Each case starts from a fresh opening and carries out its steps in order. Those that tick
  // "Paired" before changing the layout check that its options go away with it, and the last one
  // that the tick does not return with the two-column layout.
  const struct {
    const char* what;
    std::vector<Step> steps;
    std::vector<std::string> shown;
  } kCases[] = {
      {"as it opens", {}, kTwoColumns},
      {"paired", {Tick("chkPaired", 0)},
       {"lblData", "cboData", "lblData2", "cboData2", "chkPaired(0)", "chkPaired(1)", "fraSuccess", "chkMethod(0)",
        "chkMethod(1)"}},
      {"paired no more", {Tick("chkPaired", 0), Untick("chkPaired", 0)}, kTwoColumns},
      {"two factor levels", {Tick("chkPaired", 0), Choose("cboLayout", kBinomial2FactorLayout)}, kFactorLevels},
      {"typed counts", {Choose("cboLayout", kBinomial2SummaryLayout)}, {"fraSummary", "chkMethod(1)"}},
      {"paired, then back from typed counts",
       {Tick("chkPaired", 0), Choose("cboLayout", kBinomial2SummaryLayout), Choose("cboLayout", "Two data columns")}, kTwoColumns},
  };
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Two proportions - binomial model");
  EXPECT_EQ(d.Text("txtValue"), "0");
  EXPECT_EQ(d.Text("chkMethod", 1), "2");  // grayed
  d.PressCancel();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    d.Open();
    Carry(d, c.steps);
    EXPECT_EQ(Showing(d, kNames), c.shown);
    // Cancel rather than OK, so that no command is sent and the next case can expect the starting
    // values again.
    d.PressCancel();
  }
}

// The three openings build on each other: what one OK keeps is the starting point of the next, so
// the steps cannot be reordered.
TEST_F(Binomial2DialogueTest, PairedColumnsThenTwoFactorLevelsWithTheSecondColumnLeftBehind) {
  d.Open();
  // "Paired" has to be ticked before the two boxes after it, which are hidden until then.
  Carry(d, {Choose("cboData", "X1(Before)"), Choose("cboData2", "X2(After)"), Tick("chkPaired", 0), Tick("chkPaired", 1),
            Tick("chkMethod", 0)});
  d.SaveScreenshot("dlg_Binomial2_paired");
  d.PressOk();
  // Compares the whole list, so exactly one command has been sent so far; the later checks look
  // only at the last one.
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("BINomial 'Before' 'After';paired ;changes;exact\r\n"));
  EXPECT_EQ(bench.output.Text(), "\r\nTwo proportions - binomial model\r\n\r\n");

  // Back at the next opening; another layout unticks "Paired" and hides the second column.
  d.Open();
  EXPECT_EQ(d.Text("chkPaired", 0), "1");
  // "Exact" being usable shows that the rules also act on restored entries, not just on clicks.
  EXPECT_TRUE(d.Usable("chkMethod", 0));
  // X4 is chosen while its box still shows. The layout change then hides the box with X4 in it,
  // and the command below must not contain it.
  Carry(d, {Choose("cboData2", "X4"), Choose("cboLayout", kBinomial2FactorLayout), Choose("cboData", "X3"),
            Choose("cboFactor", "X5(Group)")});
  EXPECT_EQ(d.Text("chkPaired", 0), "0");
  EXPECT_THAT(d.Items("cboFactorValue2"), ElementsAre("A", "B", "C"));
  // A and C are the first and third labels, which gives "1 3" in the command. Ticking option 1
  // takes the choice away from "Larger value" and makes the text box with the same index the one
  // that counts.
  Carry(d, {Choose("cboFactorValue", "A"), Choose("cboFactorValue2", "C"), Type("cboConfidence", "90"),
            Tick("optSuccess", 1), Type("txtSuccess", "10", 1)});
  d.SaveScreenshot("dlg_Binomial2");
  d.PressOk();
  EXPECT_EQ(bench.commands.Sent().back(), "BINomial X3 ;con 90;for 'Group' 1 3;GREater 10\r\n");

  d.Open();
  EXPECT_EQ(d.Text("cboFactorValue"), "A");
  EXPECT_EQ(d.Text("cboFactorValue2"), "C");
  // Clearing just one level leaves a half-given pair, which is refused.
  d.SetText("cboFactorValue", "");
  // The answer is set up before OK is pressed, because the message appears while PressOk is
  // running.
  bench.prompts.Answer(ui::Reply::Ok,
                       "If you specify one level for the factor, then you must specify both\r\n\r\n"
                       "If the factor has just 2 levels then you do not need to specify them.");
  d.PressOk();
  // A refusal leaves the dialogue open, so the entry can be corrected in place. With the second
  // level cleared as well, the pair is empty and the command compares by the factor.
  EXPECT_TRUE(d.IsOpen());
  d.SetText("cboFactorValue2", "");
  d.PressOk();
  EXPECT_EQ(bench.commands.Sent().back(), "BINomial X3 ;con 90;by 'Group';GREater 10\r\n");
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
