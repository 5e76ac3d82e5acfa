// The interpolation dialogue driven by the names of its controls: the boxes each type of data
// shows, the result columns proposed at each opening, the data column's length as its number of
// months and the columns of that length offered for the periods, OK with its scrolling, a
// refusal that keeps the dialogue open, and the values back at the next opening.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/climatic/interpolate/interpolate_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/climatic/interpolate/tests/interpolate_worksheet.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::climatic {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using ui::test::LayoutFindings;
using ui::test::TickEveryBox;

class InterpolateDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override { bench.OpenWorksheet(climatic::testing::Summaries(), "summaries.wor"); }

  DialogueBench bench;
  Dialogue dialogue{kInterpolateForm, bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(InterpolateDialogueTest, EachTypeOfDataShowsItsBoxes) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Interpolation (for monthly data)");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  // The months with a blank item after December, January chosen; two free result columns.
  EXPECT_EQ(d.Items("cboMonths").size(), 13u);
  EXPECT_EQ(d.Items("cboMonths").back(), "");
  EXPECT_EQ(d.Text("cboMonths"), "January");
  EXPECT_EQ(d.Text("cboInto"), "X8");
  EXPECT_EQ(d.Text("cboInto2"), "X9");
  EXPECT_EQ(d.Control("cboData").ToolTipText(), "Summary values that need to be interpolated");

  const std::vector<std::string> kBoxes = {"cboMonths", "txtnmonths", "cboPeriod", "TxtAverage", "txtPeriod"};
  const struct {
    int type;
    int target;
    std::vector<std::string> shown;
  } kCases[] = {
      {1, 0, {"cboPeriod", "TxtAverage"}},
      {2, 3, {"TxtAverage", "txtPeriod"}},
      {0, 1, {"cboMonths", "txtnmonths", "TxtAverage"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.type);
    d.Tick("optMonth", c.type);
    d.Tick("optPeriod", c.target);
    EXPECT_EQ(d.Showing(kBoxes), c.shown);
    EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());
  }
  d.Choose("cboData", "X5");
  d.Choose("cboMonths", "March");
  d.SetText("txtnmonths", "4");
  d.Tick("optPeriod", 0);
  d.SaveScreenshot("dlg_Interpolate");
  // As the shell's layout test looks at it: every box ticked.
  TickEveryBox(dialogue);
  EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());
  d.PressCancel();
}

TEST_F(InterpolateDialogueTest, TheDataColumnGivesTheMonthsAndThePeriodColumnsOfItsLength) {
  d.Open();
  d.Choose("cboData", "X6(dekads)");
  EXPECT_EQ(d.Text("txtnmonths"), "36");
  EXPECT_THAT(d.Items("cboPeriod"), ElementsAre("X7(days)"));
  d.Choose("cboData", "X5");
  EXPECT_EQ(d.Text("txtnmonths"), "12");
  EXPECT_THAT(d.Items("cboPeriod"), IsEmpty());
  d.PressCancel();
}

TEST_F(InterpolateDialogueTest, OkSendsTheExampleAndShowsTheResultColumns) {
  d.Open();
  d.Choose("cboData", "X5");
  d.Choose("cboMonths", "March");
  d.SetText("txtnmonths", "4");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("ent X40;data   31  30  31  30\r\nSET X40X5 X9 X8:REMove X40\r\n"));
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 8"));
  EXPECT_THAT(bench.output.appends, IsEmpty());  // no caption echoed

  // The values come back for this worksheet; the result columns are proposed afresh.
  d.Open();
  EXPECT_EQ(d.Text("cboData"), "X5");
  EXPECT_EQ(d.Text("cboMonths"), "March");
  EXPECT_EQ(d.Text("txtnmonths"), "4");
  EXPECT_EQ(d.Text("cboInto"), "X8");
  d.PressCancel();
}

// Averages of 36 ten-day periods with the graph: the mid-point column gets 36 values, one per
// period (5.5 to 355.5), never a 37th; days of 0 give no mid-points and are refused.
TEST_F(InterpolateDialogueTest, TheGraphOfAveragesHasOneMidPointPerPeriod) {
  d.Open();
  d.SetValue("optMonth", 1, 2);
  d.Choose("cboData", "X6(dekads)");
  d.Tick("Chkgraph");
  // Days the mid-points cannot be computed from are refused.
  d.SetText("TxtAverage", "0");
  bench.prompts.Answer(ui::Reply::Ok, std::string(kInterpolateAverageDaysMessage));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  d.SetText("TxtAverage", "10");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre("ent X40;data 36(10)\r\nSET X40'dekads' X9 X8;mid X39\r\nent X39;data (5.5]355.5!10)\r\n"
                          "line 'dekads' 1 1 67\r\nsym 'dekads' 1 1 67\r\nline X8 1 1 64\r\n"
                          "plot X8X9;ove 'dekads'X39\r\n:REMove X39\r\n:REMove X40\r\n"));
}

TEST_F(InterpolateDialogueTest, ARefusalKeepsTheDialogueOpenWithTheDefaultPeriodWrittenBack) {
  DialogueBench crowdedBench;
  crowdedBench.OpenWorksheet(climatic::testing::Crowded(), "crowded.wor");
  Dialogue crowded(kInterpolateForm, crowdedBench.services);
  DialogueDriver c(crowded);
  c.Open();
  c.Tick("optMonth", 1);
  c.Choose("cboData", "X5");
  c.SetText("cboPeriod", "X6");
  c.Tick("optPeriod", 3);
  c.SetText("txtPeriod", "");
  c.Tick("Chkgraph");
  crowdedBench.prompts.Answer(ui::Reply::Ok, "No free working columns");
  c.PressOk();
  EXPECT_TRUE(c.IsOpen());
  EXPECT_EQ(c.Text("txtPeriod"), "10");
  EXPECT_THAT(crowdedBench.commands.Sent(), IsEmpty());
  // Without the graph no working column is needed.
  c.Untick("Chkgraph");
  c.PressOk();
  EXPECT_THAT(crowdedBench.commands.Sent(), ElementsAre("SET X6 X5 X9 X8;PERiod 10\r\n"));
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
