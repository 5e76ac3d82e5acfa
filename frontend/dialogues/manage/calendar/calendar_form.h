#pragma once
// The calendar picker ("Pick a date"): turns a month and day into the day number of a 366-day
// year that starts in a chosen month, and a day number back into the date. The climatic
// dialogues show it modally from their "Calendar" buttons; it sends nothing to the server.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::manage {

extern const DialogueForm kCalendarForm;

}  // namespace tolvar::dialogues::manage
