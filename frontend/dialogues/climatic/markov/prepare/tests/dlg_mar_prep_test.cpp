// The Markov preparation dialogue driven by the names of its controls: what it offers at
// opening (the data list, the start month, the day-number column, the columns the counts left),
// the choice of "Plots only" that the worksheet's Date column decides, what each option shows,
// the data list's picks, and the text sent with what OK leaves behind.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/climatic/markov/prepare/prepare_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/climatic/markov/prepare/tests/counted_worksheet.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/forms/testing/layout_check.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using testing::CountedWorksheet;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::kCountedColumns;
using ui::test::LayoutFindings;

constexpr char kMonthControls[] = "lblStartMonth|cboStartMonth|lblMonth|cboMonths|lblNmonth|txtnmonths";

// The counted worksheet with a locked column of 366 days in X40, a column of 73 values in X41
// and, when asked, a column named Date of that many rows in X42.
worksheet::Worksheet PreparedWorksheet(std::int32_t dateRows = 0) {
  worksheet::Worksheet ws = CountedWorksheet();
  ws.columns[39].type = worksheet::kVariate;
  ws.columns[39].values.assign(366, 1.0);
  ws.columns[39].lock = 1;
  ws.columns[40].type = worksheet::kVariate;
  ws.columns[40].values.assign(73, 2.0);
  if (dateRows > 0) {
    worksheet::Column& date = ws.columns[41];
    date.type = worksheet::kVariate;
    date.name = "Date";
    for (std::int32_t row = 1; row <= dateRows; ++row) date.values.push_back(row);
  }
  return ws;
}

class MarPrepDialogueTest : public ::testing::Test {
 protected:
  void Open(std::int32_t dateRows = 0) {
    bench.OpenWorksheet(PreparedWorksheet(dateRows), "rain.wor");
    d.Open();
  }
  std::vector<std::string> Names(std::string_view names) const {
    std::vector<std::string> all;
    ui::ForEachName(names, [&](std::string_view name) { all.emplace_back(name); });
    return all;
  }

  DialogueBench bench;
  Dialogue dialogue{kMarPrepForm, bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(MarPrepDialogueTest, OpensWithTheColumnsTheCountsLeftAndTheStartMonth) {
  bench.program.exchange.carriedOverColumns = kCountedColumns;
  bench.program.startMonth = 4;
  Open();
  EXPECT_EQ(dialogue.Caption(), "Prepare data for Markov chain fitting");
  EXPECT_EQ(d.Text("txtData"), "X31-X35, X37, X36, X38");
  EXPECT_EQ(d.Text("cboInto"), "X39");
  EXPECT_EQ(d.Text("cboStartMonth"), "April");
  EXPECT_EQ(d.Text("cboMonths"), "April");
  // Columns of 366 days with values that are not locked: not X40 (locked) nor X41 (73 values).
  const std::vector<std::string> data = d.Items("lstData");
  ASSERT_EQ(data.size(), 38u);
  EXPECT_EQ(data.front(), "X1");
  EXPECT_EQ(data.back(), "X38");
  EXPECT_EQ(d.Items("cboInto").front(), "X39");
  // No column named Date: nothing to plot yet.
  EXPECT_TRUE(d.Usable("optPlot", 0));
  EXPECT_FALSE(d.Usable("optPlot", 1));
  EXPECT_THAT(d.Showing({"fraSummary", "fraType", "txtSummary", "UpDown8(0)", "lblDay"}),
              ElementsAre("fraSummary", "fraType", "txtSummary", "UpDown8(0)", "lblDay"));
  EXPECT_THAT(d.Showing(Names(kMonthControls)), IsEmpty());
  EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());

  d.SetValue("optMonth", 1, 0);
  d.Choose("cboMonths", "October");
  d.SetText("txtnmonths", "6");
  EXPECT_THAT(d.Showing(Names(kMonthControls)),
              ElementsAre("lblStartMonth", "cboStartMonth", "lblMonth", "cboMonths", "lblNmonth", "txtnmonths"));
  EXPECT_TRUE(d.Usable("UpDown8", 2));
  EXPECT_THAT(LayoutFindings(dialogue), IsEmpty());
  d.SaveScreenshot("dlg_MarPrep");

  d.SetValue("optSummary", 1, 0);
  EXPECT_THAT(d.Showing({"lblTo", "txtSummary", "UpDown8(0)", "lblDay"}), IsEmpty());
}

TEST_F(MarPrepDialogueTest, OkSendsTheTextAndTheCarriedColumnsAreOfferedOnce) {
  bench.program.exchange.carriedOverColumns = kCountedColumns;
  Open();
  d.SetText("txtData", "X31-X34");
  d.SetValue("optMonth", 1, 0);
  d.Choose("cboMonths", "April");
  d.SetText("txtnmonths", "6");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("REStore:WARn off\r\nENTer X39;DATa (1]366)\r\nNAMe X39 'Date'\r\n"
                                                 "ent x100;data 5(1]11) 6(12) 5(13]73)\r\nFACtor x100 73\r\n"
                                                 "STAts X31-X34;by x100;sum X31-X34\r\nSTAts X39;by x100;mea X39\r\n"
                                                 "SELect X31-X34 X39;into X31-X34X39;if X39>= 92 and X39<= 274\r\n"
                                                 "'Date = 'Date -  91\r\n@marwset\r\n"));
  EXPECT_EQ(bench.program.exchange.carriedOverColumns, "");
  EXPECT_THAT(bench.worksheetWindow.calls, ::testing::Contains("ResetOrigin 3 1 31"));

