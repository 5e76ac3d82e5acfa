// The start-of-the-rains dialogue driven by the names of its controls over 30 years of daily
// rainfall: its opening, the methods' controls and captions, the proposed result columns, the
// rain days following the total, the quantity and year columns, the calendar buttons, the
// preview, and OK.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/climatic/common/climatic_year.h"
#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"
#include "frontend/dialogues/climatic/start/start_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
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
using testing::RainWorksheet;
using ui::test::LayoutFindings;
using ui::test::TickEveryBox;

constexpr char kFirstLines[] = "RUN X1-X3;RANge 0.85;SUM  2  20;FIRst 1 120;DAYs X31, X32\r\n";

class StartDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bench.program.startMonth = 3;
    bench.OpenWorksheet(RainWorksheet());
  }
  std::string Caption(std::string_view label) const { return static_cast<ui::Label&>(d.Control(label)).Caption(); }
  // First with the data X1-X3, the total exceeding 20 and the earliest days 1 and 120.
  void ChooseFirst() {
    d.Open();
    d.SetValue("optType", 1, kStartFirst);
    d.SetText("txtData", "X1-X3");
    d.Tick("chkTotal");
    d.SetText("txtEarly", "1 120");
  }

  DialogueBench bench;
  Dialogue dialogue{kStartForm, bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(StartDialogueTest, OpensOnSimpleAtTheStartMonthWithOkWaitingForData) {
  d.Open();
  EXPECT_EQ(dialogue.Caption(), kStartSimpleCaption);
  EXPECT_EQ(d.Text("optType", kStartSimple), "1");
  EXPECT_EQ(d.Text("chkDay"), "1");
  EXPECT_EQ(d.Text("cboThresh"), "0.85");
  EXPECT_EQ(d.Text("cboMonths"), "March");
  EXPECT_THAT(d.Items("cboMonths"), ElementsAre("January", "February", "March", "April", "May", "June", "July",
                                                "August", "September", "October", "November", "December", ""));
  EXPECT_EQ(d.Text("txtInto"), "");
  EXPECT_FALSE(dialogue.cmdOkay->Enabled());
  EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());

  // Three data columns propose the first three free ones.
  d.Select("lstData", {"X1", "X2", "X3"});
  d.Click("cmdData");
  EXPECT_EQ(d.Text("txtData"), "X1-X3");
  EXPECT_EQ(d.Text("txtInto"), "X31-X33");
  EXPECT_TRUE(dialogue.cmdOkay->Enabled());
  d.Untick("chkDay");
  EXPECT_FALSE(dialogue.cmdOkay->Enabled());
  d.Tick("ChkPlot");
  EXPECT_TRUE(dialogue.cmdOkay->Enabled());

  // A running total over part of a day is refused; the box keeps its text and takes the focus.
  d.SetText("TxtTotal", "2.50");
  bench.prompts.Answer(ui::Reply::Ok, "The number of days of the running total must be a whole number from 1 to 31");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_EQ(d.Text("TxtTotal"), "2.50");
  EXPECT_TRUE(d.Control("TxtTotal").HasFocus());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
}

TEST_F(StartDialogueTest, EachMethodShowsItsControlsCaptionAndResultColumns) {
  const std::vector<std::string> kNames = {"fraCrit", "fraDisplay", "lblEarly",  "lblFromday", "lblToday",
                                           "txtLate", "txtInto",    "cboInto",   "ChkSpell",   "ChkGraph",
                                           "chkQuantity"};
  const struct {
    int method;
    std::string_view caption;
    std::vector<std::string> shown;
  } kMethods[] = {
      {kStartFirst, kStartCriterionCaption, {"fraCrit", "lblEarly", "txtInto", "ChkSpell", "ChkGraph", "chkQuantity"}},
      {kStartAll, kStartCriterionCaption, {"fraCrit", "lblFromday", "lblToday", "txtLate", "cboInto", "chkQuantity"}},
      {kStartSimple, kStartSimpleCaption, {"fraDisplay", "txtInto"}},
  };
  d.Open();
  d.SetText("txtData", "X1-X3");
  d.SetValue("optType", 1, kStartFirst);
  d.SetText("txtEarly", "1 120");
  for (const auto& m : kMethods) {
    SCOPED_TRACE(m.method);
    d.SetValue("optType", 1, m.method);
    EXPECT_EQ(dialogue.Caption(), m.caption);
    EXPECT_EQ(d.Showing(kNames), m.shown);
    EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());
    TickEveryBox(dialogue);
    EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());
  }
  // The result columns follow the method: one per data column, per earliest day, or one.
  d.SetValue("optType", 1, kStartFirst);
  EXPECT_EQ(d.Text("txtInto"), "X31, X32");
  d.SetValue("optType", 1, kStartAll);
  EXPECT_EQ(d.Text("cboInto"), "X31");
  d.SetValue("optType", 1, kStartSimple);
  EXPECT_EQ(d.Text("txtInto"), "X31-X33");
}

