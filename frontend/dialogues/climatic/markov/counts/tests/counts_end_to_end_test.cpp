// Climatic > Markov Modelling > Counts/Totals against the stand-in server over a real transfer
// folder, on 30 years of daily rainfall in X1-X30: order one with the amounts of the first rain
// day and their sums of logs reaches the server byte for byte; the server's answer fills the
// counts and amount columns (a fixture rule writes results of the data's length into the
// columns the command names), and the next opening proposes columns after them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"
#include "frontend/dialogues/climatic/markov/counts/counts_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/server_world.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

using climatic::testing::RainWorksheet;
using dialogues::testing::DialogueDriver;
using ::testing::ElementsAre;

constexpr char kFillResults[] =
    "when MARkov*\n"
    "  fill-after COUnts TOT LOG SQU INTo\n"
    "end\n";

class MarkovCountsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    w.OpenWorksheet(RainWorksheet({.years = 30, .columns = 100}), "rain.wor");
    w.WaitForServer();
    before = testkit::ReadWholeFile(w.harness.RecordFile());
  }
  // What the server received since the worksheet was opened.
  std::string Received() const { return testkit::ReadWholeFile(w.harness.RecordFile()).substr(before.size()); }

  dialogues::testing::ServerWorld w{{.fixtures = kFillResults, .record = true}};
  std::string before;
  Dialogue dialogue{kCountsForm, w.services};
  DialogueDriver d{dialogue};
};

TEST_F(MarkovCountsEndToEnd, FirstOrderCountsWithAmountsAndLogsFillTheirColumns) {
  d.Open();
  d.SetText("txtData", "X1-X30");
  d.SetValue("optType", 1, 1);
  d.SetValue("optAmount", 1, 2);
  d.SetValue("optTotal", 1, 1);
  EXPECT_EQ(d.Text("txtInto"), "X31-X34");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();
  EXPECT_EQ(Received(), "MARkov X1-X30;ORDer 1;COUnts X31-X34;THR 0.85;TOT X35 X36;LOG X37 X38\r\n\r\n");
  EXPECT_EQ(w.program.Exchange().carriedOverColumns, "X31-X34X35X36X37X38");

  const worksheet::Worksheet saved = w.Saved();
  for (std::size_t i = 30; i < 38; ++i) EXPECT_EQ(saved.columns[i].values.size(), 366u) << "X" << i + 1;
  EXPECT_TRUE(saved.columns[38].values.empty());

  // The filled columns are in use: the next proposals come after them.
  w.ShowServerChanges();
  d.Open();
  EXPECT_EQ(w.program.Exchange().carriedOverColumns, "");
  EXPECT_EQ(d.Text("txtInto"), "X39-X42");
  EXPECT_EQ(d.Text("cboAmount", 0), "X43");
  EXPECT_EQ(d.Text("cboAmount", 3), "X46");
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::climatic::markov
