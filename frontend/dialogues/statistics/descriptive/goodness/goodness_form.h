#pragma once
// Goodness of fit (Statistics > Simple Models > Goodness of Fit...): a chi-square test of
// observed against expected frequencies ("CHI" with ";EXP"), the number of parameters estimated
// to get the expected ones, and up to five groups of rows to be combined.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

extern const DialogueForm kGoodnessForm;

// The groups of rows to be combined: txtFrom(i) and txtTo(i), top to bottom.
inline constexpr int kGoodnessGroups = 5;

}  // namespace tolvar::dialogues::statistics
