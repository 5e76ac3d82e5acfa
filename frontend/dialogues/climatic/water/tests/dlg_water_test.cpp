// The water balance dialogue driven by the names of its controls: the month box, the result
// columns proposed as the entries change, the controls each choice shows, the capacity's
// follow-ups, OK's enabling and messages, the preview and its recall list, the calendars, the
// defaults written back, and the values back at the next showing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/climatic/common/climatic_year.h"
#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"
#include "frontend/dialogues/climatic/water/dlg_water.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_range.h"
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

constexpr char kExample[] = "WATer X1, X2;EVAp 5;INTo X3, X4\r\n\r\nday X3, X4;max;min;fix 0;code 0  60\r\n";


class WaterDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override { bench.OpenWorksheet(climatic::testing::TwoYearsWithStartDays()); }

  bool OkEnabled() const { return dialogue.cmdOkay->Enabled(); }
  void PickTwoYears() {
    d.Select("lstData", {"X1", "X2"});
    d.Click("cmdData");
  }
  void ChooseFirst() { d.SetValue("optType", 1, 0); }

  DialogueBench bench;
  dlg_Water dialogue{bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(WaterDialogueTest, OpensAtTheStartMonthAndProposesAResultColumnPerYear) {
  bench.program.startMonth = 3;
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Water balance");
  EXPECT_EQ(d.Text("cboMonths"), "March");
  const std::vector<std::string> months = d.Items("cboMonths");
  ASSERT_EQ(months.size(), 13u);
  EXPECT_EQ(months[12], "");
  EXPECT_EQ(d.Text("cboEvap"), "5");
  EXPECT_THAT(d.Items("cboEvap"), ElementsAre("X1", "X2", "X50(starts)"));
  EXPECT_EQ(d.Text("txtCapacity"), "60");
  EXPECT_EQ(d.Text("TxtValue"), "0.5");
  EXPECT_EQ(d.Text("txtInto"), "");
  EXPECT_FALSE(OkEnabled());

  PickTwoYears();
  EXPECT_EQ(d.Text("txtData"), "X1, X2");
  EXPECT_EQ(d.Text("txtInto"), "X3, X4");
  EXPECT_TRUE(OkEnabled());
  d.Untick("chkDay");
  EXPECT_FALSE(OkEnabled());
  d.Tick("ChkPlot");
  EXPECT_TRUE(OkEnabled());
  d.SaveScreenshot("dlg_Water_simple");
  d.SetText("txtCapacity", " ");
  EXPECT_FALSE(OkEnabled());
  d.SetText("txtCapacity", "60");
  d.SetText("cboEvap", "");
  EXPECT_FALSE(OkEnabled());
  EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());
  TickEveryBox(dialogue);
  EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());
}

TEST_F(WaterDialogueTest, EachChoiceShowsItsControls) {
  d.Open();
  const std::vector<std::string> kNames = {"fraCrit", "fraDisplay", "ChkGraph", "txtReduced", "txtCondWater",
                                           "cmdCalendar", "txtRainlow", "UpDownR(1)", "txtYaxis(1)", "cboHref",
                                           "optSingle(1)"};
  EXPECT_THAT(d.Showing(kNames), ElementsAre("fraDisplay"));
  d.Tick("ChkReduced");
  d.Tick("chkCond");
  d.Tick("chkRunoff");
  d.Tick("ChkPlot");
  EXPECT_THAT(d.Showing(kNames), ElementsAre("fraDisplay", "txtReduced", "txtCondWater", "cmdCalendar", "txtRainlow",
                                             "UpDownR(1)", "txtYaxis(1)", "cboHref", "optSingle(1)"));
  d.SaveScreenshot("dlg_Water_options");
  d.Untick("ChkReduced");
  d.Untick("chkCond");
  d.Untick("chkRunoff");
  ChooseFirst();
  EXPECT_THAT(d.Showing(kNames), ElementsAre("fraCrit", "ChkGraph"));
  PickTwoYears();
  d.SetText("txtEarly", "92");
  d.Tick("ChkGraph");
  d.SaveScreenshot("dlg_Water_first");
}