TEST_F(StartDialogueTest, RainDaysFollowTheDaysOfTheTotal) {
  ChooseFirst();
  d.SetText("TxtTotal", "6");
  d.Tick("chkNumber");
  d.SetText("txtNumber", "5");
  EXPECT_EQ(Caption("lblDays2"), "days");
  EXPECT_EQ(static_cast<ui::UpDown&>(d.Control("UpDownN")).Max(), 6);
  d.SetText("TxtTotal", "3");
  EXPECT_EQ(d.Text("txtNumber"), "3");
  EXPECT_EQ(static_cast<ui::UpDown&>(d.Control("UpDownN")).Max(), 3);
  d.SetText("TxtTotal", "1");
  EXPECT_EQ(Caption("lblDays"), "day");
  EXPECT_EQ(d.Text("txtNumber"), "1");
  EXPECT_EQ(Caption("lblDays2"), "day");
  EXPECT_FALSE(d.Usable("chkNumber"));
  EXPECT_FALSE(d.Control("txtNumber").Showing());
  // Checked but disabled, it is no criterion.
  d.Untick("chkTotal");
  EXPECT_FALSE(dialogue.cmdOkay->Enabled());
  d.SetText("TxtTotal", "2");
  EXPECT_EQ(Caption("lblDays"), "days");
  EXPECT_TRUE(d.Control("txtNumber").Showing());
  EXPECT_TRUE(dialogue.cmdOkay->Enabled());
}

TEST_F(StartDialogueTest, QuantityAndYearColumnsComeAsTheyAreTicked) {
  d.Open();
  d.SetValue("optType", 1, kStartAll);
  d.SetText("txtData", "X1");
  EXPECT_EQ(d.Text("cboInto"), "X31");
  // After the result column: the one proposed, or the one the server gives a new name.
  for (const char* into : {"X31", "'start'"}) {
    d.SetText("cboInto", into);
    d.Tick("chkQuantity");
    EXPECT_EQ(d.Text("cboQuantity"), "X32") << into;
    d.Tick("chkYear");
    EXPECT_EQ(d.Text("cboYear"), "X33") << into;
    EXPECT_TRUE(d.Control("cboYearLabel").Showing());
    d.Untick("chkYear");
    EXPECT_EQ(d.Text("cboYear"), "");
    d.Untick("chkQuantity");
  }
  // Under First: one quantity column per earliest day, besides the result columns.
  d.SetValue("optType", 1, kStartFirst);
  EXPECT_EQ(d.Text("chkQuantity"), "0");
  d.SetText("txtEarly", "1 120");
  d.Tick("chkQuantity");
  EXPECT_EQ(d.Text("txtQuantity"), "X33, X34");
  EXPECT_FALSE(d.Control("cboQuantity").Showing());
}

// New names typed as the results take the first free columns; the quantities' proposal leaves
// those out, and the NAMe lines sent first give the names exactly those columns.
TEST_F(StartDialogueTest, ProposalsKeepOffTheColumnsOfNewResultNames) {
  ChooseFirst();
  d.SetText("txtInto", "'start' 'end'");
  d.Tick("chkQuantity");
  EXPECT_EQ(d.Text("txtQuantity"), "X33, X34");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre("NAMe X31 'start'\r\nNAMe X32 'end'\r\n"
                          "RUN X1-X3;RANge 0.85;SUM  2  20;FIRst 1 120;DAYs 'start' 'end';QUA X33, X34\r\n"));
}

// Results saved into 'Day' while the graphs go against it: OK says why and puts the focus in
// the Into box, which keeps its text; without the graphs they go into 'Day'.
TEST_F(StartDialogueTest, AResultNamedAsTheGraphsDayColumnIsRefusedInTheIntoBox) {
  d.Open();
  d.SetText("txtData", "X1");
  d.Untick("chkDay");
  d.Tick("ChkPlot");
  d.SetText("txtInto", "'day'");
  bench.prompts.Answer(ui::Reply::Ok, IndexColumnMessage("Day"));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_EQ(d.Text("txtInto"), "'day'");
  EXPECT_TRUE(d.Control("txtInto").HasFocus());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  d.Tick("chkDay");
  d.Untick("ChkPlot");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre("NAMe X31 'day'\r\nRUN X1;RANge 0.85;SUM 2;INTo 'day'\r\n\r\n"
                          "day 'day';fir  3;from  3;months  12;fix 0;code 0"));
}