  // The next opening offers what OK kept, not the columns of the counts.
  d.Open();
  EXPECT_EQ(d.Text("txtData"), "X31-X34");
  EXPECT_EQ(d.Text("optMonth", 0), "1");
  EXPECT_EQ(d.Text("txtnmonths"), "6");
}

// The length of the totals and the number of months are read as numbers: letters are refused
// naming the box, never taken as 5-day periods or the whole year; a decimal comma reads as a point.
TEST_F(MarPrepDialogueTest, NumberBoxesRefuseWhatIsNoNumber) {
  Open();
  d.SetText("txtData", "X31-X34");
  d.SetValue("optMonth", 1, 0);
  d.Choose("cboMonths", "April");
  const struct {
    const char* box;
    const char* typed;
    const char* message;
  } kCases[] = {
      {"txtSummary", "abc", "The number of days to total must be a number"},
      {"txtSummary", "2x", "The number of days to total must be a number"},
      {"txtnmonths", "abc", "The number of months must be a number"},
      {"txtnmonths", "6x", "The number of months must be a number"},
  };
  for (const auto& c : kCases) {
    d.SetText("txtSummary", "5");
    d.SetText("txtnmonths", "6");
    dialogues::testing::ExpectOkRefuses(bench, d, c.box, c.typed, c.message);
  }
  d.SetText("txtSummary", "5");
  d.SetText("txtnmonths", "6,0");
  d.PressOk();
  ASSERT_EQ(bench.commands.Sent().size(), 1u);
  EXPECT_THAT(bench.commands.Sent()[0], ::testing::HasSubstr(";if X39>= 92 and X39<= 274\r\n"));
}

TEST_F(MarPrepDialogueTest, CancelLeavesTheCarriedColumnsForTheNextOpening) {
  bench.program.exchange.carriedOverColumns = kCountedColumns;
  Open();
  d.PressCancel();
  EXPECT_EQ(bench.program.exchange.carriedOverColumns, kCountedColumns);
  d.Open();
  EXPECT_EQ(d.Text("txtData"), "X31-X35, X37, X36, X38");
}

TEST_F(MarPrepDialogueTest, TheDateColumnDecidesWhetherOnlyPlotsCanBeAskedFor) {
  // A Date column of a whole year: either may be chosen.
  Open(366);
  EXPECT_TRUE(d.Usable("optPlot", 0));
  EXPECT_TRUE(d.Usable("optPlot", 1));
  d.SetValue("optPlot", 1, 1);
  EXPECT_THAT(d.Showing({"fraSummary", "fraType"}), IsEmpty());
  EXPECT_FALSE(d.Usable("txtData"));
  EXPECT_FALSE(d.Usable("cboInto"));
  d.SetValue("optPlot", 1, 0);
  EXPECT_TRUE(d.Usable("txtData"));
  d.PressCancel();

  // A Date column already summarised: plots only.
  bench.OpenWorksheet(PreparedWorksheet(73), "summarised.wor");
  d.Open();
  EXPECT_FALSE(d.Usable("optPlot", 0));
  EXPECT_EQ(d.Text("optPlot", 1), "1");
  EXPECT_THAT(d.Showing({"fraSummary", "fraType"}), IsEmpty());
  d.SaveScreenshot("dlg_MarPrep_plots_only");
  d.PressOk();
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("REStore:WARn off\r\n@marwset\r\n"));
}

TEST_F(MarPrepDialogueTest, TheButtonAndADoubleClickPickDataButLeavingTheListDoesNot) {
  Open();
  d.Select("lstData", {"X31", "X32", "X33"});
  d.Control("lstData").SetFocus();
  d.Control("txtData").SetFocus();
  EXPECT_EQ(d.Text("txtData"), "");
  d.Click("cmdData");
  EXPECT_EQ(d.Text("txtData"), "X31-X33");
  d.Control("lstData").SetFocus();
  d.Control("cboInto").SetFocus();
  EXPECT_EQ(d.Text("txtData"), "X31-X33");
  d.Select("lstData", {"X35"});
  d.DoubleClick("lstData");
  EXPECT_EQ(d.Text("txtData"), "X31-X33, X35");
}

TEST_F(MarPrepDialogueTest, TooFewFreeColumnsSaysSoAndSendsNothing) {
  worksheet::Worksheet full = CountedWorksheet();
  for (std::size_t c = 38; c < full.columns.size(); ++c) {
    full.columns[c].type = worksheet::kVariate;
    full.columns[c].values.assign(366, 0.0);
  }
  bench.OpenWorksheet(full, "full.wor");
  bench.program.exchange.carriedOverColumns = kCountedColumns;
  d.Open();
  EXPECT_EQ(d.Text("cboInto"), "");
  d.SetText("cboInto", "X39");
  bench.prompts.Answer(ui::Reply::Ok, "Not enough free columns in the worksheet");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  EXPECT_EQ(bench.program.exchange.carriedOverColumns, kCountedColumns);
}

}  // namespace
}  // namespace tolvar::dialogues::climatic::markov
