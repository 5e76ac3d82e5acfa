// The spell lengths dialogue driven by the names of its controls: the month box, the result
// columns proposed as the entries change, the controls each kind of result shows, OK's
// enabling and messages, the preview and its recall list, the calendar, and the values back at
// the next showing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/climatic/common/climatic_year.h"
#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"
#include "frontend/dialogues/climatic/spell/spell_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "platform/ui/controls_buttons.h"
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

constexpr char kExample[] =
    "SPEll X1-X2;RANge 0  0.85;INTo X3 X4\r\n\r\nday X3 X4;max;fix 0;code 0\r\n";


class SpellDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override { bench.OpenWorksheet(climatic::testing::TwoYearsWithStartDays()); }

  bool OkEnabled() const { return dialogue.cmdOkay->Enabled(); }
  // Data X1-X2 picked from the list.
  void PickTwoYears() {
    d.Select("lstData", {"X1", "X2"});
    d.Click("cmdData");
  }

  DialogueBench bench;
  Dialogue dialogue{kSpellForm, bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(SpellDialogueTest, OpensAtTheStartMonthAndProposesAResultColumnPerYear) {
  bench.program.startMonth = 3;
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Spell Lengths");
  EXPECT_EQ(d.Text("cboMonths"), "March");
  const std::vector<std::string> months = d.Items("cboMonths");
  ASSERT_EQ(months.size(), 13u);
  EXPECT_EQ(months[11], "December");
  EXPECT_EQ(months[12], "");
  EXPECT_THAT(d.Items("cboThresh"), ElementsAre("0  0.85", "0  2.45", "0  4.95", "30 100"));
  EXPECT_EQ(d.Text("cboThresh"), "0  0.85");
  EXPECT_EQ(d.Text("txtInitial"), "Missing");
  EXPECT_EQ(d.Text("txtInto"), "");
  EXPECT_FALSE(OkEnabled());

  PickTwoYears();
  EXPECT_EQ(d.Text("txtData"), "X1, X2");
  EXPECT_EQ(d.Text("txtInto"), "X3, X4");
  EXPECT_TRUE(OkEnabled());
  // Neither a table nor graphs: nothing to show.
  d.Untick("chkDay");
  EXPECT_FALSE(OkEnabled());
  d.Tick("ChkPlot");
  EXPECT_TRUE(OkEnabled());
  d.SaveScreenshot("dlg_Spell_simple");
  d.SetText("txtData", "");
  EXPECT_EQ(d.Text("txtInto"), "");
  EXPECT_FALSE(OkEnabled());
  EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());
  TickEveryBox(dialogue);
  EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());
}

TEST_F(SpellDialogueTest, EachKindOfResultShowsItsControls) {
  d.Open();
  const std::vector<std::string> kNames = {"fraCrit", "fraDisplay", "ChkGraph", "OptGraph(0)", "txtY(0)",
                                           "cmdCalendar", "CboRelative", "txtYaxis(0)", "cboHref", "optSingle(0)"};
  EXPECT_THAT(d.Showing(kNames), ElementsAre("fraDisplay"));
  d.Tick("ChkPlot");
  EXPECT_THAT(d.Showing(kNames), ElementsAre("fraDisplay", "txtYaxis(0)", "cboHref", "optSingle(0)"));
  d.SetValue("optType", 1, 1);  // Conditional
  EXPECT_THAT(d.Showing(kNames), ElementsAre("fraCrit", "ChkGraph", "cmdCalendar"));
  d.Tick("ChkGraph");
  EXPECT_THAT(d.Showing(kNames), ElementsAre("fraCrit", "ChkGraph", "OptGraph(0)", "txtY(0)", "cmdCalendar"));
  EXPECT_EQ(d.Text("txtY", 1), "30");
  d.SetValue("optType", 1, 0);  // Unconditional: the graphs' box goes, and its graphs with it
  EXPECT_THAT(d.Showing(kNames), ElementsAre("fraCrit", "cmdCalendar"));
  d.Tick("ChkRelative");
  EXPECT_THAT(d.Showing(kNames), ElementsAre("fraCrit", "CboRelative"));
  EXPECT_EQ(static_cast<ui::CheckBox&>(d.Control("ChkRelative")).Caption(), "Relative to initial day numbers in");
  d.Untick("ChkRelative");
  EXPECT_EQ(static_cast<ui::CheckBox&>(d.Control("ChkRelative")).Caption(), "Relative");
}

TEST_F(SpellDialogueTest, ResultColumnsFollowThePeriodsAndTheCalendarAppendsDays) {
  bench.program.dayNumberAnswers = {"92", "122", ""};
  d.Open();
  PickTwoYears();
  d.SetValue("optType", 1, 0);
  EXPECT_EQ(d.Text("txtInto"), "");  // no period yet
  EXPECT_FALSE(OkEnabled());
  d.Click("cmdCalendar");
  EXPECT_EQ(d.Text("txtFrom"), "92");
  EXPECT_EQ(d.Text("txtInto"), "X3");
  d.Click("cmdCalendar");
  d.Click("cmdCalendar");  // cancelled
  EXPECT_EQ(d.Text("txtFrom"), "92 122");
  EXPECT_EQ(d.Text("txtInto"), "X3, X4");
  // A column of start days counts its rows.
  d.Choose("cboFrom", "X50(starts)");
  EXPECT_EQ(d.Text("txtInto"), "X3-X5");
  // What the user types or picks into the results stays until the entries change again.
  d.Select("lstInto", {"X9"});
  d.Click("cmdInto");
  EXPECT_EQ(d.Text("txtInto"), "X3-X5, X9");
  d.SetValue("optType", 1, 2);
  EXPECT_EQ(d.Text("txtInto"), "X3, X4");
}

