#pragma once
// Options for Missing values (the table window's Data > Missing...): for each kind of missing
// value the worksheet distinguishes, whether a row with a missing value of that kind is left
// out of every summary of the table or only of the one it is missing from. Apply and OK store
// the choice in the engine and lay the table out again. Nothing is kept from one opening to the
// next: the engine holds the choice.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::tables {

extern const DialogueForm kMissingForm;

}  // namespace tolvar::dialogues::tables
