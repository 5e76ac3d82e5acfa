#pragma once
// Non-parametric one-way analysis of variance (Statistics > Non-Parametric > One-Way): the
// Kruskal-Wallis test of a variate across the levels of a factor of its length.
//
//   "YVAr Y" CR LF "KRUskal F"
//
// Both columns go as NameFromListItem gives them; OK waits for both.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

extern const DialogueForm kNpOnewayForm;

CommandOutcome NpOnewayCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::statistics
