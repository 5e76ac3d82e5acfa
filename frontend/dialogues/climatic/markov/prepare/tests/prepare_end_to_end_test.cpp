// Climatic > Markov Modelling > Prepare against the stand-in server over a real transfer folder,
// on 30 years of daily rain with the first-order counts and the rain totals with their sums of
// logs in X31-X38, as the counts dialogue leaves them, and a last column that holds data: the
// text reaches the server byte for byte, the day numbers and the pentad factor land in free
// columns, and the last column keeps its values.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/climatic/markov/prepare/prepare_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/climatic/markov/prepare/tests/counted_worksheet.h"
#include "frontend/dialogues/support/testing/server_world.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

using dialogues::testing::DialogueDriver;
using testing::CountedWorksheet;
using testing::kCountedColumns;

// The server's macro library is not part of the stand-in: its preparation macro answers with a
// line of output.
constexpr char kMacroAnswer[] = "when @marwset*\n  output The data are prepared\nend\n";

// The counted worksheet with twelve monthly values in its last column, X100.
worksheet::Worksheet CountedWithLastColumn() {
  worksheet::Worksheet ws = CountedWorksheet();
  ws.columns[99].type = worksheet::kVariate;
  ws.columns[99].values = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return ws;
}

class PrepareEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    w.OpenWorksheet(CountedWithLastColumn(), "rain.wor");
    w.WaitForServer();
    before = testkit::ReadWholeFile(w.harness.RecordFile());
    opened = w.Saved();
  }
  std::string Received() const { return testkit::ReadWholeFile(w.harness.RecordFile()).substr(before.size()); }

  dialogues::testing::ServerWorld w{{.fixtures = kMacroAnswer, .record = true}};
  std::string before;
  worksheet::Worksheet opened;  // as the server holds it (single precision)
  Dialogue dialogue{kMarPrepForm, w.services};
  DialogueDriver d{dialogue};
};

TEST_F(PrepareEndToEnd, PentadsOfAprilToSeptemberAfterTheCounts) {
  w.program.exchange.carriedOverColumns = kCountedColumns;
  d.Open();
  EXPECT_EQ(d.Text("txtData"), "X31-X35, X37, X36, X38");
  EXPECT_EQ(d.Text("cboInto"), "X39");
  EXPECT_EQ(d.Text("txtSummary"), "5");
  d.SetValue("optMonth", 1, 0);
  d.Choose("cboMonths", "April");
  d.SetText("txtnmonths", "6");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();

  const std::string data = "X31-X35, X37, X36, X38";
  EXPECT_EQ(Received(),
            "REStore:WARn off\r\nENTer X39;DATa (1]366)\r\nNAMe X39 'Date'\r\n"
            "ent x99;data 5(1]11) 6(12) 5(13]73)\r\nFACtor x99 73\r\n"
            "STAts " +
                data + ";by x99;sum " + data +
                "\r\nSTAts X39;by x99;mea X39\r\n"
                "SELect " +
                data + " X39;into " + data +
                "X39;if X39>= 92 and X39<= 274\r\n"
                "'Date = 'Date -  91\r\n@marwset\r\n\r\n");
  EXPECT_EQ(w.program.exchange.carriedOverColumns, "");

  const worksheet::Worksheet saved = w.Saved();
  const worksheet::Worksheet& sent = opened;
  // The last column and the counts are as they were.
  EXPECT_EQ(saved.columns[99].values, sent.columns[99].values);
  for (std::size_t c = 30; c < 38; ++c) EXPECT_EQ(saved.columns[c].values, sent.columns[c].values) << "X" << c + 1;
  // The day numbers in X39, named Date.
  EXPECT_EQ(saved.columns[38].name, "Date");
  ASSERT_EQ(saved.columns[38].values.size(), 366u);
  EXPECT_EQ(saved.columns[38].values.front(), 1);
  EXPECT_EQ(saved.columns[38].values.back(), 366);
  // The pentads in X99, a factor of 73 levels: five days each, the twelfth six.
  const worksheet::Column& pentads = saved.columns[98];
  EXPECT_EQ(pentads.type, worksheet::kFactor);
  ASSERT_EQ(pentads.values.size(), 366u);
  std::vector<double> lengths(73, 0);
  for (double pentad : pentads.values) lengths.at(static_cast<std::size_t>(pentad) - 1) += 1;
  for (std::size_t p = 0; p < 73; ++p) EXPECT_EQ(lengths[p], p == 11 ? 6 : 5) << "pentad " << p + 1;
}

}  // namespace
}  // namespace tolvar::dialogues::climatic::markov
