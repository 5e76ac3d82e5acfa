// The one-proportion dialogue driven by the names of its controls: what each layout and box
// shows, the methods that never all go unticked, the plot's style options, the level list
// following the factor, OK and the entries back at the next opening.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/dialogues/statistics/regression/glm/tests/term_worksheet.h"
#include "frontend/dialogues/statistics/simplemodels/binomial1/binomial1_form.h"
#include "frontend/dialogues/statistics/simplemodels/binomial1/tests/binomial_steps.h"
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

// X1 "Seeds", X2 and X3 variates; X4 "Site" a factor of three levels labelled "A", "B", "C".
worksheet::Worksheet Trial() {
  worksheet::Worksheet ws = TermWorksheet({Variate("Seeds"), Variate(), Variate(), Factor(3, "Site")}, 4, 12);
  ws.labelColumns[0].labels = {"A", "B", "C"};
  // Links count from 1 while the vector counts from 0: column 4 is X4, and label column 1 is
  // labelColumns[0], filled just above.
  ws.links.push_back({{worksheet::ElementKind::Column, 4}, {worksheet::ElementKind::LabelColumn, 1}});
  return ws;
}

constexpr char kFactorLayout[] = "Data column and factor level";
constexpr char kSummaryLayout[] = "Summary values";

// The driver d, the dialogue and the bench that records commands, prompts and output come from the
// base class, set up with this form and the Trial worksheet.
class Binomial1DialogueTest : public dialogues::testing::FormDialogueTest<kBinomial1Form, Trial> {
 protected:
  // One digit per method, in the order exact, normal, simple normal: "100" is "Exact" alone.
  std::string Methods() const { return d.Text("chkMethod", 0) + d.Text("chkMethod", 1) + d.Text("chkMethod", 2); }
};

TEST_F(Binomial1DialogueTest, EachLayoutAndBoxShowsItsControls) {
  // Showing returns names in the order given here, and the comparison below is sensitive to order.
  // One member often stands for its whole array, as Optseries(0) does.
  const std::vector<std::string> kNames = {
      "lblData", "cboData", "lblFactor", "cboFactor", "lblFactorValue", "cboFactorValue", "fraSummary",
      "fraSuccess", "txtSuccess(0)", "txtSuccess(1)", "txtSuccess(2)", "lblValue", "txtValue", "chk2sided",
      "cboInto", "Optseries(0)", "chkKeep", "fraplot", "OptPlot(0)", "Lblyaxis(0)", "txtYaxis(1)"};
  const std::vector<std::string> kColumn = {"lblData", "cboData", "fraSuccess"};
  // Adds names to those of the opening layout and puts them in kNames order, so the factor boxes
  // land between cboData and fraSuccess. A name that kNames lacks is dropped from the expectation,
  // so a new control has to be listed there first.
  const auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> names = kColumn;
    names.insert(names.end(), more.begin(), more.end());
    std::vector<std::string> ordered;
    for (const std::string& name : kNames)
      if (std::find(names.begin(), names.end(), name) != names.end()) ordered.push_back(name);
    return ordered;
  };
  // Cases that end in typed counts spell out their whole list instead of using with(), because
  // that layout hides the data column and the success frame.
  const struct {
    const char* what;
    std::vector<Step> steps;
    std::vector<std::string> shown;
  } kCases[] = {
      {"as it opens", {}, kColumn},
      {"a factor level", {Choose("cboLayout", kFactorLayout)},
       with({"lblFactor", "cboFactor", "lblFactorValue", "cboFactorValue"})},
      {"typed counts", {Choose("cboLayout", kSummaryLayout)}, {"fraSummary"}},
      {"greater than", {Tick("optSuccess", 1)}, with({"txtSuccess(1)"})},
      {"a success value hidden with its frame", {Tick("optSuccess", 2), Choose("cboLayout", kSummaryLayout)}, {"fraSummary"}},
      {"the test", {Tick("chkSigTest")}, with({"lblValue", "txtValue", "chk2sided"})},
      {"save", {Tick("chkSave")}, with({"cboInto"})},
      {"plot", {Tick("chkPlot")}, with({"Optseries(0)", "chkKeep", "fraplot", "OptPlot(0)"})},
      {"plot of typed counts", {Tick("chkPlot"), Choose("cboLayout", kSummaryLayout)}, {"fraSummary", "chkKeep", "fraplot"}},
      {"Y range", {Tick("chkPlot"), Tick("ChkYaxis")},
       with({"Optseries(0)", "chkKeep", "fraplot", "OptPlot(0)", "Lblyaxis(0)", "txtYaxis(1)"})},
  };
  // The starting values are checked before any case runs: option 3 is "Larger value", plot style 2
  // is "Vertical lines", and "Exact" is the one method ticked.
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "One proportion - binomial model");
  EXPECT_EQ(d.Text("cboLayout"), "Single data column");
  EXPECT_EQ(d.Text("cboConfidence"), "95");
  EXPECT_EQ(d.Text("optSuccess", 3), "1");
  EXPECT_EQ(d.Text("OptPlot", 2), "1");
  EXPECT_EQ(Methods(), "100");
  d.PressCancel();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    d.Open();
    Carry(d, c.steps);
    EXPECT_EQ(Showing(d, kNames), c.shown);
    // Cancelling keeps the case's entries from coming back at the next opening, so each case
    // starts from the same state.
    d.PressCancel();
  }
}

