// The one-sample normal dialogue driven by the names of its controls: the controls each layout
// and analysis shows, with the summary boxes' captions and tooltips; the plot controls through a
// sequence of actions; s as the error mean square is typed and as the last analysis of variance
// fills it; the test value that each analysis proposes; OK and the values back at the next
// showing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frontend/dialogues/statistics/simplemodels/common/residual_spread.h"
#include "frontend/dialogues/statistics/simplemodels/normal1/normal1_form.h"
#include "frontend/dialogues/statistics/simplemodels/normal1/tests/normal1_trial.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::statistics {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using normal1_testing::Item;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

// Cut from the form's own list instead of retyped, because the items contain runs of blanks and
// have to match exactly when they are chosen.
const std::string kTInterval = Item(kNormal1Analyses, 0);
const std::string kZInterval = Item(kNormal1Analyses, 1);
const std::string kVariance = Item(kNormal1Analyses, 2);

struct Ctl {
  const char* name;
  // -1 marks a control that stands alone; an element of a control array carries its index, 0
  // included.
  int index = -1;
};
// Gives the form in which the rules write a control: {"txtSummary", 2} becomes "txtSummary2", and
// {"cboData"} stays as it is.
std::string KeyOf(const Ctl& n) { return n.index < 0 ? n.name : n.name + std::to_string(n.index); }

// Opens a worksheet on a test bench and drives the dialogue by control names. GoogleTest makes a
// new fixture for each test, so values kept by an OK reach a later showing in the same test but
// not another test.
class Normal1DialogueTest : public ::testing::Test {
 protected:
  void SetUp() override { bench.OpenWorksheet(normal1_testing::Trial()); }

  // Of the controls, those that show (and, with `greyed`, are disabled).
  std::vector<std::string> Showing(std::initializer_list<Ctl> controls, bool greyed = false) const {
    // The names come out in the order of the argument, so an expected list has to follow that
    // order too.
    std::vector<std::string> found;
    for (const Ctl& n : controls) {
      const ui::Control& control = d.Control(n.name, n.index);
      // A disabled control that is hidden does not count as greyed: with the variance, chkGraphs2
      // is disabled but its frame is hidden, so that row expects no greyed control.
      if (control.Showing() && (!greyed || !control.Enabled())) found.push_back(KeyOf(n));
    }
    return found;
  }
  // Stricter than Showing, as the control must also be enabled. A hidden frame takes its contents
  // with it: OptPlot1 is enabled when the dialogue opens but is not usable until the plot is
  // ticked.
  std::vector<std::string> Usable(std::initializer_list<Ctl> controls) const {
    std::vector<std::string> found;
    for (const Ctl& n : controls)
      if (d.Usable(n.name, n.index)) found.push_back(KeyOf(n));
    return found;
  }
  // Looks at values alone, whether or not the control shows, which is how the hidden Optseries0
  // and OptPlot1 count as ticked on opening.
  std::vector<std::string> Ticked(std::initializer_list<Ctl> controls) const {
    std::vector<std::string> found;
    for (const Ctl& n : controls)
      if (d.Text(n.name, n.index) == "1") found.push_back(KeyOf(n));
    return found;
  }
  std::string LabelCaption(const char* name, int index) const {
    // The cast is not checked at run time, so the name has to be that of a label.
    return static_cast<const ui::Label&>(d.Control(name, index)).Caption();
  }

