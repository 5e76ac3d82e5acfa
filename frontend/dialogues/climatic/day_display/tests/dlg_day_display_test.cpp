// The daily display driven by the names of its controls: the month boxes at the start month,
// the controls each check box shows, OK's enabling, OK sending the example with the graphs
// telling the graph windows of the day axis, the values back at the next showing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/climatic/common/climatic_year.h"
#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"
#include "frontend/dialogues/climatic/day_display/day_display_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::climatic {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using testing::RainWorksheet;
using ui::test::LayoutFindings;

// The twelve numbers are the running month ends of a 366-day year: 31, then 31 + 29 = 60, then 60
// + 31 = 91, up to 366. X100 is the highest free column of the worksheet that SetUp opens. The
// text ends with a line break because the first LINe command follows it directly.
constexpr char kBoundaries[] =
    "REM X100\r\nENTer X100;data  31  60  91  121  152  182  213  244  274  305  335  366 \r\n";

// Runs the form itself on a bench that records commands, prompts and program state, so the tests
// compare the exact text sent. An answer to a prompt is queued before PressOk, since the prompt
// comes up during that call.
class DayDisplayDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override { bench.OpenWorksheet(RainWorksheet(), "rain.wor"); }


  // The order of these three matters: members are built in the order they are declared, the
  // dialogue takes bench.services and the driver takes the dialogue.
  DialogueBench bench;
  Dialogue dialogue{kDayDisplayForm, bench.services};
  DialogueDriver d{dialogue};
};

// The start month is set before Open, because the boxes take it as they open: 3 gives March in
// both.
TEST_F(DayDisplayDialogueTest, MonthBoxesOpenAtTheStartMonthWithABlankItemAfterDecember) {
  bench.program.startMonth = 3;
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Display of daily data");
  EXPECT_EQ(d.Text("cboMonths"), "March");
  EXPECT_EQ(d.Text("cboDisplay"), "March");
  const std::vector<std::string> items = d.Items("cboMonths");
  // Twelve months and one more item, so December has index 11 and the last item, a single space
  // rather than an empty string, has index 12.
  ASSERT_EQ(items.size(), 13u);
  EXPECT_EQ(items.front(), "January");
  EXPECT_EQ(items[11], "December");
  EXPECT_EQ(items.back(), " ");
  EXPECT_EQ(d.Items("cboDisplay"), items);
  EXPECT_THAT(d.Items("cboHref"),
              ElementsAre("5 10 15 20 25 30", "15 30 45 60 75 90", "20 40 60 80 100", "30 60 90 120 150"));
  EXPECT_EQ(d.Control("chkday").ToolTipText(), "Two-way table of the daily data, with optional monthly summary statistics");
}

