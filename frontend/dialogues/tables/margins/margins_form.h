#pragma once
// Margins (the table window's Structure > Margins...): which margins of the window's table show.
// The simple view offers "All", "Outside" or "None"; the detailed view a True/False cell per
// factor with margins (the grid "fg") and the outer margins of rows and columns. Apply and OK
// hand the choice to the engine and hide the margins in the window's grid; choosing an option
// changes nothing before that.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::tables {

extern const DialogueForm kMarginsForm;

}  // namespace tolvar::dialogues::tables