  // The order of these members matters: the dialogue is built on the bench's services and the
  // driver on the dialogue. The dialogue is the frame class with kNormal1Form, so the behaviour
  // tested is that of the form's tables.
  DialogueBench bench;
  Dialogue dialogue{kNormal1Form, bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(Normal1DialogueTest, EachLayoutAndAnalysisShowsItsControlsCaptionsAndTooltips) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Simple Models - Normal Distribution, One Sample");
  EXPECT_EQ(d.Text("cboLayout"), "Single data column");
  EXPECT_EQ(d.Text("cboType"), kTInterval);
  EXPECT_EQ(d.Text("cboConfidence"), "95");
  EXPECT_EQ(d.Text("cboPercents"), "20 80");
  EXPECT_EQ(d.Text("chkConfidence"), "1");
  EXPECT_FALSE(d.Control("chkConfidence").Enabled());

  // A null tip means that the tooltip is not compared in that row. There is no row for the
  // variance in layout 3, because the form moves that pair to layout 2.
  const struct {
    int layout;
    const std::string& analysis;
    std::vector<std::string> shown;
    std::vector<std::string> greyed;
    const char* caption;  // of lblSummary(2)
    const char* tip;      // of txtSummary(2)
  } kCases[] = {
      {0, kTInterval, {"lblData", "cboData", "chkPercents", "fraGraphs"}, {}, "St. Dev",
       "This is the standard deviation, s, and not the variance"},
      {0, kZInterval, {"lblData", "cboData", "fraVariance", "fraGraphs"}, {}, "St. Dev", nullptr},
      {0, kVariance, {"lblData", "cboData"}, {}, "St. Dev", nullptr},
      {1, kTInterval,
       {"lblData", "cboData", "lblFactor", "cboFactor", "lblFactorValue", "cboFactorValue", "chkPercents", "fraGraphs"},
       {"chkGraphs2"}, "St. Dev", nullptr},
      {2, kTInterval, {"fraSummary", "txtSummary1", "txtSummary2", "chkPercents", "fraGraphs"}, {"chkGraphs2"},
       "St. Dev", "Give the standard deviation, s, and not the variance"},
      {2, kZInterval, {"fraSummary", "txtSummary1", "fraVariance", "fraGraphs"}, {"lblSummary2", "chkGraphs2"},
       "St. Dev", nullptr},
      {2, kVariance, {"fraSummary", "txtSummary2"}, {"lblSummary1"}, "St. Dev", nullptr},
      {3, kTInterval,
       {"fraSummary", "txtSummary1", "txtSummary2", "lblSummary3", "txtSummary3", "lblSummary4", "txtSummary4",
        "chkPercents", "fraGraphs"},
       {"txtSummary4", "chkGraphs2"}, "Error mean square", "This is the 'Error' or Residual mean square from the ANOVA"},
      {3, kZInterval, {"fraSummary", "txtSummary1", "lblSummary3", "fraVariance", "fraGraphs"},
       {"lblSummary2", "lblSummary3", "chkGraphs2"}, "Error mean square", nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.layout) + " " + c.analysis);
    d.Choose("cboType", c.analysis);
    d.Choose("cboLayout", Item(kNormal1Layouts, c.layout));
    // Shows that no rule has moved the layout away from the one just chosen.
    EXPECT_EQ(d.Text("cboLayout"), Item(kNormal1Layouts, c.layout));
    EXPECT_EQ(Showing({{"lblData"}, {"cboData"}, {"lblFactor"}, {"cboFactor"}, {"lblFactorValue"}, {"cboFactorValue"},
                       {"fraSummary"}, {"txtSummary", 1}, {"txtSummary", 2}, {"lblSummary", 3}, {"txtSummary", 3},
                       {"lblSummary", 4}, {"txtSummary", 4}, {"chkPercents"}, {"fraVariance"}, {"fraGraphs"}}),
              c.shown);
    EXPECT_EQ(Showing({{"lblSummary", 0}, {"lblSummary", 1}, {"lblSummary", 2}, {"lblSummary", 3}, {"txtSummary", 4},
                       {"chkGraphs", 2}, {"chkPercents"}},
                      true),
              c.greyed);
    // The caption follows the layout even where the label is hidden, so rows with a data column
    // expect "St. Dev" as well.
    EXPECT_EQ(LabelCaption("lblSummary", 2), c.caption);
    if (c.tip) {
      EXPECT_EQ(d.Control("txtSummary", 2).ToolTipText(), c.tip);
    }
    if (c.layout == 3 && c.analysis == kTInterval) d.SaveScreenshot("dlg_Normal1_layout3");
    // Nothing overlaps, also with every box ticked.
    EXPECT_THAT(ui::test::LayoutFindings(dialogue), IsEmpty());
    // Ticking opens the controls that depend on a tick, such as the box for saved statistics and
    // the plot frame, which gives the most crowded form to check for overlaps.
    ui::test::TickEveryBox(dialogue);
    EXPECT_THAT(ui::test::LayoutFindings(dialogue), IsEmpty());
    // Starts the next row from a newly opened form. A plot left ticked would disable chkPercents
    // in layout 1 and spoil the greyed list there.
    dialogue.Unload();
    d.Open();
  }
}