TEST_F(DayDisplayDialogueTest, EachCheckBoxShowsItsControlsAndOkWaitsForColumnsAndAWayToShowThem) {
  // Showing answers in the order of this list, so every expected list below has to keep that order
  // too.
  const std::vector<std::string> kTables = {"chkSummary", "chkLayout", "txtFixed", "updFixed", "txtTimes",
                                            "txtLo",      "txtHi",     "fraStats", "fraMonths", "fraGraph",
                                            "txtYlo",     "txtYhi"};
  d.Open();
  EXPECT_THAT(d.Showing(kTables), ElementsAre("chkSummary", "chkLayout", "txtFixed", "updFixed", "txtTimes", "txtLo", "txtHi"));
  // Tables is ticked from the start, yet OK stays off until the data box names a column.
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.SetText("txtData", "X1-X3");
  EXPECT_TRUE(d.Usable("cmdOkay"));

  // The steps build on each other: each acts on the state the one before left, so moving or
  // dropping one changes what the later ones expect. After "no Tables" the Summaries and Starting
  // month boxes are still ticked, which is why "Tables again" brings back fraStats and fraMonths
  // without another tick. Likewise the Y limits go with Graphs although optY still stands at
  // Specified.
  const struct {
    const char* step;
    void (*act)(DialogueDriver&);
    std::vector<std::string> shown;
    bool ok;
  } kSteps[] = {
      {"Summaries", [](DialogueDriver& x) { x.Tick("chkSummary"); },
       {"chkSummary", "chkLayout", "txtFixed", "updFixed", "txtTimes", "txtLo", "txtHi", "fraStats"}, true},
      {"Starting month", [](DialogueDriver& x) { x.Tick("chkLayout"); },
       {"chkSummary", "chkLayout", "txtFixed", "updFixed", "txtTimes", "txtLo", "txtHi", "fraStats", "fraMonths"}, true},
      {"Graphs", [](DialogueDriver& x) { x.Tick("chkplot"); },
       {"chkSummary", "chkLayout", "txtFixed", "updFixed", "txtTimes", "txtLo", "txtHi", "fraStats", "fraMonths",
        "fraGraph"}, true},
      {"Specified", [](DialogueDriver& x) { x.SetValue("optY", 1, 1); },
       {"chkSummary", "chkLayout", "txtFixed", "updFixed", "txtTimes", "txtLo", "txtHi", "fraStats", "fraMonths",
        "fraGraph", "txtYlo", "txtYhi"}, true},
      // Without Tables their controls and frames go, whatever their boxes hold.
      {"no Tables", [](DialogueDriver& x) { x.Untick("chkday"); }, {"fraGraph", "txtYlo", "txtYhi"}, true},
      {"neither", [](DialogueDriver& x) { x.Untick("chkplot"); }, {}, false},
      {"Tables again", [](DialogueDriver& x) { x.Tick("chkday"); },
       {"chkSummary", "chkLayout", "txtFixed", "updFixed", "txtTimes", "txtLo", "txtHi", "fraStats", "fraMonths"}, true},
      {"no columns", [](DialogueDriver& x) { x.SetText("txtData", ""); },
       {"chkSummary", "chkLayout", "txtFixed", "updFixed", "txtTimes", "txtLo", "txtHi", "fraStats", "fraMonths"}, false},
  };
  for (const auto& step : kSteps) {
    SCOPED_TRACE(step.step);
    step.act(d);
    EXPECT_EQ(d.Showing(kTables), step.shown);
    EXPECT_EQ(d.Usable("cmdOkay"), step.ok);
    // Checked after each step, as a clash may exist only in one combination of shown controls.
    EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());
  }
}

TEST_F(DayDisplayDialogueTest, TheListFillsTheDataBoxAndOkSendsTheExample) {
  d.Open();
  d.Select("lstData", {"X1", "X2", "X3"});
  d.Click("cmdData");
  // Neighbouring columns picked from the list are written as one range.
  EXPECT_EQ(d.Text("txtData"), "X1-X3");
  d.Tick("chkSummary");
  d.Tick("chkMax");
  d.Tick("chkMean");
  d.Tick("chkLayout");
  d.Choose("cboDisplay", "April");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  // Only the ticked statistics go in, and April, the fourth month, gives "fro  4"; with cboMonths
  // left at January the command also carries "mon  9".
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("day X1-X3;max ;mea ;fro  4;mon  9;cod 0"));
  EXPECT_THAT(bench.output.Text(), ::testing::HasSubstr("Display of daily data"));
  // Tables alone leave the graph windows' x axis as it was.
  EXPECT_EQ(bench.program.exchange.plotXColumn, "");

  // The values come back at the next showing, the saved months over the start month.
  bench.program.startMonth = 6;
  d.Open();
  EXPECT_EQ(d.Text("txtData"), "X1-X3");
  // The start month is June by now, so January can only have come from the saved values.
  EXPECT_EQ(d.Text("cboMonths"), "January");
  EXPECT_EQ(d.Text("cboDisplay"), "April");
  EXPECT_TRUE(d.Control("fraStats").Showing());
  EXPECT_TRUE(d.Control("fraMonths").Showing());
  d.PressCancel();
}

