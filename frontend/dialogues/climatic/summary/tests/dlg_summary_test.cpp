// The summary of daily data dialogue driven by the names of its controls, a page at a time: the
// result columns proposed and explained as the data, factor, level, layout, worksheet and
// statistic change; the day, restriction and missing-value controls; the plots of annual values;
// OK's text, its question before a new worksheet replaces a file, and the values back at the
// next showing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "frontend/dialogues/climatic/summary/dlg_summary.h"
#include "frontend/dialogues/climatic/summary/tests/summary_test_sheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_views.h"
#include "platform/ui/forms/testing/layout_check.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::climatic {
namespace {

using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Thirty years, the three factors, and X74 'Start' of one starting day a year.
worksheet::Worksheet Trial() {
  worksheet::Worksheet ws = testing::RainWithFactors(30);
  worksheet::Column& start = ws.columns[73];
  start.type = worksheet::kVariate;
  start.name = "Start";
  for (int y = 0; y < 30; ++y) start.values.push_back(100 + y);
  return ws;
}

class SummaryDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override { sheet = bench.OpenWorksheet(Trial(), "rain.wor"); }

  void Page(int tab) { static_cast<ui::TabContainer&>(d.Control("TabOne1")).SetCurrTab(tab); }
  std::string Tip(std::string_view name) const { return d.Control(name).ToolTipText(); }
  std::string Caption(std::string_view name, int index) const {
    return static_cast<ui::OptionButton&>(d.Control(name, index)).Caption();
  }

  DialogueBench bench;
  std::string sheet;  // the worksheet's file
  dlg_Summary dialogue{bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(SummaryDialogueTest, AnAnnualSummaryProposesOneColumn) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Summary of daily data");
  EXPECT_THAT(d.Items("cboByFactor"), ElementsAre("X71(Month)", "X72(Dekad)", "X73(Pentad)"));
  EXPECT_EQ(Tip("cboByFactor"), "Factor column that specifies the level of summary, e.g. monthly or decade, etc");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  EXPECT_FALSE(d.Usable("chkFor"));

  d.SetText("txtData", "X1");
  EXPECT_EQ(d.Text("txtInto"), "X31");
  EXPECT_EQ(Tip("txtInto"), "X31 will contain the annual sum ");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  // One year: no plots, no new worksheet, no layout.
  EXPECT_FALSE(d.Usable("ChkGraph"));
  EXPECT_FALSE(d.Usable("optWs", 1));
  EXPECT_FALSE(d.Usable("OptTranspose", 0));
  EXPECT_FALSE(d.Usable("OptTranspose", 1));

  d.Choose("cboByFactor", "X71(Month)");
  d.Tick("optSummary", 1);
  EXPECT_EQ(Tip("txtInto"), "X31 will each contain the summary for a single year, i.e. columns of length 12 in this case.");
}

TEST_F(SummaryDialogueTest, TheFactorChoosesLayoutWorksheetAndColumns) {
  d.Open();
  d.SetText("txtData", "X1-X30");
  Page(1);
  d.SetText("cboStartDay", "120");
  Page(0);
  d.Choose("cboByFactor", "X71(Month)");
  EXPECT_EQ(Caption("OptTranspose", 1), "Month");
  EXPECT_THAT(d.Items("cboByValue"), ElementsAre("Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct",
                                                 "Nov", "Dec"));
  // The days are for summaries without a factor: hidden and emptied.
  EXPECT_FALSE(d.Control("cboStartDay").Visible());
  EXPECT_EQ(d.Text("cboStartDay"), "");
  EXPECT_EQ(d.Text("txtInto"), "X31-X60");

  d.Tick("OptTranspose", 1);
  EXPECT_EQ(d.Text("txtInto"), "X31-X42");
  EXPECT_THAT(Tip("txtInto"), StartsWith("X31-X42 will each contain the summary for a single period."));

  // A new worksheet: X1 onwards, chosen by Browse, not edited.
  d.Tick("optWs", 1);
  EXPECT_EQ(d.Text("txtInto"), "X1-X12");
  EXPECT_FALSE(d.Usable("txtInto"));
  EXPECT_FALSE(d.Usable("lstInto"));
  bench.prompts.AnswerFile((bench.Folder() / "work" / "monthly.wor").string());
  d.Click("cmdBrowseImport");
  EXPECT_EQ(d.Text("txtImportFile"), (bench.Folder() / "work" / "monthly.wor").string());
  d.Tick("OptTranspose", 0);
  EXPECT_EQ(d.Text("txtInto"), "X1-X30");

  // Back to the same worksheet, a user's edit of the columns is replaced at the next change.
  d.Tick("optWs", 0);
  d.SetText("txtInto", "X90");
  d.Tick("optSummary", 3);
  EXPECT_EQ(d.Text("txtInto"), "X31-X60");

  // No factor: the days come back and the layout is by year.
  d.Tick("OptTranspose", 1);
  d.SetText("cboByFactor", "");
  EXPECT_TRUE(d.Control("cboStartDay").Visible());
  EXPECT_EQ(d.Text("OptTranspose", 0), "1");
  EXPECT_EQ(d.Text("txtInto"), "X31");
}

TEST_F(SummaryDialogueTest, OneLevelKeepsPeriodChosenWhileDisabled) {
  d.Open();
  d.SetText("txtData", "X1-X30");
  d.Choose("cboByFactor", "X71(Month)");
  d.Tick("OptTranspose", 1);
  EXPECT_FALSE(d.Control("cboByValue").Visible());
  d.Tick("chkFor");
  d.Choose("cboByValue", "Mar");
  EXPECT_FALSE(d.Usable("OptTranspose", 1));
  EXPECT_EQ(d.Text("OptTranspose", 1), "1");
  EXPECT_EQ(d.Text("txtInto"), "X31");
  EXPECT_EQ(Tip("txtInto"), "X31 will contain the sum  for level Mar of the factor X71(Month)");
  d.PressOk();
  ASSERT_EQ(bench.commands.Sent().size(), 1u);
  const std::string& sent = bench.commands.Sent().front();
  EXPECT_NE(sent.find(";FOR 'Month' 3;FILe @" + bench.program.privateFolder), std::string::npos) << sent;
  EXPECT_NE(sent.find(";tra;into X31\r\n"), std::string::npos) << sent;
  // The name goes to the one column the level's sums came back into (never "name x1-x30").
  EXPECT_THAT(sent, ::testing::EndsWith("\r\nrestore:warn off\r\nname X31 'Mar_t\r\n\r\n"));
}

// A proportion or percentile with an empty value box says so; nothing is sent.
TEST_F(SummaryDialogueTest, AProportionOrPercentileNeedsItsValue) {
  d.Open();
  d.SetText("txtData", "X1-X30");
  for (const auto& [index, caption] : {std::pair{8, "Proportion"}, std::pair{9, "Percentile"}}) {
    d.Tick("optSummary", index);
    d.SetText("txtPercentiles", " ");
    bench.prompts.Answer(ui::Reply::Ok, SummaryNoValueMessage(caption));
    d.PressOk();
    EXPECT_TRUE(d.IsOpen());
  }
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  d.SetText("txtPercentiles", "90");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("STAts X1-X30;per  90 X31\r\n"));
}

