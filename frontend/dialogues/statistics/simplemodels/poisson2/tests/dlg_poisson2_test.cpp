// The two-sample Poisson dialogue driven by the names of its controls: the layouts' table of
// shown controls, the plot controls, both level lists following the factor, OK and the values
// back at the next showing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/statistics/regression/glm/tests/term_worksheet.h"
#include "frontend/dialogues/statistics/simplemodels/poisson2/poisson2_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/form_dialogue_test.h"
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

// X1 "Counts", X2 and X3 variates; X4 "Group" a factor of three levels; two empty columns.
worksheet::Worksheet Poisson2Trial() {
  return TermWorksheet({Variate("Counts"), Variate(), Variate(), Factor(3, "Group")}, 2, 12);
}

class Poisson2DialogueTest : public dialogues::testing::FormDialogueTest<kPoisson2Form, Poisson2Trial> {
 protected:
};

TEST_F(Poisson2DialogueTest, EachLayoutShowsItsDataAndPlotControls) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Poisson model - two samples");
  EXPECT_EQ(d.Text("cboLayout"), "Two data columns");
  EXPECT_EQ(d.Text("txtValue"), "0");
  EXPECT_EQ(d.Text("OptPlot", 1), "1");
  d.Tick("chkPlot");
  const std::vector<std::string> kData = {"lblData",         "cboData",         "lblData2",   "cboData2",
                                          "lblFactor",       "cboFactor",       "lblFactorValue", "cboFactorValue",
                                          "lblFactorValue2", "cboFactorValue2", "fraSummary"};
  const std::vector<std::string> kPlot = {"chkKeep", "Optseries(0)", "Optseries(1)", "fraplot"};
  const struct {
    const char* layout;
    std::vector<std::string> data;
    std::vector<std::string> plot;
  } kLayouts[] = {
      {"Data column and two factor levels",
       {"lblData", "cboData", "lblFactor", "cboFactor", "lblFactorValue", "cboFactorValue", "lblFactorValue2",
        "cboFactorValue2"},
       kPlot},
      // Summary values have no series and no drawing style; back on two columns they show again.
      {"Summary values", {"fraSummary"}, {"chkKeep"}},
      {"Two data columns", {"lblData", "cboData", "lblData2", "cboData2"}, kPlot},
  };
  for (const auto& c : kLayouts) {
    SCOPED_TRACE(c.layout);
    d.Choose("cboLayout", c.layout);
    EXPECT_EQ(d.Showing(kData), c.data);
    EXPECT_EQ(d.Showing(kPlot), c.plot);
    EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());
  }
  d.Tick("Optseries", 1);
  EXPECT_EQ(d.Text("OptPlot", 0), "1");
  EXPECT_FALSE(d.Usable("OptPlot", 1));
  d.Untick("chkPlot");
  EXPECT_THAT(d.Showing(kPlot), IsEmpty());
}

TEST_F(Poisson2DialogueTest, BothLevelListsFollowTheFactorAndOkSendsTheExampleThatComesBack) {
  d.Open();
  d.Choose("cboData2", "X2");  // left in the hidden second box
  d.Choose("cboLayout", "Data column and two factor levels");
  d.Choose("cboData", "X1(Counts)");
  d.Choose("cboFactor", "X4(Group)");
  EXPECT_THAT(d.Items("cboFactorValue"), ElementsAre("1", "2", "3"));
  EXPECT_THAT(d.Items("cboFactorValue2"), ElementsAre("1", "2", "3"));
  d.Choose("cboFactorValue", "1");
  bench.prompts.Answer(ui::Reply::Ok, "If you specify one level for the factor, then you must specify both");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());

  d.Choose("cboFactorValue2", "3");
  d.SaveScreenshot("dlg_Poisson2");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("POIsson 'Counts' ;for 'Group' 1 3\r\n"));
  EXPECT_EQ(bench.output.Text(), "\r\nPoisson model - two samples\r\n\r\n");

  d.Open();
  EXPECT_EQ(d.Text("cboFactorValue"), "1");
  EXPECT_EQ(d.Text("cboFactorValue2"), "3");
  d.PressOk();
  EXPECT_EQ(bench.commands.Sent().back(), "POIsson 'Counts' ;for 'Group' 1 3\r\n");
}

}  // namespace
}  // namespace tolvar::dialogues::statistics
