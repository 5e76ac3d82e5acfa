// Climatic > Display Daily against the stand-in server over a real transfer folder, on 30 years
// of daily rainfall (X1-X30) whose last column X100 holds data: tables and graphs of X1-X3 reach
// the server byte for byte, the server makes 'Day' once, and the month boundaries go into the
// highest free column, leaving the last one as it was.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/dialogues/climatic/catalogue.h"
#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "frontend/worksheet/file/worksheet.h"

namespace tolvar::dialogues::climatic {
namespace {

using ::testing::ElementsAre;
using dialogues::testing::DialogueDriver;
using testing::RainWorksheet;

std::unique_ptr<ui::Form> DayDisplay(DialogueServices& services) {
  for (const CatalogueEntry& entry : ClimaticDialogues())
    if (entry.menuItem == "mnuClimaticDay") {
      EXPECT_EQ(entry.form, "dlg_DayDisplay");
      return entry.make(services);
    }
  ADD_FAILURE() << "no dialogue for mnuClimaticDay";
  return nullptr;
}

// Opens the dialogue, sends the graphs of `data` (with the tables when `tables`) and waits for the
// server.
void SendGraphs(dialogues::testing::ServerWorld& w, DialogueDriver& d, const std::string& data, bool tables) {
  d.Open();
  d.SetText("txtData", data);
  d.SetValue("chkday", tables ? 1 : 0);
  d.Tick("chkplot");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();
}

TEST(DayDisplayEndToEnd, TablesAndGraphsOfThreeYearsMakeTheDayColumnOnceAndLeaveTheLastColumnAlone) {
  dialogues::testing::ServerWorld w;
  link::test::LinkHarness& h = w.harness;
  worksheet::Worksheet ws = RainWorksheet();
  ws.columns[99].type = worksheet::kVariate;
  ws.columns[99].values = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  w.OpenWorksheet(ws, "rain.wor");
  w.WaitForServer();
  const std::string before = testkit::ReadWholeFile(h.RecordFile());
  const worksheet::Worksheet opened = w.Saved();
  ASSERT_EQ(opened.columns[99].values.size(), 12u);

  const std::unique_ptr<ui::Form> dialogue = DayDisplay(w.services);
  ASSERT_NE(dialogue, nullptr);
  DialogueDriver d(*dialogue);
  SendGraphs(w, d, "X1-X3", true);
  const std::string kLines =
      "REM X99\r\nENTer X99;data  31  60  91  121  152  182  213  244  274  305  335  366 \r\n"
      "LINe X1  2 1 1\r\nPLOt X1 'Day' ;nol;vref x99\r\n"
      "LINe X2  2 1 1\r\nPLOt X2 'Day' ;nol;vref x99\r\n"
      "LINe X3  2 1 1\r\nPLOt X3 'Day' ;nol;vref x99\r\nREMove X99";
  const std::string first = "day X1-X3;cod 0\r\nENTer 'Day';data (1]366)\r\n" + kLines + "\r\n\r\n";
  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()), before + first);
  EXPECT_EQ(w.services.program.Exchange().plotXColumn, "day");

  worksheet::Worksheet saved = w.Saved();
  EXPECT_EQ(saved.columns[30].name, "Day");
  ASSERT_EQ(saved.columns[30].values.size(), 366u);
  EXPECT_EQ(saved.columns[30].values.front(), 1);
  EXPECT_EQ(saved.columns[30].values.back(), 366);
  EXPECT_TRUE(saved.columns[98].values.empty());  // the boundaries served the graphs only
  EXPECT_EQ(saved.columns[99].values, opened.columns[99].values);
  EXPECT_EQ(saved.columns[0].values, opened.columns[0].values);

  // Again, once the worksheet window has read the server's changes: 'Day' is there now, and X99
  // is free again for the boundaries.
  w.ShowServerChanges();
  d.Open();
  EXPECT_EQ(d.Text("txtData"), "X1-X3");
  d.PressOk();
  w.WaitForServer();
  const std::string kAgain =
      "day X1-X3;cod 0\r\n"
      + kLines + "\r\n\r\n";
  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()), before + first + kAgain);
  saved = w.Saved();
  EXPECT_EQ(saved.columns[31].name, "");  // no second 'Day'
  EXPECT_TRUE(saved.columns[31].values.empty());
  EXPECT_EQ(saved.columns[99].values, opened.columns[99].values);
}

// X31 and X100 are empty and bear the user's names 'foo' and 'bar'. The server makes 'Day' in X32,
// the lowest free column without a name, where the dialogue expects it; the month boundaries take
// X99, and both names stay (the boundaries used to take X100 and remove 'bar').
TEST(DayDisplayEndToEnd, TheDayColumnGoesWhereTheServerPutsItAndTheUsersNamesStay) {
  dialogues::testing::ServerWorld w;
  link::test::LinkHarness& h = w.harness;
  worksheet::Worksheet ws = RainWorksheet();
  ws.columns[30].name = "foo";
  ws.columns[99].name = "bar";
  w.OpenWorksheet(ws, "rain.wor");
  w.WaitForServer();
  const std::string before = testkit::ReadWholeFile(h.RecordFile());

  const std::unique_ptr<ui::Form> dialogue = DayDisplay(w.services);
  ASSERT_NE(dialogue, nullptr);
  DialogueDriver d(*dialogue);
  SendGraphs(w, d, "X1", false);
  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()),
            before +
                "\r\nENTer 'Day';data (1]366)\r\n"
                "REM X99\r\nENTer X99;data  31  60  91  121  152  182  213  244  274  305  335  366 \r\n"
                "LINe X1  2 1 1\r\nPLOt X1 'Day' ;nol;vref x99\r\nREMove X99\r\n\r\n");

  const worksheet::Worksheet saved = w.Saved();
  EXPECT_EQ(saved.columns[31].name, "Day");
  ASSERT_EQ(saved.columns[31].values.size(), 366u);
  EXPECT_EQ(saved.columns[31].values.front(), 1);
  EXPECT_EQ(saved.columns[31].values.back(), 366);
  EXPECT_EQ(saved.columns[30].name, "foo");
  EXPECT_EQ(saved.columns[99].name, "bar");
  EXPECT_TRUE(saved.columns[98].values.empty());
}

}  // namespace
}  // namespace tolvar::dialogues::climatic
