#pragma once
// Statistics > Regression > Multiple: a multiple linear regression fitted step by step. The
// response and the model terms go to the server once ("TER", "YVA"), then one action at a time:
// fit explanatory variables, add or drop some, show or save the estimates. Apply sends and stays
// open; the dialogue keeps its record of the server's model between showings (the family's frame,
// regression/common/stepwise_dialogue.h).

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

extern const DialogueForm kMultipleRegressForm;

// OK: a response and at least one model term; Apply as OK, but not while residuals are plotted
// (the plot is made by OK only).
bool MultipleRegressionReady(const ControlValues& values);
bool MultipleRegressionApplies(const ControlValues& values);

}  // namespace tolvar::dialogues::statistics