// A starting or ending day typed outside the year says so; nothing is sent (never a summary of
// the whole year without a word).
TEST_F(SummaryDialogueTest, ADayOutsideTheYearIsRefused) {
  d.Open();
  d.SetText("txtData", "X1-X30");
  Page(1);
  d.SetText("cboStartDay", "400");
  bench.prompts.Answer(ui::Reply::Ok, SummaryDayRangeMessage("The starting day"));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  d.SetText("cboStartDay", "40");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("STAts X1-X30;sum  X31;FROm 40\r\n"));
}

// Without a free column the annual result box stays empty, and its tooltip says why OK is off.
TEST_F(SummaryDialogueTest, WithNoFreeColumnTheResultBoxSaysWhy) {
  bench.OpenWorksheet(testing::RainWorksheet({.years = 30, .columns = 30}), "full.wor");
  d.Open();
  d.SetText("txtData", "X1-X30");
  EXPECT_EQ(d.Text("txtInto"), "");
  EXPECT_EQ(Tip("txtInto"), std::string(kSummaryNotEnoughColumnsTip));
  EXPECT_FALSE(d.Usable("cmdOkay"));
}

TEST_F(SummaryDialogueTest, TooFewFreeColumnsLeaveOkDisabledUntilColumnsAreTyped) {
  d.Open();
  d.SetText("txtData", "X1-X70");
  d.Choose("cboByFactor", "X72(Dekad)");
  EXPECT_EQ(d.Text("txtInto"), "");
  EXPECT_EQ(Tip("txtInto"), std::string(kSummaryNotEnoughColumnsTip));
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.SetText("txtInto", "X75-X100");
  EXPECT_TRUE(d.Usable("cmdOkay"));
}

