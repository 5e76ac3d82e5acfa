#pragma once
// Order and visibility of factor levels (a table window's Structure > Levels...): the levels of
// the factor chosen in CboFactor as rows of the grid "fg" (the factor's name in its corner),
// dragged into a new order, with Exclude and Visible cells that a click switches between "True"
// and "False". Only Apply and OK change the table, for the factor the grid shows; choosing
// another factor drops what was not applied.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::tables {

extern const DialogueForm kLevelOrderForm;

}  // namespace tolvar::dialogues::tables
