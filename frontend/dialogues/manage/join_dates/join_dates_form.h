#pragma once
// Join data from individual years (Climatic > Manage > Join...): daily data held one column per
// year stacked into one column, with the dates from a starting date when asked, into the current
// worksheet or into another worksheet file; one "JOIn" command.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::manage {

extern const DialogueForm kJoinDatesForm;

}  // namespace tolvar::dialogues::manage