// X7 is put in beforehand so that an axis left alone can be told from one that was cleared or
// overwritten.
TEST_F(DayDisplayDialogueTest, GraphsSetTheDayAxisAndARefusalLeavesItAlone) {
  bench.program.exchange.plotXColumn = "X7";
  d.Open();
  d.SetText("txtData", "X1;QUIt");
  d.Tick("chkplot");
  // The ";" in the typed columns would end the column list and let QUIt through as part of the
  // command, so OK refuses before anything is sent.
  bench.prompts.Answer(ui::Reply::Ok, "The columns to display cannot contain");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_EQ(bench.program.exchange.plotXColumn, "X7");
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());

  // The same showing goes on after the refusal, with Graphs still ticked; only the columns and
  // Tables change.
  d.SetText("txtData", "X2");
  d.Untick("chkday");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  // Without Tables there is no day command, and its place at the front is an empty line, hence the
  // leading line break.
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre(std::string("\r\nENTer 'Day';data (1]366)\r\n") + kBoundaries +
                          "LINe X2  2 1 1\r\nPLOt X2 'Day' ;nol;vref x100\r\nREMove X100"));
  EXPECT_EQ(bench.program.exchange.plotXColumn, "day");
}

TEST_F(DayDisplayDialogueTest, NoFreeColumnForTheBoundariesIsToldAndTheGraphsGoWithoutThem) {
  // Thirty years fill X1-X30 of 31 columns; 'Day' takes the one left, X31, and the boundaries find
  // none.
  bench.OpenWorksheet(RainWorksheet({.years = 30, .columns = 31}), "full.wor");
  d.Open();
  d.SetText("txtData", "X1");
  d.Untick("chkday");
  d.Tick("chkplot");
  bench.prompts.Answer(ui::Reply::Ok, std::string(kNoBoundaryColumnNote));
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  // With no boundary column, the REM and ENTer lines for it, the vref option and the closing
  // REMove all drop out together.
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("\r\nENTer 'Day';data (1]366)\r\nLINe X1  2 1 1\r\nPLOt X1 'Day' ;nol\r\n"));
}

// No free column for 'Day' (the data fill the worksheet): the tables go alone with the note, and
// graphs alone are refused; never an "ENTer 'Day'" the server cannot carry out.
TEST_F(DayDisplayDialogueTest, NoFreeColumnForTheDayNumbersSendsNoGraphs) {
  // Thirty columns for thirty years leave no room even for 'Day'.
  bench.OpenWorksheet(RainWorksheet({.years = 30, .columns = 30}), "full.wor");
  bench.program.exchange.plotXColumn = "X7";
  d.Open();
  d.SetText("txtData", "X1");
  d.Tick("chkplot");
  bench.prompts.Answer(ui::Reply::Ok, std::string(kNoDayColumnNote));
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("day X1;cod 0"));
  EXPECT_EQ(bench.program.exchange.plotXColumn, "X7");

  // The data column and the Graphs tick come back from the last showing, so unticking Tables
  // leaves graphs alone to be asked for.
  d.Open();
  d.Untick("chkday");
  bench.prompts.Answer(ui::Reply::Ok, std::string(kNoDayColumnNote));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  // The one command is still the tables sent by the first OK; the refused second one added
  // nothing.
  EXPECT_EQ(bench.commands.Sent().size(), 1u);
  d.PressCancel();
}

// As the shell's layout walk sees it: as it opens and with every box ticked.
TEST_F(DayDisplayDialogueTest, LayoutHoldsAsItOpensAndWithEveryBoxTicked) {
  d.Open();
  EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());
  // Ticking the boxes brings up frames that are hidden at opening, so the layout is looked at a
  // second time.
  ui::test::TickEveryBox(dialogue);
  EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());
  d.PressCancel();
}

// Tables and Graphs both ticked, with their frames: the screenshot.
TEST_F(DayDisplayDialogueTest, Screenshot) {
  d.Open();
  d.SetText("txtData", "X1-X3");
  d.Tick("chkplot");
  d.Tick("chkSummary");
  d.Tick("chkLayout");
  // Choosing the second option of optY shows the boxes for the Y limits, so they are in the
  // picture too.
  d.SetValue("optY", 1, 1);
  EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());
  d.SaveScreenshot("dlg_DayDisplay");
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
