#pragma once
// Entry of regular sequence (Manage > Regular Sequence...): fills one data column of the
// current worksheet with a regular sequence of numbers, one value repeated, or a sequence of
// dates, from the top, from a row on (overtyping) or after its present values. Apply sends and
// stays open.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::data {

extern const DialogueForm kRegularSequenceForm;

// The box, never shown, that holds the targets Apply sent since the dialogue was loaded.
inline constexpr char kFilledColumnsBox[] = "txtFilledColumns";

}  // namespace tolvar::dialogues::data
