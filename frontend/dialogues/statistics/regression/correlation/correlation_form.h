#pragma once
// Correlation (Statistics > Regression > Correlation...): the user picks two or more data
// columns of one length; for two, the correlation may be shown with its confidence interval or
// saved into a constant (one or the other); for three or more, neither. The form is all table:
// the picker offers only the columns of the length of the one just picked.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

extern const DialogueForm kCorrelationForm;

}  // namespace tolvar::dialogues::statistics
