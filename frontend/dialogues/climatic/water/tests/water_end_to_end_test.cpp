// Climatic > Events > Water Balance against the stand-in server over a real transfer folder, on
// 30 years of daily rainfall in X1-X30: the daily balance of ten years with its table and
// graphs, and the first days of two periods with their graph against the year, reach the
// server byte for byte; a user's empty named column that the month boundaries take keeps its name.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"
#include "frontend/dialogues/climatic/water/dlg_water.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::climatic {
namespace {

using dialogues::testing::DialogueDriver;
using testing::RainWorksheet;

constexpr char kMonthEnds[] = " 31  60  91  121  152  182  213  244  274  305  335  366 ";

class WaterEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    w.OpenWorksheet(RainWorksheet(), "rain.wor");
    w.WaitForServer();
    before = testkit::ReadWholeFile(w.harness.RecordFile());
  }
  // What the server received since the worksheet was opened.
  std::string Received() const { return testkit::ReadWholeFile(w.harness.RecordFile()).substr(before.size()); }

  dialogues::testing::ServerWorld w;
  std::string before;
  dlg_Water dialogue{w.services};
  DialogueDriver d{dialogue};
};

TEST_F(WaterEndToEnd, SimpleBalanceWithItsTableAndGraphs) {
  d.Open();
  d.SetText("txtData", "X1-X10");
  EXPECT_EQ(d.Text("txtInto"), "X31-X40");
  d.Tick("ChkPlot");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();

  std::string expected =
      "WATer X1-X10;EVAp 5;INTo X31-X40\r\n\r\nday X31-X40;max;min;fix 0;code 0  60\r\nENTer 'Day';data (1]366)\r\n"
      "ENTer X100;data " + std::string(kMonthEnds) + "\r\n";
  for (int i = 1; i <= 10; ++i) {
    const std::string column = "X" + std::to_string(30 + i);
    expected += "LINe " + column + " 1 1 " + conv::Str(i) + "\r\nPLOt " + column +
                " 'Day' ;YAXis 0 60;href 15 30 45 60 75 90;vref x100;NOL;XAX 0 367\r\n";
  }
  expected += "REMove X100\r\n\r\n";
  EXPECT_EQ(Received(), expected);
}

TEST_F(WaterEndToEnd, FirstDaysWithTheirGraphAgainstTheYear) {
  d.Open();
  d.SetText("txtData", "X1-X10");
  d.SetValue("optType", 1, 0);
  d.SetText("txtEarly", "92 122");
  EXPECT_EQ(d.Text("txtInto"), "X31, X32");
  d.SetValue("optGreater", 1, 1);
  d.Tick("ChkGraph");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();
  EXPECT_EQ(Received(),
            "WATer X1-X10;EVAp 5;DAYs X31, X32;FIRst 92 122;GREater 60\r\nENTer 'Year';data (1]10)\r\n"
            "LINe X31 1 1  64\r\nLINe X32 1 1  65\r\n"
            "PLOt X31, X32 'Year' ;href 30.6 61.2 91.8 122.4 153 183.6 214.2 244.8 275.4 306 336.6\r\n"
            "REMove 'Year\r\n\r\n");
}

// X12 is empty and named 'foo' by the user, X13 free, every other column holds rain. The server makes
// 'Day' in X13, the month boundaries take X12, the only column left, and once the commands have run
// X12 is empty and still named 'foo' (REMove X12 used to wipe the name).
TEST(WaterEndToEndOverAUsersName, TheMonthBoundariesGiveTheNameBack) {
  dialogues::testing::ServerWorld w;
  w.OpenWorksheet(testing::NamedGapWorksheet(), "gap.wor");
  w.WaitForServer();
  const std::string before = testkit::ReadWholeFile(w.harness.RecordFile());
  dlg_Water dialogue{w.services};
  DialogueDriver d{dialogue};
  d.Open();
  d.SetText("txtData", "X1");
  d.SetText("txtInto", "X11");
  d.SetValue("chkDay", 0);
  d.Tick("ChkPlot");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();

  EXPECT_EQ(testkit::ReadWholeFile(w.harness.RecordFile()).substr(before.size()),
            "WATer X1;EVAp 5;INTo X11\r\n\r\nENTer 'Day';data (1]366)\r\nENTer X12;data " + std::string(kMonthEnds) +
                "\r\nLINe X11 1 1  1\r\nPLOt X11 'Day' ;YAXis 0 60;href 15 30 45 60 75 90;vref x12;NOL;XAX 0 367\r\n"
                "REMove X12\r\nNAMe X12 'foo'\r\n\r\n");
  const worksheet::Worksheet saved = w.Saved();
  EXPECT_EQ(saved.columns[11].name, "foo");
  EXPECT_TRUE(saved.columns[11].values.empty());
  EXPECT_EQ(saved.columns[12].name, "Day");
  EXPECT_EQ(saved.columns[12].values.size(), 366u);
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
