#pragma once
// Non-parametric two-way analysis of variance (Statistics > Non-Parametric > Two-Way): the
// Friedman test of a variate classified by a row factor and a column factor of its length.
//
//   "YVAr Y" CR LF "FRIedman R C"
//
// The columns go as NameFromListItem gives them. OK can be pressed once a variate is chosen; it
// refuses while a factor is missing.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

extern const DialogueForm kNpTwoWayForm;

CommandOutcome NpTwoWayCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::statistics
