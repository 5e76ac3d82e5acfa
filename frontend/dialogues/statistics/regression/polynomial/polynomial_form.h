#pragma once
// Generate polynomial terms (Manage > Manipulate > Polynomials...): powers of one column, of
// the column less its mean, or orthogonal polynomials (for a factor with values for its levels
// and with weights), into as many free columns as the order asks for.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

extern const DialogueForm kPolynomialForm;

}  // namespace tolvar::dialogues::statistics