TEST_F(SpellDialogueTest, TooFewFreeColumnsLeaveTheResultsEmptyAndOkDisabled) {
  bench.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"", 366}, {"", 366}, {"", 366}, {}, {}}));
  d.Open();
  d.SetText("txtData", "X1-X3");
  EXPECT_EQ(d.Text("txtInto"), "");
  EXPECT_FALSE(OkEnabled());
  d.SetText("txtData", "X1-X2");
  EXPECT_EQ(d.Text("txtInto"), "X4, X5");
  EXPECT_TRUE(OkEnabled());
}

// "Simple" spells with graphs whose results take the last free columns: no column is left for
// 'Day', so the note says so and only the SPEll line and its table go.
TEST_F(SpellDialogueTest, NoFreeColumnForTheDayNumbersSendsNoGraphs) {
  bench.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"", 366}, {"", 366}, {}, {}}));
  d.Open();
  d.SetText("txtData", "X1-X2");
  EXPECT_EQ(d.Text("txtInto"), "X3, X4");
  d.Tick("ChkPlot");
  bench.prompts.Answer(ui::Reply::Ok, std::string(kNoDayColumnNote));
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre("SPEll X1-X2;RANge 0  0.85;INTo X3, X4\r\n\r\nday X3, X4;max;fix 0;code 0\r\n"));
}

TEST_F(SpellDialogueTest, OkSendsTheExampleOrSaysWhyNot) {
  d.Open();
  d.SetText("txtData", "X1-X3");
  d.SetText("txtInto", "X3 X4");
  bench.prompts.Answer(ui::Reply::Ok, std::string(kSpellIntoCount));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());

  d.SetText("txtData", "X1-X2");
  d.SetText("txtInto", "X3 X4");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre(kExample));
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 3"));
}

TEST_F(SpellDialogueTest, PreviewRecallKeepsEveryCommandAndTheKeptValuesComeBack) {
  d.Open();
  PickTwoYears();
  d.SetText("txtInto", "X3 X4");
  d.Click("cmdPreview");
  EXPECT_EQ(d.Text("txtPreview"), "SPEll X1, X2;RANge 0  0.85;INTo X3 X4");
  d.SetText("txtPreview", "SPEll X1-X2;RANge 0 1;INTo X3 X4");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());

  // The same command twice: both kept.
  for (int i = 0; i < 2; ++i) {
    d.Open();
    EXPECT_EQ(d.Text("txtData"), "X1, X2");
    EXPECT_EQ(d.Text("txtInto"), "X3, X4");  // proposed afresh, not kept
    d.Choose("cboThresh", "0  2.45");
    d.SetText("txtInto", "X3 X4");
    d.PressOk();
  }
  EXPECT_THAT(dialogue.Recalled().Entries(),
              ElementsAre("SPEll X1, X2;RANge 0  2.45;INTo X3 X4", "SPEll X1, X2;RANge 0  2.45;INTo X3 X4",
                          "SPEll X1-X2;RANge 0 1;INTo X3 X4"));
  EXPECT_EQ(bench.commands.Sent().front(), "SPEll X1-X2;RANge 0 1;INTo X3 X4\r\n\r\nday X3 X4;max;fix 0;code 0\r\n");

  // Kept: the kind of result, the periods and the graph choices; the year graphs' axis is not.
  d.Open();
  d.SetValue("optType", 1, 1);
  d.SetText("txtFrom", "92 122");
  d.SetText("txtDays", "61");
  d.Tick("ChkGraph");
  d.SetText("txtY", "5", 1);
  d.SetValue("OptGraph", 1, 0);
  d.PressOk();
  EXPECT_EQ(bench.commands.Sent().back(),
            "SPEll X1, X2;RANge 0  2.45;CONd ;FROm 92 122;DAYs 61;MAX X3, X4\r\nENTer 'Year';data (1]2)\r\n"
            "LINe X3 1 1  64\r\nPLOt X3 'Year' ;href 5 10 15 20 25 30 35 40;yax 0 5\r\n"
            "LINe X4 1 1  65\r\nPLOt X4 'Year' ;href 5 10 15 20 25 30 35 40;yax 0 5\r\nREMove 'Year\r\n");
  d.Open();
  EXPECT_EQ(d.Text("txtFrom"), "92 122");
  EXPECT_EQ(d.Text("txtDays"), "61");
  EXPECT_EQ(d.Text("txtInto"), "X3, X4");
  EXPECT_EQ(d.Text("txtY", 1), "30");
  EXPECT_EQ(d.Text("OptGraph", 0), "1");
  d.SaveScreenshot("dlg_Spell");
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