// Each step acts on the state left by the one before, so a step that is inserted or moved changes
// what the later ones should expect.
TEST_F(Normal1DialogueTest, ThePlotControlsFollowThePlotThePercentagePointsTheLayoutAndTheAnalysis) {
  d.Open();
  const auto choose = [this](const char* name, std::string item) {
    return [this, name, item] { d.Choose(name, item); };
  };
  // Takes the index before the value, while SetValue takes the value first; -1 stands for a
  // control outside an array.
  const auto set = [this](const char* name, int index, int value) {
    return [this, name, index, value] { d.SetValue(name, value, index); };
  };
  // Switching back can free a control without restoring its value: "by sample" moves the choice to
  // OptPlot0, and "by observation" enables the other two styles but leaves OptPlot0 chosen. In the
  // same way "one level" enables the limits that the percentage points had unticked, and they stay
  // unticked.
  const struct {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> usable;
    std::vector<std::string> ticked;
  } kSteps[] = {
      {"open", [] {}, {"chkPercents", "chkGraphs2", "chkPlot"}, {"Optseries0", "OptPlot1"}},
      {"plot", set("chkPlot", -1, 1),
       {"chkPercents", "chkGraphs2", "chkPlot", "Optseries0", "Optseries1", "chkKeep", "OptPlot0", "OptPlot1",
        "OptPlot2", "chkPred0", "chkPred1"},
       {"chkPlot", "Optseries0", "OptPlot1"}},
      {"by sample", set("Optseries", 1, 1),
       {"chkPercents", "chkGraphs2", "chkPlot", "Optseries0", "Optseries1", "chkKeep", "OptPlot0", "chkPred0", "chkPred1"},
       {"chkPlot", "Optseries1", "OptPlot0"}},
      {"by observation", set("Optseries", 0, 1),
       {"chkPercents", "chkGraphs2", "chkPlot", "Optseries0", "Optseries1", "chkKeep", "OptPlot0", "OptPlot1",
        "OptPlot2", "chkPred0", "chkPred1"},
       {"chkPlot", "Optseries0", "OptPlot0"}},
      {"limits", set("chkPred", 0, 1),
       {"chkPercents", "chkGraphs2", "chkPlot", "Optseries0", "Optseries1", "chkKeep", "OptPlot0", "OptPlot1",
        "OptPlot2", "chkPred0", "chkPred1"},
       {"chkPlot", "Optseries0", "OptPlot0", "chkPred0"}},
      // Percentage points exclude the limits.
      {"points", set("chkPercents", -1, 1),
       {"chkPercents", "cboPercents", "chkGraphs2", "chkPlot", "Optseries0", "Optseries1", "chkKeep", "OptPlot0",
        "OptPlot1", "OptPlot2"},
       {"chkPercents", "chkPlot", "Optseries0", "OptPlot0"}},
      {"blank points", [this] { d.SetText("cboPercents", "  "); },
       {"chkPercents", "cboPercents", "chkGraphs2", "chkPlot", "Optseries0", "Optseries1", "chkKeep", "OptPlot0",
        "OptPlot1", "OptPlot2", "chkPred0", "chkPred1"},
       {"chkPercents", "chkPlot", "Optseries0", "OptPlot0"}},
      {"points again", [this] { d.SetText("cboPercents", "20 80"); },
       {"chkPercents", "cboPercents", "chkGraphs2", "chkPlot", "Optseries0", "Optseries1", "chkKeep", "OptPlot0",
        "OptPlot1", "OptPlot2"},
       {"chkPercents", "chkPlot", "Optseries0", "OptPlot0"}},
      // A plot of one factor level comes without percentage points.
      {"one level", choose("cboLayout", "Data column and factor level"),
       {"chkPlot", "Optseries0", "Optseries1", "chkKeep", "OptPlot0", "OptPlot1", "OptPlot2", "chkPred0", "chkPred1"},
       {"chkPlot", "Optseries0", "OptPlot0"}},
      // Summary values: no data to plot by observation or by sample.
      {"summary", choose("cboLayout", "Summary values"),
       {"chkPercents", "chkPlot", "chkKeep", "chkPred0", "chkPred1"}, {"chkPlot", "Optseries0", "OptPlot0"}},
      {"variance", choose("cboType", kVariance), {}, {"Optseries0", "OptPlot0"}},
  };
  for (const auto& step : kSteps) {
    SCOPED_TRACE(step.what);
    step.act();
    // Both expected lists of a step follow this order.
    const std::initializer_list<Ctl> kTracked = {
        {"chkPercents"}, {"cboPercents"}, {"chkGraphs", 2}, {"chkPlot"}, {"Optseries", 0}, {"Optseries", 1},
        {"chkKeep"},     {"OptPlot", 0},  {"OptPlot", 1},   {"OptPlot", 2}, {"chkPred", 0}, {"chkPred", 1}};
    EXPECT_EQ(Usable(kTracked), step.usable);
    EXPECT_EQ(Ticked(kTracked), step.ticked);
    // Wrapped in a string_view so that the characters are compared and not the pointers.
    if (std::string_view(step.what) == "limits") d.SaveScreenshot("dlg_Normal1_plot");
  }
}

