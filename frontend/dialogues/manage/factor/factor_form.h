#pragma once
// Make or modify a factor column (Manage > Column Properties > Factor...): the user turns a data
// column into a factor (a number of levels, an existing or a new label column, or labels made
// from the data), changes an existing factor's labels, moves its labels into a new order, or
// makes it an ordinary column again, optionally on a copy. Apply sends and stays open.
//
// The label list gives its items in the order the user left them, each with the position it had
// when the list was filled as its item data; the hidden box chkMoved is ticked once a label was
// moved since the last choice of an option.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::manage {

extern const DialogueForm kFactorForm;

}  // namespace tolvar::dialogues::manage
