// The two-sample normal dialogue driven by the names of its controls: the table of what each
// analysis and layout shows, sequences of a user's actions with what OK then sends or refuses,
// the values after an analysis of variance, and the state back at the next showing.

#include "frontend/dialogues/statistics/simplemodels/normal2/normal2_form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "frontend/dialogues/statistics/simplemodels/common/residual_spread.h"
#include "frontend/dialogues/statistics/simplemodels/normal2/normal2_command.h"
#include "frontend/dialogues/statistics/simplemodels/normal2/tests/normal2_trial.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::statistics {
namespace {

using normal2_testing::Item;
using normal2_testing::Normal2Trial;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

// Holds one dialogue on a test bench and drives it as a user would. The bench stands in for the
// program around the dialogue: it supplies the worksheet and the last analysis of variance,
// answers prompts, and records the commands sent and the output. A test acts through the driver,
// then compares what the controls hold or what the bench recorded.
class Normal2DialogueTest : public ::testing::Test {
 public:
  // Public, with Type, because the sequences below reach the fixture through a plain
  // Normal2DialogueTest reference, which gives no access to protected members. They receive the
  // driver as an argument for the same reason.
  void Layout(int layout) { d.Choose("cboLayout", Item(kNormal2Layouts, layout)); }
  // Takes the text from the same item list as the form, so a test names an analysis by its number
  // and follows a change in the wording.
  void Type(int type) { d.Choose("cboType", Item(kNormal2Types, type)); }

 protected:
  // Runs after the members are built, so the dialogue already exists when its worksheet opens, but
  // before a test opens the dialogue.
  void SetUp() override { bench.OpenWorksheet(Normal2Trial()); }
  // The controls of the data, summary and analysis that show, by key.
  std::vector<std::string> Shown() const {
    // The order here is the order of the expected lists, which are compared element by element. A
    // key added in the middle must go in the same place in each case that shows it.
    static const char* const kAll[] = {
        "cboData", "cboData2", "cboFactor", "cboFactorValue", "cboFactorValue2", "fraSummary", "txtSummary1",
        "txtSummary2", "txtSummary3", "txtSummary21", "txtSummary22", "txtSummary23", "lblSummary3",
        "lblSummary4", "lblSummary5", "chkPaired", "chkUnequal", "fraVariance", "fraGraphs"};
    std::vector<std::string> shown;
    for (const char* key : kAll) {
      // txtSummary2 is member 2 of txtSummary; the second sample's boxes are txtSummary2(i).
      const std::string name(key);
      // Length tells the two boxes apart: "txtSummary2" has 11 characters and is member 2 of the
      // first sample, while "txtSummary21" has 12 and is member 1 of the second.
      const bool second = name.starts_with("txtSummary2") && name.size() == 12;
      // Must come after the test for the second sample, whose names also start with "txtSummary".
      const bool first = name.starts_with("txtSummary") && !second;
      const bool label = name.starts_with("lblSummary");
      // The last character gives the member, so "lblSummary4" reads lblSummary(4). This works for
      // a single digit, and for keys outside the summary the whole name is the control.
      const ui::Control& control = second  ? d.Control("txtSummary2", name.back() - '0')
                                   : first ? d.Control("txtSummary", name.back() - '0')
                                   : label ? d.Control("lblSummary", name.back() - '0')
                                           : d.Control(name);
      // Hidden controls are left out of the list, so a control that shows when it should not fails
      // a case just as a missing one does.
      if (control.Showing()) shown.push_back(name);
    }
    return shown;
  }

