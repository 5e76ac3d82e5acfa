// The daily-data dialogues against the stand-in server over a real transfer folder: "Other"
// writes the result into a new worksheet file that the server creates like the current one and
// then opens, the recorder holding the command text byte for byte; a folder whose name holds
// ";" reaches the server through the program's path rule, never split into commands.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/dialogues/manage/join_dates/join_dates_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/manage/shift/shift_form.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/worksheet/file/worksheet_file.h"

namespace tolvar::dialogues::manage {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using dialogues::testing::DialogueDriver;

worksheet::Worksheet YearColumns() {
  return dialogues::testing::WorksheetWithColumns({{"", 366}, {"", 366}, {"", 366}, {"", 0}, {"", 0}, {"", 0}, {"", 0}});
}

TEST(DailyDataEndToEnd, ShiftIntoANewWorksheetThatThenOpens) {
  dialogues::testing::ServerWorld w;
  link::test::LinkHarness& h = w.harness;
  w.OpenWorksheet(YearColumns(), "Rain.wor");

  Dialogue dialogue{kShiftForm, w.services};
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtData", "X1-X3");
  d.Tick("optWs", 1);
  EXPECT_EQ(d.Text("txtInto"), "X1-X4");
  d.SetText("txtWorksheetName", "Shifted.wor");
  d.SaveScreenshot("dlg_Shift_other");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();

  const std::string sent =
      "CLO;KEEP\r\nCREate @Shifted.wor;LIKe @Rain.wor;TITle \"Rain starting from July\"\r\nOPEn @Rain.wor:ded on\r\n"
      "SHIft X1-X3;INTo X1-X4;MONth 7;FIRst;LASt;FILe @Shifted.wor\r\nOPEn @Shifted.wor:DED on";
  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()), "OPEn @Rain.wor\r\n\r\n" + sent + "\r\n\r\n");
  ASSERT_TRUE(std::filesystem::exists(h.Working("Shifted.wor")));
  EXPECT_THAT(h.link->CurrentWorksheetPath(), EndsWith("/Shifted.wor"));
  const worksheet::Worksheet created = worksheet::LoadWorksheetFile(h.Working("Shifted.wor")).worksheet;
  EXPECT_EQ(created.title, "Rain starting from July");
  EXPECT_EQ(created.columns.size(), YearColumns().columns.size());  // like the current one
  // The current worksheet was kept.
  EXPECT_EQ(worksheet::LoadWorksheetFile(h.Working("Rain.wor")).worksheet.columns[0].values.size(), 366u);
}

TEST(DailyDataEndToEnd, AFolderHoldingASemicolonGoesThroughThePathRule) {
  dialogues::testing::ServerWorld w;
  link::test::LinkHarness& h = w.harness;
  w.OpenWorksheet(YearColumns(), "Rain.wor");
  std::filesystem::create_directories(h.Working("in;side"));

  Dialogue dialogue{kJoinDatesForm, w.services};
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtData", "X1-X3");
  d.Tick("optWs", 1);
  d.SetText("txtWsName", h.Working("in;side/joined.wor"));
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();

  const std::string recorded = testkit::ReadWholeFile(h.RecordFile());
  EXPECT_THAT(recorded, Not(HasSubstr("in;side")));
  EXPECT_THAT(recorded, HasSubstr(";COL 5 1098\r\n\r\n"));
  // The server created the file where the user named it, and opened it.
  ASSERT_TRUE(std::filesystem::exists(h.Working("in;side/joined.wor")));
  EXPECT_EQ(h.paths->LongPathName(h.link->CurrentWorksheetPath()), h.Working("in;side/joined.wor"));
  const worksheet::Worksheet created = worksheet::LoadWorksheetFile(h.Working("in;side/joined.wor")).worksheet;
  EXPECT_EQ(created.columns.size(), 5u);
}

}  // namespace
}  // namespace tolvar::dialogues::manage