TEST_F(Normal1DialogueTest, TheErrorMeanSquareGivesSAndTheLastAnalysisOfVarianceFillsItWithAPoint) {
  d.Open();
  // Before any analysis of variance the boxes stay as they are.
  d.Choose("cboLayout", "Summary values");
  // Typed after the layout is chosen, since arriving at "Summary values" empties boxes 2 and 3.
  d.SetText("txtSummary", "9", 2);
  d.Choose("cboLayout", "Summary Values (following ANOVA)");
  EXPECT_EQ(d.Text("txtSummary", 2), "9");
  // The root of 9, with the leading blank that the shown number carries.
  EXPECT_EQ(d.Text("txtSummary", 4), " 3");

  // Covers the forms of the shown root: no zero before the point, "large" in place of a root of
  // 10000, and an empty box for zero, negative and unreadable texts. "2.25x" is not read as 2.25.
  const struct {
    const char* meanSquare;
    const char* s;
  } kCases[] = {
      {"2.5", " 1.58113884925842"}, {"12.25", " 3.5"}, {"0.001", " .0316"}, {"100000000", "large"},
      {"0", ""},                    {"-4", ""},        {"abc", ""},     {"2.25x", ""},
  };
  for (const auto& c : kCases) {
    // Typing is enough to renew s, because the rule for txtSummary4 watches this box.
    d.SetText("txtSummary", c.meanSquare, 2);
    EXPECT_EQ(d.Text("txtSummary", 4), c.s) << c.meanSquare;
  }

  // 2.25 written with "," would read back as 2: s would be the root of 2.
  bench.program.anovaError = {2.25, 12};
  // The layout has to be left first: the filling rule acts when the layout comes to hold, so
  // choosing the current one again would not fetch the new values.
  d.Choose("cboLayout", "Summary values");
  EXPECT_EQ(d.Text("txtSummary", 2), "");
  EXPECT_EQ(d.Text("txtSummary", 3), "");
  d.Choose("cboLayout", "Summary Values (following ANOVA)");
  EXPECT_EQ(d.Text("txtSummary", 2), "2.25");
  EXPECT_EQ(d.Text("txtSummary", 3), "12");
  // The root of the filled 2.25, so s is worked out for a value set by a rule as well as for a
  // typed one.
  EXPECT_EQ(d.Text("txtSummary", 4), " 1.5");

  // The variance takes summary values of its own.
  d.Choose("cboType", kVariance);
  // Two rules in turn: the variance moves the layout to summary values, and arriving there empties
  // the mean square and the degrees of freedom.
  EXPECT_EQ(d.Text("cboLayout"), "Summary values");
  EXPECT_EQ(d.Text("txtSummary", 2), "");
  EXPECT_EQ(d.Text("txtSummary", 3), "");
}

TEST_F(Normal1DialogueTest, AfterAnAnalysisOfVarianceOkSendsSAndRefusesAMeanSquareThatGivesNone) {
  bench.program.anovaError = {2.5, 12};
  d.Open();
  d.Choose("cboLayout", "Summary Values (following ANOVA)");
  // Only the sample size and the mean are typed; the mean square 2.5 and the 12 degrees of freedom
  // come from the last analysis of variance.
  d.SetText("txtSummary", "4", 0);
  d.SetText("txtSummary", "15.2", 1);
  d.Tick("chkSigTest");
  d.SetText("txtValue", "14");
  d.SaveScreenshot("dlg_Normal1");
  d.PressOk();
  // The root of 2.5 goes out as 1.581139, never the 2.5 itself. The second blank before it belongs
  // to the number.
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("TINt;stats 4 15.2  1.581139;deg 12;test 14\r\n"));
  EXPECT_EQ(bench.output.Text(), "\r\nSimple Models - Normal Distribution, One Sample\r\n\r\n");

  // The values come back; a mean square of 0 is refused, nothing sent.
  d.Open();
  EXPECT_EQ(d.Text("txtSummary", 2), "2.5");
  EXPECT_EQ(d.Text("txtValue"), "14");
  d.SetText("txtSummary", "0", 2);
  // The reply has to be set before OK is pressed, as the prompt comes up during that call.
  bench.prompts.Answer(ui::Reply::Ok, std::string(kMeanSquareMessage));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  // The count still includes the command of the first showing, so 1 means that the refused OK
  // added nothing.
  EXPECT_EQ(bench.commands.Sent().size(), 1u);
}

