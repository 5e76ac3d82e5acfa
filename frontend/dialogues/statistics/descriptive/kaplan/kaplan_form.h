#pragma once
// Kaplan-Meier survival (Statistics > Survival > Kaplan-Meier...): the survivor function of a
// column of survival times, with a censoring column (0 censored, 1 event), a Greenwood
// confidence interval at a level in per cent, and a plot of the function.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

extern const DialogueForm kKaplanForm;

// The columns a survival analysis offers (the log-rank test's too): the data columns that hold
// values and are neither factors nor interactions, nothing chosen; typing allowed.
inline constexpr ListFill kSurvivalColumns =
    Columns{.withData = true, .factor = false, .interaction = false, .select = -1, .addBlank = false};

}  // namespace tolvar::dialogues::statistics
