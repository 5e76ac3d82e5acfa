#pragma once
// Display data (Manage > Display...): the user picks strings, label columns, constants and data
// columns of the current worksheet, rows and layout options; OK sends one "DIS" command and the
// server lists the data in the output window. The form is all table: the frame shows it as it is.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::data {

extern const DialogueForm kDisplayForm;

}  // namespace tolvar::dialogues::data
