#pragma once
// Log Linear Models (Statistics > Regression > Log-linear Models...): a column of counts
// classified by factor columns; Apply fits one model after another (factors added or taken
// away between fits) without closing, with the difference from the previous model, the
// residuals or the iterations shown, and the fitted values and residuals saved into columns.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

extern const DialogueForm kLogLinearForm;

}  // namespace tolvar::dialogues::statistics