  // The order of these three members matters: the dialogue is built from the bench's services and
  // the driver from the dialogue, and they are destroyed in the reverse order.
  DialogueBench bench;
  Dialogue dialogue{kNormal2Form, bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(Normal2DialogueTest, EachAnalysisAndLayoutShowsItsControls) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Simple Models - Normal Distribution, Two Samples");
  EXPECT_EQ(d.Text("cboLayout"), "Two data columns");
  EXPECT_EQ(d.Text("cboConfidence"), "95");
  // The efficiency starts at 1 even though its box is hidden until layout 4 is chosen.
  EXPECT_EQ(d.Text("txtSummary2", 3), "1");
  // The box is made ticked and disabled, and no rule enables it, so the confidence interval cannot
  // be switched off by the user.
  EXPECT_FALSE(d.Control("chkConfidence").Enabled());
  const std::vector<std::string> kSummary = {"fraSummary", "txtSummary1", "txtSummary2", "txtSummary21", "txtSummary22"};
  // Chosen pairs of type and layout, not the full set of fifteen. The pair 1, 4 is worth noting: a
  // z-interval there keeps the labels for the degrees of freedom and s, though their boxes are
  // hidden.
  const struct {
    int type;
    int layout;
    std::vector<std::string> shown;
  } kCases[] = {
      {0, 0, {"cboData", "cboData2", "chkPaired", "chkUnequal", "fraGraphs"}},
      {0, 1, {"cboData", "cboFactor", "cboFactorValue", "cboFactorValue2", "chkUnequal", "fraGraphs"}},
      {0, 2, {"fraSummary", "txtSummary1", "txtSummary2", "txtSummary21", "txtSummary22", "chkUnequal", "fraGraphs"}},
      {0, 3, {"fraSummary", "txtSummary1", "txtSummary2", "txtSummary3", "txtSummary21", "txtSummary22", "lblSummary3",
              "lblSummary4", "fraGraphs"}},
      {0, 4, {"fraSummary", "txtSummary1", "txtSummary2", "txtSummary3", "txtSummary21", "txtSummary22", "txtSummary23",
              "lblSummary3", "lblSummary4", "lblSummary5", "chkUnequal", "fraGraphs"}},
      {1, 0, {"cboData", "cboData2", "fraVariance", "fraGraphs"}},
      {1, 2, {"fraSummary", "txtSummary1", "txtSummary21", "fraVariance", "fraGraphs"}},
      {1, 4, {"fraSummary", "txtSummary1", "txtSummary21", "txtSummary23", "lblSummary3", "lblSummary4", "lblSummary5",
              "fraVariance", "fraGraphs"}},
      {2, 1, {"cboData", "cboFactor", "cboFactorValue", "cboFactorValue2"}},
      {2, 2, {"fraSummary", "txtSummary2", "txtSummary22"}},
  };
  // The dialogue stays open throughout, so a case starts from what the last one left. The cases
  // thus test the changes between states too, not just the states.
  for (const auto& c : kCases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + ", layout " + std::to_string(c.layout));
    // Going from type 1, layout 4 to type 2, layout 1, this line alone already moves the list to
    // layout 2; the next one then chooses layout 1.
    Type(c.type);
    Layout(c.layout);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_THAT(ui::test::LayoutFindings(dialogue), IsEmpty());
    d.SaveScreenshot("dlg_Normal2_type" + std::to_string(c.type) + "_layout" + std::to_string(c.layout));
    // Ticking reveals the test value and the save column, so the placing of the controls is
    // checked a second time with these showing.
    d.Tick("chkSigTest");
    d.Tick("chkSave");
    // The graphs frame is hidden for the variances, so there is no plot box to tick for type 2.
    if (c.type < 2) d.Tick("chkPlot");
    EXPECT_THAT(ui::test::LayoutFindings(dialogue), IsEmpty()) << "with the boxes ticked";
    // Put back, since the next case expects its first check of the placing without the extra
    // controls.
    d.Untick("chkSigTest");
    d.Untick("chkSave");
    if (c.type < 2) d.Untick("chkPlot");
  }
  // The summary rows follow the layout: captions, tooltips, s disabled after an analysis of variance.
  Type(0);
  Layout(4);
  // The cast is needed because the driver returns the general control, while a caption belongs to
  // the label.
  EXPECT_EQ(static_cast<const ui::Label&>(d.Control("lblSummary", 1)).Caption(), "Adjusted mean");
  EXPECT_EQ(static_cast<const ui::Label&>(d.Control("lblSummary", 2)).Caption(), "Residual mean square");
  EXPECT_EQ(d.Control("txtSummary", 2).ToolTipText(), "This is the 'Error' or Residual mean square from the ANOVA");
  // In layout 4 this box shows an s worked out from the mean square, so it can be read but not
  // typed into.
  EXPECT_FALSE(d.Usable("txtSummary2", 2));
  Layout(3);
  EXPECT_EQ(static_cast<const ui::Label&>(d.Control("lblSummary", 1)).Caption(), "Sample mean");
  // Layout 4 gives the mean boxes a tip about adjusted means; leaving it must take the tip away
  // again.
  EXPECT_EQ(d.Control("txtSummary", 1).ToolTipText(), "");
  Layout(2);
  // The capital M tells the two captions apart: "Sample Mean" is the label's own, "Sample mean"
  // comes from the rule for layout 3. Seeing the first shows that the original caption was put
  // back.
  EXPECT_EQ(static_cast<const ui::Label&>(d.Control("lblSummary", 1)).Caption(), "Sample Mean");
  EXPECT_EQ(static_cast<const ui::Label&>(d.Control("lblSummary", 2)).Caption(), "St. Dev");
  EXPECT_EQ(d.Control("txtSummary", 2).ToolTipText(), "Give the standard deviation, s, and not the variance");
  EXPECT_TRUE(d.Usable("txtSummary2", 2));
}

// A user's actions from a fresh opening, and what OK sends (or the message it refuses with).
struct Sequence {
  // Names the sequence in the trace of a failure, since all of them run in one test.
  std::string what;
  std::function<void(Normal2DialogueTest&, DialogueDriver&)> act;
  // The exact text of the single command expected, line end included. It is not looked at when a
  // refusal is given.
  std::string sent;
  // Filling this turns the expectation round: the message must appear, nothing may be sent and the
  // dialogue must stay open.
  std::string refusal = {};
  // Left out, the name is a null pointer and the focus is not checked.
  std::pair<const char*, int> focus = {};  // the box a refusal puts the focus in
};

TEST_F(Normal2DialogueTest, SequencesOfActionsAndWhatOkSends) {
  using T = Normal2DialogueTest;
  const auto columns = [](DialogueDriver& d) {
    d.Choose("cboData", "X1(Before)");
    d.Choose("cboData2", "X2(After)");
  };
  // Fills sizes and means but no spread, because member 2 means a standard deviation in layout 2
  // and a mean square in layouts 3 and 4. A sequence types the one it needs.
  const auto summary = [](DialogueDriver& d) {
    d.SetText("txtSummary", "6", 0);
    d.SetText("txtSummary", "24.1", 1);
    d.SetText("txtSummary2", "6", 0);
    d.SetText("txtSummary2", "21.9", 1);
  };
  // The t-interval of layout 4 after an analysis of variance, with the efficiency typed.
  const auto efficiency = [&](const char* typed) {
    // The typed text is captured by value, because it is an argument that is gone when the
    // sequence runs; the summary helper lives as long as the test and is captured by reference.
    return Sequence{std::string("the efficiency \"") + typed + "\"",
                    [&summary, typed](T& t, DialogueDriver& d) {
                      t.Layout(4);
                      summary(d);
                      d.SetText("txtSummary", "2.25", 2);
                      d.SetText("txtSummary2", typed, 3);
                    },
                    "", std::string(kNormal2EfficiencyMessage), {"txtSummary2", 3}};
  };
  const Sequence kSequences[] = {
      {"Unequal, then Paired: the hidden Unequal goes unticked",
       [&](T&, DialogueDriver& d) {
         // No level of confidence appears in the command, as the box still holds 95. The "test 0"
         // comes from the starting test value.
         columns(d);
         d.Tick("chkUnequal");
         d.Tick("chkPaired");
         d.Tick("chkSigTest");
       },
       "TINt 'Before' 'After';test 0;PAIred\r\n"},
      {"Paired undone: Unequal shows again, unticked",
       [&](T&, DialogueDriver& d) {
         columns(d);
         d.Tick("chkUnequal");
         d.Tick("chkPaired");
         d.Untick("chkPaired");
       },
       "TINt 'Before' 'After'\r\n"},
      {"two levels of a factor",
       [&](T& t, DialogueDriver& d) {
         t.Layout(1);
         d.Choose("cboData", "X3(Yield)");
         d.Choose("cboFactor", "X4(Variety)");
         d.Choose("cboFactorValue", "A");
         d.Choose("cboFactorValue2", "C");
         // A level other than 95 is written out, here as "con 90".
         d.Choose("cboConfidence", "90");
         d.Tick("chkUnequal");
       },
       "TINt 'Yield';con 90;for 'Variety' 1 3;UNEqual\r\n"},
      {"one level of a factor",
       [&](T& t, DialogueDriver& d) {
         t.Layout(1);
         d.Choose("cboData", "X3(Yield)");
         d.Choose("cboFactor", "X4(Variety)");
         // The first level is left empty. Both or neither must be given, so OK refuses.
         d.Choose("cboFactorValue2", "B");
       },
       "", std::string(kNormal2OneLevelMessage)},
      {"the variances set the test value to 1, the means back to 0",
       [&](T& t, DialogueDriver& d) {
         columns(d);
         t.Type(2);
         d.Tick("chkSigTest");
         EXPECT_EQ(d.Text("txtValue"), "1");
         t.Type(1);
         EXPECT_EQ(d.Text("txtValue"), "0");
         // Types 0 and 1 both start the test at 0, yet a typed 0.5 does not survive the change
         // between them, because each type has a rule of its own that comes to hold.
         d.SetText("txtValue", "0.5");
         t.Type(0);
         EXPECT_EQ(d.Text("txtValue"), "0");
         d.SetText("txtValue", "0.5");
         d.Untick("chk2sided");
       },
       "TINt 'Before' 'After';test 0.5;one\r\n"},
      {"the variances after a general analysis of variance are typed as summary values",
       [&](T& t, DialogueDriver& d) {
         t.Layout(4);
         summary(d);
         d.SetText("txtSummary", "2.25", 2);
         // The square root of 2.25, worked out by the form as soon as the mean square is typed.
         EXPECT_EQ(d.Text("txtSummary2", 2), " 1.5");
         // Starts a chain: the list moves to "Summary values", and both spread boxes are emptied,
         // so that 2.25 is not taken for a standard deviation.
         t.Type(2);
         EXPECT_EQ(d.Text("cboLayout"), "Summary values");
         EXPECT_EQ(d.Text("txtSummary", 2), "");
         EXPECT_EQ(d.Text("txtSummary2", 2), "");
         // The means typed earlier are hidden for the variances and do not reach the command,
         // which holds just a size and a spread for each sample. It also has no line end, unlike
         // the mean commands.
         d.SetText("txtSummary", "1.1", 2);
         d.SetText("txtSummary2", "1.3", 2);
       },
       "VAR;stats 6 1.1;stats 6 1.3"},
      {"s follows the mean square; the general analysis of variance's efficiency",
       [&](T& t, DialogueDriver& d) {
         t.Layout(4);
         summary(d);
         d.SetText("txtSummary", "0.0004", 2);
         EXPECT_EQ(d.Text("txtSummary2", 2), " .02");
         // The root is 10000, for which the box shows a word in place of a number.
         d.SetText("txtSummary", "100000000", 2);
         EXPECT_EQ(d.Text("txtSummary2", 2), "large");
         d.SetText("txtSummary", "-4", 2);
         EXPECT_EQ(d.Text("txtSummary2", 2), "");
         // A usable value after the bad one brings s back. It then stands for both samples, and
         // its leading space gives the two spaces in "24.1  1.5".
         d.SetText("txtSummary", "2.25", 2);
         d.SetText("txtSummary", "15", 3);
         d.SetText("txtSummary2", "0.8", 3);
       },
       "TINt;stats 6 24.1  1.5;stats 6 21.9  1.5;deg 15;eff 0.8\r\n"},
      {"a mean square that gives no s",
       [&](T& t, DialogueDriver& d) {
         t.Layout(3);
         summary(d);
         d.SetText("txtSummary", "-4", 2);
       },
       "", std::string(kMeanSquareMessage)},
      // An efficiency above 1, none or letters: refused, the focus in its box.
      efficiency("1.2"),
      efficiency(""),
      efficiency("abc"),
      {"Unequal in layout 2 goes; in layout 3 it is hidden and unticked",
       [&](T& t, DialogueDriver& d) {
         t.Layout(2);
         summary(d);
         d.SetText("txtSummary", "1.1", 2);
         d.SetText("txtSummary2", "1.3", 2);
         d.Tick("chkUnequal");
         t.Layout(3);
         EXPECT_EQ(d.Text("chkUnequal"), "0");
         t.Layout(2);
         // Typed again because entering layout 2 for the second time empties both standard
         // deviations, while sizes and means stay.
         d.SetText("txtSummary", "1.1", 2);
         d.SetText("txtSummary2", "1.3", 2);
         d.Tick("chkUnequal");
       },
       "TINt;stats 6 24.1 1.1;stats 6 21.9 1.3;UNEqual\r\n"},
      {"the z-interval with a known spread of two numbers",
       [&](T& t, DialogueDriver& d) {
         columns(d);
         t.Type(1);
         d.SetText("txtVariance", "2 3");
       },
       "", "With this distribution you must give the values for the variances or standard deviations"},
      {"the z-interval's variances; Save unticked empties its column",
       [&](T& t, DialogueDriver& d) {
         columns(d);
         t.Type(1);
         // The second button makes the typed 1.44 a variance, sent as "var" and not as "sde".
         d.Tick("optVariance", 1);
         d.SetText("txtVariance", "1.44");
         d.Tick("chkSave");
         d.Choose("cboInto", "X6");
         d.Untick("chkSave");
         EXPECT_EQ(d.Text("cboInto"), "");
       },
       "ZINt 'Before' 'After';var 1.44\r\n"},
      {"By sample draws points only",
       [&](T&, DialogueDriver& d) {
         columns(d);
         d.Tick("chkPlot");
         d.Tick("Optseries", 1);
         // Choosing "By sample" selects points and disables the lines, which had been the starting
         // choice.
         EXPECT_EQ(d.Text("OptPlot", 0), "1");
         EXPECT_FALSE(d.Usable("OptPlot", 1));
         d.Untick("chkPlot");
         // With the plot unticked again, the command carries the save column and nothing of the
         // plot.
         d.Tick("chkSave");
         d.Choose("cboInto", "X5");
       },
       "TINt 'Before' 'After';INTo X5\r\n"},
  };
  int sheet = 0;
  for (const Sequence& s : kSequences) {
    SCOPED_TRACE(s.what);
    // A worksheet of its own: nothing kept from the last sequence's OK.
    bench.OpenWorksheet(Normal2Trial(), "sequence" + std::to_string(sheet++) + ".wor");
    // Without this the commands of earlier sequences would still be recorded, and the check for
    // exactly one command would fail.
    bench.commands.Clear();
    d.Open();
    s.act(*this, d);
    // The answer is set up before OK is pressed, because the message appears while the press is
    // being handled.
    if (!s.refusal.empty()) bench.prompts.Answer(ui::Reply::Ok, s.refusal);
    d.PressOk();
    if (s.refusal.empty()) {
      EXPECT_THAT(bench.commands.Sent(), ElementsAre(s.sent));
    } else {
      EXPECT_THAT(bench.commands.Sent(), IsEmpty());
      // A refusal must leave the user's entries on screen to be corrected.
      EXPECT_TRUE(d.IsOpen());
      if (s.focus.first) EXPECT_TRUE(d.Control(s.focus.first, s.focus.second).HasFocus());
      // Closes the refused dialogue, so that the next sequence can open it afresh.
      d.PressCancel();
    }
  }
}

TEST_F(Normal2DialogueTest, TheLayoutsAfterAnAnalysisOfVarianceTakeItsMeanSquareAndDegreesOfFreedom) {
  // Set before layout 3 is chosen, since the form asks for the last error at the moment the layout
  // comes to hold.
  bench.program.anovaError = {2.25, 15};
  d.Open();
  Layout(3);
  EXPECT_EQ(d.Text("txtSummary", 2), "2.25");  // "." whatever the locale
  EXPECT_EQ(d.Text("txtSummary", 3), "15");
  // The mean square was filled in by the program and not typed, and s follows it all the same.
  EXPECT_EQ(d.Text("txtSummary2", 2), " 1.5");
  // s shows between the brackets of "(s=   )", not as a second sample's value.
  const QRect label = d.Control("lblSummary", 4).Widget()->geometry();
  // By the control table the label runs from 3960 to 5160 and the box from 4320 to 5040, so the
  // box lies within the label's width, between its brackets.
  const QRect s = d.Control("txtSummary2", 2).Widget()->geometry();
  EXPECT_LT(label.left(), s.left());
  EXPECT_GT(label.right(), s.right());
  EXPECT_TRUE(label.intersects(s));
  EXPECT_THAT(ui::test::LayoutFindings(dialogue), IsEmpty());
  d.SaveScreenshot("dlg_Normal2_after_anova");
  d.SetText("txtSummary", "6", 0);
  d.SetText("txtSummary", "24.1", 1);
  d.SetText("txtSummary2", "6", 0);
  d.SetText("txtSummary2", "21.9", 1);
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("TINt;stats 6 24.1  1.5;stats 6 21.9  1.5;deg 15\r\n"));

