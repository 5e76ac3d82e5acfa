// The calendar picker driven by name: OK gives the day number, Cancel and closing give none,
// while the side typed is no valid date or day number the other side shows nothing, and the
// last OK's values come back.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/manage/calendar/calendar_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/controls_range.h"

namespace tolvar::dialogues::manage {
namespace {

using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

class CalendarDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override { bench.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"", 366}}), "Rain.wor"); }
  DialogueBench bench;
};

TEST_F(CalendarDialogueTest, PicksADayNumberAndCancelGivesNone) {
  bench.program.startMonth = 10;
  Dialogue dialogue{kCalendarForm, bench.services};
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(d.Text("cboMonth1"), "October");
  EXPECT_EQ(d.Text("cboMonth"), "October");
  EXPECT_EQ(d.Text("txtDayNumber"), "1");
  d.Choose("cboMonth", "March");
  d.SetText("txtDayOfMonth", "15");
  EXPECT_EQ(d.Text("txtDayNumber"), "167");
  // Text that is no day leaves no day number.
  d.SetText("txtDayOfMonth", "x");
  EXPECT_EQ(d.Text("txtDayNumber"), "");
  d.SetText("txtDayOfMonth", "");
  EXPECT_EQ(d.Text("txtDayNumber"), "");
  d.SetText("txtDayOfMonth", "15");
  d.SaveScreenshot("dlg_Calendar");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_EQ(bench.program.exchange.answer, "167");
  EXPECT_TRUE(bench.commands.Sent().empty());

  // The same worksheet: the last OK's values come back; Cancel answers "".
  d.Open();
  EXPECT_EQ(d.Text("cboMonth"), "March");
  EXPECT_EQ(d.Text("txtDayOfMonth"), "15");
  EXPECT_EQ(d.Text("txtDayNumber"), "167");
  d.PressCancel();
  EXPECT_EQ(bench.program.exchange.answer, "");

  // Closing the window any other way is a Cancel too: no day number of an earlier use.
  d.Open();
  d.PressOk();
  EXPECT_EQ(bench.program.exchange.answer, "167");
  d.Open();
  dialogue.Unload();
  EXPECT_EQ(bench.program.exchange.answer, "");
}

TEST_F(CalendarDialogueTest, StepsAndStartMonthChanges) {
  bench.program.startMonth = 12;
  Dialogue dialogue{kCalendarForm, bench.services};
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

TEST_F(CalendarDialogueTest, ATypedDayNumberMovesTheDateAndADayItsMonthHasNotIsRefused) {
  bench.program.startMonth = 1;
  Dialogue dialogue{kCalendarForm, bench.services};
  DialogueDriver d(dialogue);
  d.Open();
  d.Choose("cboMonth", "November");
  d.SetText("txtDayOfMonth", "30");
  EXPECT_EQ(d.Text("txtDayNumber"), "335");
  // Typed, not stepped: month and day follow, and the typed number stands; a number past the
  // year, or none, leaves no date.
  const struct {
    const char* typed;
    const char* month;
    const char* day;
  } kTyped[] = {{"200", "July", "18"}, {"366", "December", "31"}, {"367", "", ""},
                {"x", "", ""}, {"60", "February", "29"}, {"92", "April", "1"}};
  for (const auto& c : kTyped) {
    d.SetText("txtDayNumber", c.typed);
    EXPECT_EQ(d.Text("cboMonth"), c.month) << c.typed;
    EXPECT_EQ(d.Text("txtDayOfMonth"), c.day) << c.typed;
    EXPECT_EQ(d.Text("txtDayNumber"), c.typed);
  }

  // 31 April is no day: no day number, and OK says why and keeps the picker open.
  d.SetText("txtDayOfMonth", "31");
  EXPECT_EQ(d.Text("txtDayNumber"), "");
  bench.prompts.Answer(ui::Reply::Ok, "April has no day 31");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_EQ(bench.program.exchange.answer, "");
  d.SetText("txtDayOfMonth", "30");
  EXPECT_EQ(d.Text("txtDayNumber"), "121");
  d.SetText("txtDayNumber", "4OO");
  bench.prompts.Answer(ui::Reply::Ok, "The day of the year must be a whole number from 1 to 366");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  d.SetText("txtDayNumber", "121");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_EQ(bench.program.exchange.answer, "121");
}

// Typed key by key: each keystroke's text moves the other side, and while the text typed is no
// date of its month (31 April) or no day of the year (400) the other side shows nothing, not
// what the keystroke before gave.
TEST_F(CalendarDialogueTest, WhileTheTypedSideIsNotValidTheOtherSideShowsNothing) {
  bench.program.startMonth = 1;
  Dialogue dialogue{kCalendarForm, bench.services};
  DialogueDriver d(dialogue);
  d.Open();
  d.Choose("cboMonth", "April");
  const struct {
    const char* box;
    const char* typed;
    const char* month;
    const char* day;
    const char* number;
  } kKeys[] = {
      {"txtDayOfMonth", "3", "April", "3", "94"},
      {"txtDayOfMonth", "31", "April", "31", ""},
      {"txtDayOfMonth", "3", "April", "3", "94"},
      {"txtDayNumber", "4", "January", "4", "4"},
      {"txtDayNumber", "40", "February", "9", "40"},
      {"txtDayNumber", "400", "", "", "400"},
  };
  for (const auto& key : kKeys) {
    d.SetText(key.box, key.typed);
    EXPECT_EQ(d.Text("cboMonth"), key.month) << key.box << " " << key.typed;
    EXPECT_EQ(d.Text("txtDayOfMonth"), key.day) << key.box << " " << key.typed;
    EXPECT_EQ(d.Text("txtDayNumber"), key.number) << key.box << " " << key.typed;
  }
  d.SaveScreenshot("dlg_Calendar_no_date");
  bench.prompts.Answer(ui::Reply::Ok, "The day of the year must be a whole number from 1 to 366");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  // The month chosen again gives the date a month; its day, still empty, gives no number yet.
  d.Choose("cboMonth", "May");
  EXPECT_EQ(d.Text("txtDayNumber"), "");
  d.SetText("txtDayOfMonth", "1");
  EXPECT_EQ(d.Text("txtDayNumber"), "122");
  d.PressOk();
  EXPECT_EQ(bench.program.exchange.answer, "122");
}

}  // namespace
}  // namespace tolvar::dialogues::manage
