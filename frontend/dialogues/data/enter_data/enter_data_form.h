#pragma once
// Enter data (Manage > Enter...): values typed into up to three strings, three label columns,
// three constants and one data column at a time, all sent by OK as one command text
// (enter_data_command.h). The data column has a keypad for the server's data notation and
// lists of the columns and constants in use to pick references from.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::data {

extern const DialogueForm kEnterDataForm;

}  // namespace tolvar::dialogues::data
