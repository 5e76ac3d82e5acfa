#pragma once
// Comparison of regression (Statistics > Regression > Simple with groups...): the response,
// explanatory and grouping columns, the models to fit and how their estimates are given, and
// the plots of the fitted models and of the residuals (compreg_command.h).

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

extern const DialogueForm kCompregForm;

}  // namespace tolvar::dialogues::statistics
