#pragma once
// Remove (Manage > Clear (Remove)...): the user picks strings, label columns, constants or data
// columns of the current worksheet; OK sends one command that empties the elements, removes or
// blanks rows of data columns, or removes the matrix. The server does the work.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::data {

extern const DialogueForm kRemoveForm;

}  // namespace tolvar::dialogues::data
