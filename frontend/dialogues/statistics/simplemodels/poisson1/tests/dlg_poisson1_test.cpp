// The one-sample Poisson dialogue driven by the names of its controls: the layouts' table of
// shown controls with the data label and tooltip, the analysis and plot controls, the level list
// following the factor, OK and the values back at the next showing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/statistics/regression/glm/tests/term_worksheet.h"
#include "frontend/dialogues/statistics/simplemodels/poisson1/poisson1_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/form_dialogue_test.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::statistics {
namespace {

using glm::testing::Factor;
using glm::testing::TermWorksheet;
using glm::testing::Variate;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ui::test::LayoutFindings;

// X1, X2 "Counts" and X3 variates; X4 and X5 "Site" factors of three levels; two empty columns.
worksheet::Worksheet Poisson1Trial() {
  // The order fixes the names the tests choose by: Counts stands second and is listed as
  // "X2(Counts)", Site stands fifth and is "X5(Site)". A column put in before them shifts both.
  return TermWorksheet({Variate(), Variate("Counts"), Variate(), Factor(3), Factor(3, "Site")}, 2, 12);
}

// The form and the worksheet maker go in as template arguments; the base supplies the driver `d`,
// the `dialogue` and the `bench` with its prompts, sent commands and output.
class Poisson1DialogueTest : public dialogues::testing::FormDialogueTest<kPoisson1Form, Poisson1Trial> {
 protected:
  // The cast is unchecked, so the name given must be that of a label.
  std::string Caption(std::string_view label) const { return static_cast<ui::Label&>(d.Control(label)).Caption(); }
};

TEST_F(Poisson1DialogueTest, EachLayoutShowsItsControlsWithTheDataLabelAndTooltip) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), " Poisson model - one sample");
  EXPECT_EQ(d.Text("cboLayout"), "Single data column");
  EXPECT_EQ(d.Text("cboConfidence"), "95");
  EXPECT_THAT(d.Items("cboConfidence"), ElementsAre("99.9", "99", "95", "90", "80"));
  // Compared as a vector below, so the names in each row's `shown` must keep the order they have
  // here.
  const std::vector<std::string> kData = {"lblData",        "cboData",    "lblFactor", "cboFactor",
                                          "lblFactorValue", "cboFactorValue", "fraSummary"};
  // The rows run on one open dialogue, each starting from the layout the row before left. The last
  // returns to the layout of the opening, and so checks that nothing of the others stays behind.
  const struct {
    const char* layout;
    std::vector<std::string> shown;
    const char* label;
    const char* tip;
  } kLayouts[] = {
      {"Frequencies ", {"lblData", "cboData"}, "Column with Frequencies",
       "This column should contain the frequencies from 0 upwards"},
      // Back from the frequencies, the label and tooltip of a data column again.
      {"Data column and factor level",
       {"lblData", "cboData", "lblFactor", "cboFactor", "lblFactorValue", "cboFactorValue"}, "Data Column", ""},
      {"Summary values", {"fraSummary"}, "Data Column", ""},
      {"Single data column", {"lblData", "cboData"}, "Data Column", ""},
  };
  for (const auto& c : kLayouts) {
    SCOPED_TRACE(c.layout);
    d.Choose("cboLayout", c.layout);
    EXPECT_EQ(d.Showing(kData), c.shown);
    EXPECT_EQ(Caption("lblData"), c.label);
    EXPECT_EQ(d.Control("cboData").ToolTipText(), c.tip);
    EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());
  }
  // The summary frame is hidden again by now; the tooltip belongs to the box and can be read all
  // the same.
  EXPECT_EQ(d.Control("txtSummary", 0).ToolTipText(), "The number of replicates, n, of the sample");
}

TEST_F(Poisson1DialogueTest, TheTestValueAndSaveBoxFollowTheirTicksAndOneMethodStaysTicked) {
  d.Open();
  const std::vector<std::string> kBoxes = {"lblValue", "txtValue", "chk2sided", "cboInto"};
  EXPECT_THAT(d.Showing(kBoxes), IsEmpty());
  d.Tick("chkSigTest");
  d.Tick("chkSave");
  EXPECT_EQ(d.Showing(kBoxes), kBoxes);
  // A test starts two-sided; unticking this box is what puts ";one" in the command.
  EXPECT_EQ(d.Text("chk2sided"), "1");

  // Unticking the last ticked method ticks "Exact" again.
  d.Tick("chkMethod", 2);
  // Method 2 was ticked first, so one method remains here and "Exact" may stay off. The next
  // untick removes the last one.
  d.Untick("chkMethod", 0);
  EXPECT_EQ(d.Text("chkMethod", 0), "0");
  d.Untick("chkMethod", 2);
  EXPECT_EQ(d.Text("chkMethod", 0), "1");
}