TEST_F(WaterDialogueTest, CapacityFollowUpsAndReferenceLines) {
  d.Open();
  d.Tick("chkCond");
  d.Tick("ChkPlot");
  d.SetText("txtCondWater", "50");
  d.SetText("txtCapacity", "100");
  EXPECT_EQ(d.Text("txtCondWater"), "50");  // raising the capacity leaves the balance alone
  EXPECT_EQ(d.Text("txtYaxis", 1), "100");
  EXPECT_EQ(d.Text("cboHref"), "20 40 60 80 100 120 140");
  d.SetText("txtCapacity", "40");
  EXPECT_EQ(d.Text("txtCondWater"), "40");  // lowering it below the balance takes the balance down
  EXPECT_EQ(d.Text("cboHref"), "15 30 45 60 75 90");
  EXPECT_EQ(dynamic_cast<ui::UpDown&>(d.Control("UpDownC")).Max(), 40);
  d.SetText("txtYaxis", "250", 1);
  EXPECT_EQ(d.Text("cboHref"), "50 100 150 200 250 300 350");
  // The criterion: 0 for "<=", the capacity for ">=", which then follows the capacity.
  ChooseFirst();
  d.SetValue("optGreater", 1, 1);
  EXPECT_EQ(d.Text("TxtValue"), "40");
  d.SetText("txtCapacity", "70");
  EXPECT_EQ(d.Text("TxtValue"), "70");
  d.SetValue("optGreater", 1, 0);
  EXPECT_EQ(d.Text("TxtValue"), "0");
  d.SetText("txtCapacity", "80");
  EXPECT_EQ(d.Text("TxtValue"), "0");
}

TEST_F(WaterDialogueTest, FirstProposesAColumnPerEarliestDayAndTheCalendarsFillTheirBoxes) {
  bench.program.dayNumberAnswers = {"92", "122", "", "150"};
  d.Open();
  PickTwoYears();
  ChooseFirst();
  EXPECT_EQ(d.Text("txtInto"), "");
  EXPECT_FALSE(OkEnabled());
  d.Click("cmdCalendar2");
  EXPECT_EQ(d.Text("txtEarly"), "92");
  EXPECT_EQ(d.Text("txtInto"), "X3");
  EXPECT_TRUE(OkEnabled());
  d.Click("cmdCalendar2");
  d.Click("cmdCalendar2");  // cancelled
  EXPECT_EQ(d.Text("txtEarly"), "92 122");
  EXPECT_EQ(d.Text("txtInto"), "X3, X4");
  d.SetText("TxtValue", "");
  EXPECT_FALSE(OkEnabled());
  d.SetText("TxtValue", "5");
  // A column of start days counts its rows.
  d.SetText("txtEarly", "X50");
  EXPECT_EQ(d.Text("txtInto"), "X3-X5");
  // The condition's day is replaced.
  d.Tick("chkCond");
  d.SetText("txtCondDay", "7");
  d.Click("cmdCalendar");
  EXPECT_EQ(d.Text("txtCondDay"), "150");
}

TEST_F(WaterDialogueTest, OkSendsTheExampleOrSaysWhyNot) {
  d.Open();
  d.SetText("txtData", "X1, X2");
  d.SetText("txtInto", "X3");
  bench.prompts.Answer(ui::Reply::Ok, std::string(kWaterIntoCount));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  d.SetText("txtInto", "X3, X4");
  d.Tick("ChkReduced");
  d.SetText("txtReduced", "1");
  bench.prompts.Answer(ui::Reply::Ok, std::string(kWaterReduction));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  d.Untick("ChkReduced");
  d.SetText("txtCapacity", "sixty");
  bench.prompts.Answer(ui::Reply::Ok, std::string(kWaterCapacityNotANumber));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_EQ(d.Text("txtCapacity"), "sixty");  // a refusal writes nothing back
  EXPECT_TRUE(d.Control("txtCapacity").HasFocus());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());

  d.SetText("txtCapacity", "0");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre(kExample));
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 3"));
  // The capacity the command read comes back.
  d.Open();
  EXPECT_EQ(d.Text("txtCapacity"), "60");
  d.PressCancel();
}