// The mean square is read to give s: letters in it, after a number too, are refused naming the
// box, which keeps its text; a decimal comma reads as a point.
TEST_F(Normal1DialogueTest, AfterAnAnalysisOfVarianceAMeanSquareThatIsNoNumberIsRefusedNamingTheBox) {
  d.Open();
  d.Choose("cboLayout", "Summary Values (following ANOVA)");
  d.SetText("txtSummary", "4", 0);
  d.SetText("txtSummary", "15.2", 1);
  // No analysis of variance has been reported in this test, so the degrees of freedom are typed as
  // well.
  d.SetText("txtSummary", "12", 3);
  // A refusal leaves the dialogue open, so the second text can be typed without opening it again.
  for (const char* typed : {"abc", "2.25x"}) {
    d.SetText("txtSummary", typed, 2);
    bench.prompts.Answer(ui::Reply::Ok, "The error mean square must be a number");
    d.PressOk();
    EXPECT_TRUE(d.IsOpen()) << typed;
    EXPECT_EQ(d.Text("txtSummary", 2), typed);
    EXPECT_THAT(bench.commands.Sent(), IsEmpty()) << typed;
  }
  d.SetText("txtSummary", "2,25", 2);
  d.PressOk();
  // "2,25" is read as 2.25, whose root is 1.5. No test was ticked, so the command ends after the
  // degrees of freedom.
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("TINt;stats 4 15.2  1.5;deg 12\r\n"));
}

TEST_F(Normal1DialogueTest, EachAnalysisProposesItsTestValueAndAKeptValueStands) {
  d.Open();
  d.Choose("cboData", "X3(Height)");
  d.Tick("chkSigTest");
  // The variance comes twice so that both mean analyses are reached from it, and each has to bring
  // the 1 back to 0.
  const struct {
    const std::string& analysis;
    const char* value;
  } kCases[] = {{kVariance, "1"}, {kZInterval, "0"}, {kVariance, "1"}, {kTInterval, "0"}};
  for (const auto& c : kCases) {
    // Neither proposed value is 7, so what is found after the choice must have been set by the
    // rule.
    d.SetText("txtValue", "7");
    d.Choose("cboType", c.analysis);
    EXPECT_EQ(d.Text("txtValue"), c.value) << c.analysis;
  }
  d.Choose("cboType", kVariance);
  // Typed after the analysis, because choosing the variance would replace it with 1.
  d.SetText("txtValue", "5");
  d.PressOk();
  // No CR LF at the end, unlike the mean analyses: the variance command does not go through the
  // confidence plot.
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("VAR 'Height';test 5"));

  d.Open();
  EXPECT_EQ(d.Text("cboType"), kVariance);
  // Depends on the order of kKept, where cboType comes before txtValue; restored the other way
  // round, the 5 would be replaced by the proposed 1.
  EXPECT_EQ(d.Text("txtValue"), "5");
}

// The level typed with its per cent sign: 95 sends no level, another goes as typed; a text that
// is no level is refused naming the box, which keeps it.
TEST_F(Normal1DialogueTest, AConfidenceLevelWithItsPercentSignIsTakenAsTyped) {
  d.Open();
  d.Choose("cboData", "X3(Height)");
  bench.prompts.Answer(ui::Reply::Ok, "The confidence level must be a number");
  d.SetText("cboConfidence", "99%x");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_EQ(d.Text("cboConfidence"), "99%x");
  d.SetText("cboConfidence", "95%");
  d.PressOk();
  // The accepted OK closed the dialogue, so it is opened again for the second level.
  d.Open();
  d.SetText("cboConfidence", "99%");
  d.PressOk();
  // 95 is sent as no level at all, with or without its sign, while "99%" keeps the sign in ;con.
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("TINt 'Height'\r\n", "TINt 'Height';con 99%\r\n"));
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