TEST_F(Poisson1DialogueTest, ThePlotControlsFollowPlotLayoutAndSeries) {
  d.Open();
  // A number in parentheses is the index of a button within its group.
  const std::vector<std::string> kPlot = {"chkKeep", "Optseries(0)", "Optseries(1)", "fraplot"};
  EXPECT_THAT(d.Showing(kPlot), IsEmpty());
  EXPECT_EQ(d.Text("OptPlot", 2), "1");
  d.Tick("chkPlot");
  EXPECT_EQ(d.Showing(kPlot), kPlot);

  // By sample draws points only.
  d.Tick("Optseries", 1);
  EXPECT_EQ(d.Text("OptPlot", 0), "1");
  EXPECT_FALSE(d.Usable("OptPlot", 1));
  EXPECT_FALSE(d.Usable("OptPlot", 2));
  d.Tick("Optseries", 0);
  EXPECT_TRUE(d.Usable("OptPlot", 2));
  // Leaves "By sample" chosen on purpose, so that the frequencies layout at the end of the table
  // has a choice to override.
  d.Tick("Optseries", 1);

  // Summary values hold no observations to draw, so the series and the drawing style go while
  // "Keep columns" stays.
  const struct {
    const char* layout;
    std::vector<std::string> shown;
  } kLayouts[] = {
      {"Summary values", {"chkKeep"}},
      {"Data column and factor level", kPlot},
      // Frequencies are plotted by observation: "By sample" cannot be chosen.
      {"Frequencies ", kPlot},
  };
  for (const auto& c : kLayouts) {
    SCOPED_TRACE(c.layout);
    d.Choose("cboLayout", c.layout);
    EXPECT_EQ(d.Showing(kPlot), c.shown);
    EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());
  }
  // The loop ended on the frequencies, which moved the choice back to observation; with it the
  // line styles became usable again.
  EXPECT_EQ(d.Text("Optseries", 0), "1");
  EXPECT_FALSE(d.Usable("Optseries", 1));
  EXPECT_TRUE(d.Usable("OptPlot", 1));
  d.Choose("cboLayout", "Single data column");
  EXPECT_TRUE(d.Usable("Optseries", 1));
  d.Untick("chkPlot");
  EXPECT_THAT(d.Showing(kPlot), IsEmpty());
}

TEST_F(Poisson1DialogueTest, TheLevelListFollowsTheFactorAndOkSendsTheExampleThatComesBack) {
  d.Open();
  d.Choose("cboLayout", "Data column and factor level");
  d.Choose("cboData", "X2(Counts)");
  EXPECT_THAT(d.Items("cboFactorValue"), IsEmpty());
  d.Choose("cboFactor", "X5(Site)");
  EXPECT_THAT(d.Items("cboFactorValue"), ElementsAre("1", "2", "3"));
  // The answer is set up before OK is pressed, because the prompt comes up within that call. The
  // text is the opening of the message, which goes on to advise on analysing the whole column.
  bench.prompts.Answer(ui::Reply::Ok, "You must specify one level for the factor column");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());

  d.Choose("cboFactorValue", "2");
  d.Choose("cboConfidence", "90");
  d.Tick("chkSigTest");
  d.SetText("txtValue", "4");
  d.Untick("chk2sided");
  d.Tick("chkMethod", 1);
  // Taken before OK, which closes the dialogue.
  d.SaveScreenshot("dlg_Poisson1");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre("POIsson 'Counts';con 90;test 4;one;for 'Site' 2;NORmal;EXAct\r\n"));
  EXPECT_EQ(bench.output.Text(), "\r\n Poisson model - one sample\r\n\r\n");

  // The factor comes back before its level.
  d.Open();
  EXPECT_EQ(d.Text("cboFactor"), "X5(Site)");
  EXPECT_EQ(d.Text("cboFactorValue"), "2");
  // Nobody ticks the test box this time: its restored tick has to bring the value box into view.
  EXPECT_TRUE(d.Control("txtValue").Showing());
  // OK without touching a control must repeat the command, which shows that each setting it
  // depends on came back.
  d.PressOk();
  EXPECT_EQ(bench.commands.Sent().back(), "POIsson 'Counts';con 90;test 4;one;for 'Site' 2;NORmal;EXAct\r\n");
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