  // Reported as 0: the boxes keep what they hold.
  bench.program.anovaError = {0, 0};
  // The values of the last OK come back, among them layout 3 and the 15 degrees of freedom.
  d.Open();
  EXPECT_EQ(d.Text("cboLayout"), "Summary Values (following ANOVA)");
  // Differs from the earlier 2.25, so the check below can tell a box that was left alone from one
  // filled again.
  d.SetText("txtSummary", "4", 2);
  Layout(4);
  EXPECT_EQ(d.Text("txtSummary", 2), "4");
  EXPECT_EQ(d.Text("txtSummary", 3), "15");
  // Worked out from the 4 that stayed in the box.
  EXPECT_EQ(d.Text("txtSummary2", 2), " 2");
  d.PressCancel();
}

TEST_F(Normal2DialogueTest, TwoLevelsOfAFactorComeBackAtTheNextShowing) {
  d.Open();
  Layout(1);
  d.Choose("cboData", "X3(Yield)");
  d.Choose("cboFactor", "X4(Variety)");
  // Choosing the factor is what fills the two level boxes, so the levels can be picked only after
  // it.
  EXPECT_THAT(d.Items("cboFactorValue2"), ElementsAre("A", "B", "C"));
  d.Choose("cboFactorValue", "A");
  d.Choose("cboFactorValue2", "C");
  d.Tick("chkUnequal");
  d.Tick("chkSigTest");
  // Not the 0 that the type sets, so the next showing reveals whether the type overwrote the kept
  // value.
  d.SetText("txtValue", "1.5");
  d.SaveScreenshot("dlg_Normal2_two_levels");
  d.PressOk();
  EXPECT_EQ(bench.output.Text(), "\r\nSimple Models - Normal Distribution, Two Samples\r\n\r\n");

  // The factor must come back before its levels, which have no list to be found in until then, and
  // the type before the test value.
  d.Open();
  EXPECT_EQ(d.Text("cboFactorValue"), "A");
  EXPECT_EQ(d.Text("cboFactorValue2"), "C");
  EXPECT_EQ(d.Text("txtValue"), "1.5");
  // Nothing was touched since opening, so the second command must equal the first; it proves that
  // the ticks came back as well.
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("TINt 'Yield';test 1.5;for 'Variety' 1 3;UNEqual\r\n",
                                                 "TINt 'Yield';test 1.5;for 'Variety' 1 3;UNEqual\r\n"));

  // Summary values with their standard deviations come back too.
  d.Open();
  // Entering layout 2 also unticks "Unequal variances" and empties the standard deviations, which
  // are typed below.
  Layout(2);
  d.SetText("txtSummary", "10", 0);
  d.SetText("txtSummary", "5.2", 1);
  d.SetText("txtSummary", "1.1", 2);
  d.SetText("txtSummary2", "12", 0);
  d.SetText("txtSummary2", "4.7", 1);
  d.SetText("txtSummary2", "1.3", 2);
  d.PressOk();
  // Bringing back layout 2 empties the standard deviations once more. They survive because they
  // are restored after the layout.
  d.Open();
  EXPECT_EQ(d.Text("txtSummary", 2), "1.1");
  EXPECT_EQ(d.Text("txtSummary2", 2), "1.3");
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
