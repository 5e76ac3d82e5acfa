#pragma once
// The general linear models dialogue (Statistics > Regression > General Linear Models...): a
// response and model terms built from variates, factors and their interactions, which the
// dialogue turns into worksheet columns (glm_terms.h) before it sends the model; then one action
// at a time, Fit, Add, Drop or Estimate, with Apply keeping the dialogue open (glm_command.h).

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

extern const DialogueForm kGlmForm;

// OK can be pressed while a response is chosen and the model has a term.
bool GlmCanApply(const ControlValues& values);

}  // namespace tolvar::dialogues::statistics
