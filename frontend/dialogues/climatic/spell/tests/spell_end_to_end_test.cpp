// Climatic > Events > Spells against the stand-in server over a real transfer folder, on 30
// years of daily rainfall in X1-X30 with data in the last column X100: the spell lengths of each
// day with their table and graphs, and the longest spells of two periods with their graphs
// against the year, reach the server byte for byte, and the last column keeps its data.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"
#include "frontend/dialogues/climatic/spell/spell_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::climatic {
namespace {

using dialogues::testing::DialogueDriver;
using testing::RainWorksheet;

constexpr char kMonthEnds[] = " 31  60  91  121  152  182  213  244  274  305  335  366 ";

// Thirty years of rain in X1-X30, and the first year's values again in X100.
worksheet::Worksheet ThirtyYears() {
  worksheet::Worksheet ws = RainWorksheet({.years = 30, .columns = 100});
  ws.columns[99] = ws.columns[0];
  return ws;
}

class SpellEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    w.OpenWorksheet(sheet, "rain.wor");
    w.WaitForServer();
    before = testkit::ReadWholeFile(w.harness.RecordFile());
    lastColumn = w.Saved().columns[99].values;
  }
  // What the server received since the worksheet was opened.
  std::string Received() const { return testkit::ReadWholeFile(w.harness.RecordFile()).substr(before.size()); }
  void ExpectLastColumnUntouched() {
    w.WaitForServer();
    EXPECT_EQ(w.Saved().columns[99].values, lastColumn);
  }

  worksheet::Worksheet sheet = ThirtyYears();
  dialogues::testing::ServerWorld w;
  std::string before;
  std::vector<double> lastColumn;  // X100 as the server holds it
  Dialogue dialogue{kSpellForm, w.services};
  DialogueDriver d{dialogue};
};

TEST_F(SpellEndToEnd, SimpleSpellLengthsWithTheirTableAndGraphs) {
  d.Open();
  d.SetText("txtData", "X1-X30");
  EXPECT_EQ(d.Text("txtInto"), "X31-X60");
  d.Tick("ChkPlot");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();

  // The month boundaries go into X99, the highest free column: X100 holds data.
  std::string expected =
      "SPEll X1-X30;RANge 0  0.85;INTo X31-X60\r\n\r\nday X31-X60;max;fix 0;code 0\r\nENTer 'Day';data (1]366)\r\n"
      "ENTer X99;data " + std::string(kMonthEnds) + "\r\n";
  for (int i = 1; i <= 30; ++i) {
    const std::string column = "X" + std::to_string(30 + i);
    expected += "LINe " + column + " 1 1 " + conv::Str(i) + "\r\nPLOt " + column +
                " 'Day' ;YAXis 0 20;href 5 7 10 15 20;vref x99;NOL;XAX 0 367\r\n";
  }
  expected += "REMove X99\r\n\r\n";
  EXPECT_EQ(Received(), expected);
  ExpectLastColumnUntouched();
}

TEST_F(SpellEndToEnd, LongestConditionalSpellsOfTwoPeriodsWithGraphsAgainstTheYear) {
  d.Open();
  d.SetText("txtData", "X1-X30");
  d.SetValue("optType", 1, 1);
  d.SetText("txtFrom", "92 122");
  EXPECT_EQ(d.Text("txtInto"), "X31, X32");
  d.Tick("ChkGraph");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();
  EXPECT_EQ(Received(),
            "SPEll X1-X30;RANge 0  0.85;CONd ;FROm 92 122;DAYs 30;MAX X31, X32\r\nENTer 'Year';data (1]30)\r\n"
            "LINe X31 1 1  64\r\nLINe X32 1 1  65\r\nPLOt X31, X32 'Year' ;href 5 10 15 20 25 30 35 40;yax 0 30\r\n"
            "REMove 'Year\r\n\r\n");
  ExpectLastColumnUntouched();
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
