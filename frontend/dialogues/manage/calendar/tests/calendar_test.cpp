// The calendar picker: day numbers of dates and dates of day numbers in years starting in any
// month, and the form driven by name: OK gives the day number, Cancel and closing give none,
// text that is no number changes nothing, and the last OK's values come back.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/manage/calendar/calendar_days.h"
#include "frontend/dialogues/manage/calendar/dlg_calendar.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/controls_range.h"

namespace tolvar::dialogues::manage {
namespace {

using testing::DialogueBench;
using testing::DialogueDriver;

TEST(CalendarDays, DayNumbersBothWays) {
  struct Case {
    int start, month, day, number;
  };
  const Case cases[] = {
      {1, 1, 1, 1},    {1, 2, 29, 60},  {1, 3, 1, 61},   {1, 12, 31, 366}, {7, 7, 1, 1},
      {7, 1, 1, 185},  {7, 6, 30, 366}, {12, 11, 30, 366}, {10, 3, 15, 167}, {10, 10, 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DayNumberOfDate(c.start, c.month, c.day), c.number) << c.start << " " << c.month << " " << c.day;
    EXPECT_EQ(DateOfDayNumber(c.start, c.number), (MonthDay{c.month, c.day})) << c.start << " " << c.number;
  }
  // 31 April is taken as 1 May.
  EXPECT_EQ(DayNumberOfDate(1, 4, 31), DayNumberOfDate(1, 5, 1));
  // Every day number of every start month comes back to itself.
  for (int start = 1; start <= 12; ++start)
    for (int number = 1; number <= 366; ++number) {
      const MonthDay date = DateOfDayNumber(start, number);
      ASSERT_GE(date.day, 1);
      ASSERT_LE(date.day, DaysInMonth(date.month));
      ASSERT_EQ(DayNumberOfDate(start, date.month, date.day), number) << start << " " << number;
    }
}

class CalendarDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override { bench.OpenWorksheet(testing::WorksheetWithColumns({{"", 366}}), "Rain.wor"); }
  DialogueBench bench;
};

TEST_F(CalendarDialogueTest, PicksADayNumberAndCancelGivesNone) {
  bench.program.startMonth = 10;
  dlg_Calendar dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(d.Text("cboMonth1"), "October");
  EXPECT_EQ(d.Text("cboMonth"), "October");
  EXPECT_EQ(d.Text("txtDayNumber"), "1");
  d.Choose("cboMonth", "March");
  d.SetText("txtDayOfMonth", "15");
  EXPECT_EQ(d.Text("txtDayNumber"), "167");
  // Text that is no number leaves the day number as it stands.
  d.SetText("txtDayOfMonth", "x");
  EXPECT_EQ(d.Text("txtDayNumber"), "167");
  d.SetText("txtDayOfMonth", "");
  EXPECT_EQ(d.Text("txtDayNumber"), "167");
  d.SetText("txtDayOfMonth", "15");
  d.SaveScreenshot("dlg_Calendar");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_EQ(dialogue.gstrDayNumber, "167");
  EXPECT_TRUE(bench.commands.Sent().empty());

  // The same worksheet: the last OK's values come back; Cancel answers "".
  d.Open();
  EXPECT_EQ(d.Text("cboMonth"), "March");
  EXPECT_EQ(d.Text("txtDayOfMonth"), "15");
  EXPECT_EQ(d.Text("txtDayNumber"), "167");
  d.PressCancel();
  EXPECT_EQ(dialogue.gstrDayNumber, "");

  // Closing the window any other way is a Cancel too: no day number of an earlier use.
  d.Open();
  d.PressOk();
  EXPECT_EQ(dialogue.gstrDayNumber, "167");
  d.Open();
  dialogue.Unload();
  EXPECT_EQ(dialogue.gstrDayNumber, "");
}

TEST_F(CalendarDialogueTest, StepsAndStartMonthChanges) {
  bench.program.startMonth = 12;
  dlg_Calendar dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  // The day-of-year spinner sets month and day; typed text in its box is stepped from.
  d.SetText("txtDayNumber", "365");
  static_cast<ui::UpDown&>(d.Control("UpDownDoY")).Step(+1);
  EXPECT_EQ(d.Text("cboMonth"), "November");
  EXPECT_EQ(d.Text("txtDayOfMonth"), "30");
  EXPECT_EQ(d.Text("txtDayNumber"), "366");
  d.SetText("txtDayNumber", "not a number");
  static_cast<ui::UpDown&>(d.Control("UpDownDoY")).Step(-1);
  EXPECT_EQ(d.Text("txtDayNumber"), "365");
  // A new start month starts the date again at its first day.
  d.Choose("cboMonth1", "January");
  EXPECT_EQ(d.Text("cboMonth"), "January");
  EXPECT_EQ(d.Text("txtDayOfMonth"), "1");
  EXPECT_EQ(d.Text("txtDayNumber"), "1");
  d.Choose("cboMonth", "February");
  d.SetText("txtDayOfMonth", "29");
  EXPECT_EQ(d.Text("txtDayNumber"), "60");
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::manage
