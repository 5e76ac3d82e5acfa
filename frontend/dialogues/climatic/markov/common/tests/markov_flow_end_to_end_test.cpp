// The first two steps of a Markov chain model as a user works them, over one stand-in server and
// one worksheet of 30 years of daily rain: the counts of first order with the amounts of the
// first rain day and their sums of logs, then the preparation, which offers the columns the
// counts filled, summarises them by pentads and keeps April to September. The server's recorder
// holds both texts byte for byte; the day numbers and the pentads go into free columns, and a
// last column that holds data keeps its values.

#include <gtest/gtest.h>

#include <string>

#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"
#include "frontend/dialogues/climatic/markov/counts/counts_form.h"
#include "frontend/dialogues/climatic/markov/prepare/prepare_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/server_world.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

using climatic::testing::RainWorksheet;
using dialogues::testing::DialogueDriver;

// The server's counts fill the columns they name; its preparation macro is not part of the
// stand-in and answers with a line.
constexpr char kServerAnswers[] =
    "when MARkov*\n"
    "  fill-after COUnts TOT LOG SQU INTo\n"
    "end\n"
    "when @marwset*\n"
    "  output The data are prepared\n"
    "end\n";

worksheet::Worksheet RainWithLastColumn() {
  worksheet::Worksheet ws = RainWorksheet({.years = 30, .columns = 100});
  ws.columns[99].type = worksheet::kVariate;
  ws.columns[99].values = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return ws;
}

TEST(MarkovFlowEndToEnd, CountsThenPreparationOfTheColumnsTheyFilled) {
  dialogues::testing::ServerWorld w{{.fixtures = kServerAnswers, .record = true}};
  w.OpenWorksheet(RainWithLastColumn(), "rain.wor");
  w.WaitForServer();
  const std::string opened = testkit::ReadWholeFile(w.harness.RecordFile());

  Dialogue counts{kCountsForm, w.services};
  DialogueDriver c{counts};
  c.Open();
  c.SetText("txtData", "X1-X30");
  c.SetValue("optType", 1, 1);
  c.SetValue("optAmount", 1, 2);
  c.SetValue("optTotal", 1, 1);
  c.PressOk();
  ASSERT_FALSE(c.IsOpen());
  w.WaitForServer();
  w.ShowServerChanges();
  const std::string afterCounts = testkit::ReadWholeFile(w.harness.RecordFile());
  EXPECT_EQ(afterCounts.substr(opened.size()),
            "MARkov X1-X30;ORDer 1;COUnts X31-X34;THR 0.85;TOT X35 X36;LOG X37 X38\r\n\r\n");

  Dialogue prepare{kMarPrepForm, w.services};
  DialogueDriver p{prepare};
  p.Open();
  EXPECT_EQ(p.Text("txtData"), "X31-X38");
  EXPECT_EQ(p.Text("cboInto"), "X39");
  p.SetText("txtSummary", "5");
  p.SetValue("optMonth", 1, 0);
  p.Choose("cboMonths", "April");
  p.SetText("txtnmonths", "6");
  p.PressOk();
  ASSERT_FALSE(p.IsOpen());
  w.WaitForServer();
  EXPECT_EQ(testkit::ReadWholeFile(w.harness.RecordFile()).substr(afterCounts.size()),
            "REStore:WARn off\r\nENTer X39;DATa (1]366)\r\nNAMe X39 'Date'\r\n"
            "ent x99;data 5(1]11) 6(12) 5(13]73)\r\nFACtor x99 73\r\n"
            "STAts X31-X38;by x99;sum X31-X38\r\nSTAts X39;by x99;mea X39\r\n"
            "SELect X31-X38 X39;into X31-X38X39;if X39>= 92 and X39<= 274\r\n"
            "'Date = 'Date -  91\r\n@marwset\r\n\r\n");
  EXPECT_EQ(w.program.Exchange().carriedOverColumns, "");

  const worksheet::Worksheet saved = w.Saved();
  EXPECT_EQ(saved.columns[99].values, RainWithLastColumn().columns[99].values);
  EXPECT_EQ(saved.columns[38].name, "Date");
  EXPECT_EQ(saved.columns[38].values.size(), 366u);
  EXPECT_EQ(saved.columns[98].type, worksheet::kFactor);
  EXPECT_EQ(saved.columns[98].values.size(), 366u);
}

}  // namespace
}  // namespace tolvar::dialogues::climatic::markov
