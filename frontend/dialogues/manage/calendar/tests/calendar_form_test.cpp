// The calendar picker's OK without windows: the day number goes back to its caller exactly as
// typed, blanks included (a decimal comma written "."), and one that is no day of the year is
// refused naming the box.

#include <gtest/gtest.h>

#include "frontend/dialogues/manage/calendar/calendar_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::manage {
namespace {

using dialogues::testing::BuildFrom;

TEST(CalendarForm, OkAnswersTheDayNumberAsTyped) {
  const struct {
    std::string typed;
    std::string answer;
    std::string refusal;
  } kCases[] = {
      {"60", "60", ""},
      {" 60", " 60", ""},
      {"60.0 ", "60.0 ", ""},
      {"6E1", "6E1", ""},
      {"60,0", "60", ""},
      {"60.5", "", "The day of the year must be a whole number from 1 to 366"},
      {"367", "", "The day of the year must be a whole number from 1 to 366"},
      {"sixty", "", "The day of the year must be a whole number from 1 to 366"},
  };
  for (const auto& c : kCases) {
    const CommandOutcome outcome = BuildFrom(kCalendarForm, {{"txtDayNumber", c.typed}});
    EXPECT_EQ(outcome.refusal, c.refusal) << c.typed;
    EXPECT_EQ(outcome.answer.value_or(""), c.answer) << c.typed;
    if (!c.refusal.empty()) EXPECT_EQ(outcome.focus, "txtDayNumber") << c.typed;
  }
}

}  // namespace
}  // namespace tolvar::dialogues::manage