TEST_F(SummaryDialogueTest, PlotsOfAnnualValues) {
  d.Open();
  d.SetText("txtData", "X1-X10");
  d.Tick("ChkGraph");
  Page(2);
  EXPECT_TRUE(d.Control("FraGraph").Showing());
  EXPECT_FALSE(d.Usable("chkGraphType", 3));
  Page(0);
  d.SetText("txtData", "X1-X11");
  Page(2);
  EXPECT_TRUE(d.Usable("chkGraphType", 3));
  Page(0);
  // A factor without a level: no plots.
  d.Choose("cboByFactor", "X71(Month)");
  EXPECT_FALSE(d.Usable("ChkGraph"));
  EXPECT_EQ(d.Text("ChkGraph"), "0");
  EXPECT_FALSE(d.Control("FraGraph").Visible());
}

TEST_F(SummaryDialogueTest, OptionsPage) {
  d.Open();
  d.SetText("txtData", "X1-X30");
  Page(1);
  // The day lists offer the columns of one value a year.
  EXPECT_THAT(d.Items("cboStartDay"), ElementsAre("X74(Start)"));
  d.Choose("cboStartDay", "X74(Start)");
  d.SetText("cboEndDay", "300");
  EXPECT_FALSE(d.Control("txtRestrictBegin").Visible());
  d.Tick("chkRestrict");
  d.SetText("txtRestrictBegin", "0,85");
  EXPECT_FALSE(d.Control("fraMiss").Visible());
  d.Tick("chkMiss");
  d.SetText("txtNomiss", "3");
  // The recodes have no meaning in the command yet: out of sight.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(d.Control("txtMiss", i).Showing());
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("STAts X1-X30;sum  X31;FROm X74;TO 300;RES 0,85 ;NOMiss 3\r\n"));
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre(StartsWith("ResetOrigin 3 1 31")));

  // The values come back at the next showing; the result columns are proposed afresh.
  d.Open();
  EXPECT_EQ(d.Text("txtData"), "X1-X30");
  EXPECT_EQ(d.Text("cboStartDay"), "X74(Start)");
  EXPECT_EQ(d.Text("txtRestrictBegin"), "0,85");
  EXPECT_EQ(d.Text("txtInto"), "X31");
}

TEST_F(SummaryDialogueTest, ANewWorksheetThatExistsIsReplacedOnlyWhenTheUserSaysSo) {
  std::filesystem::copy_file(sheet, bench.Folder() / "work" / "old.wor");
  d.Open();
  d.SetText("txtData", "X1-X30");
  d.Choose("cboByFactor", "X71(Month)");
  d.Tick("optWs", 1);
  d.SetText("txtImportFile", "old.wor");
  bench.prompts.Answer(ui::Reply::No, SummaryReplaceQuestion("old.wor"));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  bench.prompts.Answer(ui::Reply::Yes, SummaryReplaceQuestion("old.wor"));
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  ASSERT_EQ(bench.commands.Sent().size(), 1u);
  EXPECT_NE(bench.commands.Sent().front().find("CREate @old.wor;COL  100  50;miss %p0"), std::string::npos);
}

TEST_F(SummaryDialogueTest, RefusalsKeepTheDialogueOpen) {
  d.Open();
  d.SetText("txtData", "X1-X30");
  d.Choose("cboByFactor", "X71(Month)");
  d.Tick("chkFor");
  bench.prompts.Answer(ui::Reply::Ok, std::string(kSummaryNoLevelMessage));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  d.SetText("cboByFactor", "X1");
  bench.prompts.Answer(ui::Reply::Ok, std::string(kSummaryNoFactorMessage));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
}

TEST_F(SummaryDialogueTest, EachPageAsTheUserSeesIt) {
  d.Open();
  d.SetText("txtData", "X1-X30");
  d.Choose("cboByFactor", "X71(Month)");
  d.Tick("OptTranspose", 1);
  d.Tick("optSummary", 9);
  d.SetText("txtPercentiles", "80");
  EXPECT_THAT(ui::test::LayoutFindings(dialogue), IsEmpty());
  d.SaveScreenshot("dlg_Summary_Main");
  d.Tick("optWs", 1);
  d.SetText("txtImportFile", "monthly.wor");
  d.SaveScreenshot("dlg_Summary_Main_New");
  d.SetText("cboByFactor", "");
  d.Tick("ChkGraph");
  Page(1);
  d.Tick("chkRestrict");
  d.Tick("chkMiss");
  EXPECT_THAT(ui::test::LayoutFindings(dialogue), IsEmpty());
  d.SaveScreenshot("dlg_Summary_Options");
  Page(2);
  EXPECT_THAT(ui::test::LayoutFindings(dialogue), IsEmpty());
  d.SaveScreenshot("dlg_Summary_Plot");
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