// "Simple" with graphs whose results take the last free columns: no column is left for 'Day', so
// the note says so and only the WATer line and its table go.
TEST_F(WaterDialogueTest, NoFreeColumnForTheDayNumbersSendsNoGraphs) {
  bench.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"", 366}, {"", 366}, {}, {}}));
  d.Open();
  d.SetText("txtData", "X1, X2");
  d.SetText("txtInto", "X3, X4");
  d.Tick("ChkPlot");
  bench.prompts.Answer(ui::Reply::Ok, std::string(kNoDayColumnNote));
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre(kExample));
}

TEST_F(WaterDialogueTest, PreviewThenOkRecallAndTheKeptValues) {
  d.Open();
  PickTwoYears();
  ChooseFirst();
  d.SetText("txtEarly", "");
  d.SetText("TxtValue", "");
  // Preview writes the defaults it read: the earliest day 1 then proposes one result column.
  d.Click("cmdPreview");
  EXPECT_EQ(d.Text("txtPreview"), "WATer X1, X2;EVAp 5;DAYs ;FIRst 1;LESs 0");
  EXPECT_EQ(d.Text("txtEarly"), "1");
  EXPECT_EQ(d.Text("TxtValue"), "0");
  EXPECT_EQ(d.Text("txtInto"), "X3");
  d.Control("txtData").SetFocus();  // leaving the preview empties it
  EXPECT_EQ(d.Text("txtPreview"), "");

  d.SetValue("optType", 1, 1);
  d.Click("cmdPreview");
  EXPECT_EQ(d.Text("txtPreview"), "WATer X1, X2;EVAp 5;INTo X3, X4");
  d.SetText("txtPreview", "WATer X1-X2;EVAp 6;INTo X3 X4");
  d.Tick("ChkPlot");  // the display lines still follow the controls
  d.Control("txtPreview").SetFocus();
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  ASSERT_EQ(bench.commands.Sent().size(), 1u);
  EXPECT_THAT(bench.commands.Sent().front(),
              ::testing::StartsWith("WATer X1-X2;EVAp 6;INTo X3 X4\r\n\r\nday X3, X4;max;min;fix 0;code 0  60\r\n"
                                    "ENTer 'Day';data (1]366)\r\nENTer X100;data "));

  // The same command again leaves the recall list as it is; another goes first.
  for (const char* evap : {"6", "7"}) {
    d.Open();
    EXPECT_EQ(d.Text("txtData"), "X1, X2");
    EXPECT_EQ(d.Text("txtInto"), "X3, X4");
    EXPECT_EQ(d.Text("ChkPlot"), "1");
    d.Choose("cboPreview", "WATer X1-X2;EVAp 6;INTo X3 X4");
    d.SetText("txtPreview", std::string("WATer X1-X2;EVAp ") + evap + ";INTo X3 X4");
    d.Control("txtPreview").SetFocus();
    d.PressOk();
  }
  EXPECT_THAT(dialogue.Recalled().Entries(),
              ElementsAre("WATer X1-X2;EVAp 7;INTo X3 X4", "WATer X1-X2;EVAp 6;INTo X3 X4"));
  d.Open();
  EXPECT_THAT(d.Items("cboPreview"), ElementsAre("WATer X1-X2;EVAp 7;INTo X3 X4", "WATer X1-X2;EVAp 6;INTo X3 X4"));
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
