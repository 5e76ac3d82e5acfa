#pragma once
// The fitting dialogues (Statistics > Simple Models): "Fit a Gamma Distribution" (dlg_Gamma) and
// "Fit an Extreme Distribution" (dlg_ExtremeDistrib). Both ask for maximum likelihood and/or
// moment estimates, may restrict the data to a range, save estimates into columns and add a
// probability plot; their tables share the restriction rows and the rule that keeps one method.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

extern const DialogueForm kGammaForm;
extern const DialogueForm kExtremeDistribForm;

}  // namespace tolvar::dialogues::statistics
