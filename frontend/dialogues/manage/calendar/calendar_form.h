#pragma once
// The calendar picker ("Pick a date"): turns a month and day into the day number of a 366-day
// year that starts in a chosen month, and a day number back into the date. The climatic
// dialogues show it modally from their "Calendar" buttons; it sends nothing to the server.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::manage {

extern const DialogueForm kCalendarForm;

// OK's check: the day of the month is one its month has ("April has no day 31") and the day of
// the year a whole number from 1 to 366; else the refusal, with the focus on the box. A good
// date sends nothing and answers the day number typed (CommandOutcome::answer).
CommandOutcome CalendarDateCheck(const CommandInputs& in);

}  // namespace tolvar::dialogues::manage
