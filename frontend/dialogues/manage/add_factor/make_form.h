#pragma once
// Add factor for summary or display (Climatic > Manage > Make Factor...): a column of the month,
// dekad, standard week, pentad, day number, day of the month or year of each day of a climatic
// worksheet, from the row positions of a 366-day year or from a column of dates; one "MAKe"
// line, with Apply.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::manage {

extern const DialogueForm kMakeForm;

}  // namespace tolvar::dialogues::manage