TEST_F(StartDialogueTest, CalendarAppendsUnderFirstAndReplacesUnderAll) {
  bench.program.dayNumberAnswers = {"60", "92", "", "100", "200"};
  d.Open();
  d.SetValue("optType", 1, kStartFirst);
  d.Click("cmdCalendar");
  d.Click("cmdCalendar");
  EXPECT_EQ(d.Text("txtEarly"), "60 92");
  EXPECT_EQ(d.Text("txtInto"), "X31, X32");
  d.Click("cmdCalendar");  // cancelled
  EXPECT_EQ(d.Text("txtEarly"), "60 92");
  d.SetValue("optType", 1, kStartAll);
  d.Click("cmdCalendar");
  EXPECT_EQ(d.Text("txtEarly"), "100");
  d.Click("cmdCalendar2");
  EXPECT_EQ(d.Text("txtLate"), "200");
}

TEST_F(StartDialogueTest, PreviewThenOkSendsTheEditedRunLineWithTheLinesAfterIt) {
  d.Open();
  d.SetText("txtData", "X1-X3");
  d.Click("cmdPreview");
  EXPECT_EQ(d.Text("txtPreview"), "RUN X1-X3;RANge 0.85;SUM 2;INTo X31-X33");
  d.SetText("txtPreview", "RUN X1-X3;RANge 2.45;SUM 2;INTo X31-X33");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre("RUN X1-X3;RANge 2.45;SUM 2;INTo X31-X33\r\n\r\nday X31-X33;fir  3;from  3;months  12;fix 0;code 0"));
  EXPECT_THAT(dialogue.Recalled().Entries(), ElementsAre("RUN X1-X3;RANge 2.45;SUM 2;INTo X31-X33"));
  EXPECT_EQ(bench.output.Text(), "\r\n" + std::string(kStartSimpleCaption) + "\r\n\r\n");
}

TEST_F(StartDialogueTest, FirstChecksItsColumnsAndKeepsAHiddenDrySpellOutOfSimple) {
  ChooseFirst();
  EXPECT_EQ(d.Text("txtInto"), "X31, X32");
  d.SaveScreenshot("dlg_Start");
  d.SetText("txtInto", "X31");
  bench.prompts.Answer(ui::Reply::Ok, std::string(kStartFirstCounts));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  d.SetText("txtInto", "X31, X32");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre(kFirstLines));

  // The dry spell stays ticked while Simple hides it, and adds nothing there.
  ChooseFirst();
  d.Tick("ChkSpell");
  d.Tick("chkNumber");
  d.SetValue("optTotal", 1, 1);
  EXPECT_TRUE(d.Control("TxtSpell", 0).Showing());
  d.SaveScreenshot("dlg_Start_criteria");
  d.SetValue("optTotal", 1, 0);
  d.SetValue("optType", 1, kStartSimple);
  EXPECT_EQ(d.Text("ChkSpell"), "1");
  d.PressOk();
  EXPECT_EQ(bench.commands.Sent().back(),
            "RUN X1-X3;RANge 0.85;SUM 2;INTo X31-X33\r\n\r\nday X31-X33;fir  3;from  3;months  12;fix 0;code 0");
}

// Simple with graphs where the running totals take the last free columns: no column is left for
// 'Day', so the note says so and only the RUN line and its table go.
TEST_F(StartDialogueTest, NoFreeColumnForTheDayNumbersSendsNoGraphs) {
  bench.OpenWorksheet(RainWorksheet({.years = 3, .columns = 6}));
  d.Open();
  d.SetText("txtData", "X1-X3");
  EXPECT_EQ(d.Text("txtInto"), "X4-X6");
  d.Tick("chkDay");
  d.Tick("ChkPlot");
  bench.prompts.Answer(ui::Reply::Ok, std::string(kNoDayColumnNote));
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("RUN X1-X3;RANge 0.85;SUM 2;INTo X4-X6\r\n\r\n"
                                                 "day X4-X6;fir  3;from  3;months  12;fix 0;code 0"));
}

TEST_F(StartDialogueTest, ABlankFromDayIsSentAsTheFirstAndKeptSo) {
  d.Open();
  d.SetValue("optType", 1, kStartAll);
  d.SetText("txtData", "X1");
  d.Tick("chkTotal");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("RUN X1;RANge 0.85;ALL 1;SUM  2  20;DAYs X31\r\n"));
  d.Open();
  EXPECT_EQ(d.Text("txtEarly"), "1");
  EXPECT_EQ(d.Text("optType", kStartAll), "1");
  EXPECT_EQ(dialogue.Caption(), kStartCriterionCaption);
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
