#pragma once
// Interactions (Manage > Manipulate > Interactions...): the factors and the columns for the
// results, each a picker; interaction columns of two to four factors, or two factors combined
// into a new one, with a label column and only the level combinations present when asked.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

extern const DialogueForm kInteractionForm;

// Whether the factor box names more factors than an interaction takes (the inline hint).
bool TooManyInteractionFactors(const ControlValues& values);

}  // namespace tolvar::dialogues::statistics