TEST_F(Binomial1DialogueTest, UntickingTheLastMethodTicksExactAgain) {
  // The third case passes through 100, 101, 001 and 000, where the rule turns it into 100. The
  // second goes 100, 110, 010 and never reaches 000, so "Exact" stays off.
  const struct {
    std::vector<Step> steps;
    const char* methods;  // chkMethod(0), (1), (2)
  } kCases[] = {
      {{Untick("chkMethod", 0)}, "100"},
      {{Tick("chkMethod", 1), Untick("chkMethod", 0)}, "010"},
      {{Tick("chkMethod", 2), Untick("chkMethod", 0), Untick("chkMethod", 2)}, "100"},
      {{Tick("chkMethod", 1), Tick("chkMethod", 2), Untick("chkMethod", 0), Untick("chkMethod", 1)}, "001"},
  };
  for (const auto& c : kCases) {
    d.Open();
    Carry(d, c.steps);
    EXPECT_EQ(Methods(), c.methods);
    d.PressCancel();
  }
  // Kept without "Exact", the methods come back so.
  d.Open();
  // OK refuses a dialogue without a data column, so one is chosen before the methods are kept.
  d.Choose("cboData", "X2");
  Carry(d, {Tick("chkMethod", 1), Untick("chkMethod", 0)});
  d.PressOk();
  d.Open();
  // Restoring starts from 100 and sets "Normal" before clearing "Exact": 100, 110, 010. Clearing
  // "Exact" first would pass through 000, tick it again and end at 110.
  EXPECT_EQ(Methods(), "010");
  d.PressOk();
  // The second OK follows an opening with nothing entered, so an identical line shows that the
  // data column came back as well.
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("BINomial X2;NORmal\r\n", "BINomial X2;NORmal\r\n"));
}

TEST_F(Binomial1DialogueTest, BySamplePlotsPointsOnly) {
  d.Open();
  Carry(d, {Tick("chkPlot"), Tick("Optseries", 1)});
  // Choosing "By sample" moves the style from "Vertical lines" to "Points" by itself; no step here
  // picks a style.
  EXPECT_EQ(d.Text("OptPlot", 0), "1");
  EXPECT_FALSE(d.Usable("OptPlot", 1));
  EXPECT_FALSE(d.Usable("OptPlot", 2));
  d.Tick("Optseries", 0);
  EXPECT_TRUE(d.Usable("OptPlot", 2));
  // Going back to "By observation" makes the other styles usable again but does not bring back the
  // earlier choice.
  EXPECT_EQ(d.Text("OptPlot", 0), "1");
}

TEST_F(Binomial1DialogueTest, TheLevelsFollowTheFactorAndOkSendsTheLevelsPosition) {
  d.Open();
  // The factor is chosen before any level, because choosing it is what fills cboFactorValue.
  Carry(d, {Choose("cboLayout", kFactorLayout), Choose("cboData", "X1(Seeds)"), Choose("cboFactor", "X4(Site)")});
  EXPECT_THAT(d.Items("cboFactorValue"), ElementsAre("A", "B", "C"));
  Carry(d, {Choose("cboFactorValue", "B"), Type("cboConfidence", "90"), Tick("optSuccess", 0),
            Type("txtSuccess", " 1 ", 0), Tick("chkMethod", 1), Tick("chkSigTest"), Tick("chkPlot")});
  d.SaveScreenshot("dlg_Binomial1");
  // With the test and the plot unticked again, the line sent below has no ";test" and no plot
  // macro around it, though the value and style boxes still hold their entries.
  Carry(d, {Untick("chkSigTest"), Untick("chkPlot")});
  d.PressOk();
  // "B" is the second label, hence "for 'Site' 2"; the level goes out as its position, not its
  // text. The success value " 1 " arrives trimmed.
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("BINomial 'Seeds';con 90;for 'Site' 2;SUCcess 1;NORmal;EXAct\r\n"));
  EXPECT_EQ(bench.output.Text(), "\r\nOne proportion - binomial model\r\n\r\n");

  // Back at the next opening, the level after its factor.
  d.Open();
  EXPECT_EQ(d.Text("cboFactorValue"), "B");
  EXPECT_TRUE(d.Usable("txtSuccess", 0));
  // A typed level that is none of the factor's is refused, nothing sent.
  d.SetText("cboFactorValue", "D");
  // The expected prompt and its reply are set up before OK is pressed, since the refusal appears
  // during that press.
  bench.prompts.Answer(ui::Reply::Ok, "\"D\" is not one of the levels of the factor 'Site'");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  // Still the single line from the first OK: the refusal leaves the dialogue open and adds
  // nothing.
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("BINomial 'Seeds';con 90;for 'Site' 2;SUCcess 1;NORmal;EXAct\r\n"));
}

// The level typed with its per cent sign: 95 sends no level, another goes as typed.
TEST_F(Binomial1DialogueTest, AConfidenceLevelWithItsPercentSignIsTakenAsTyped) {
  d.Open();
  Carry(d, {Choose("cboData", "X3"), Type("cboConfidence", "95%")});
  d.PressOk();
  d.Open();
  // The data column is not chosen again, as X3 was kept from the first OK.
  Carry(d, {Type("cboConfidence", "99%")});
  d.PressOk();
  // "95%" starts with the number 95, the level that needs no ";con", so its sign never reaches the
  // command. "99%" differs and is written whole, sign included.
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("BINomial X3;EXAct\r\n", "BINomial X3;con 99%;EXAct\r\n"));
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
