#pragma once
// Transforming data (Manage > Manipulate > Transform...): one data column into another, by a
// calculated transformation chosen by the type of the data (non-negative values, percentages,
// proportions, circular values), optionally inverted, or by one of the other transformations
// (rank, normal score, standardise, sort, lag, difference). Preview shows the command for
// editing; the last four commands can be picked again.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::manage {

extern const DialogueForm kTransformForm;

// The lag's spinner goes up to the length of the From column, or this far without one.
inline constexpr int kLagLimitWithoutColumn = 10;

}  // namespace tolvar::dialogues::manage
