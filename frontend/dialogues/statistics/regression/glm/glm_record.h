#pragma once
// What a stepwise regression dialogue keeps of the server's current model for the whole run of
// the program: the stepwise record (flags, pending moves, the actions offered, the lists of the
// last OK), and what only the general linear models dialogue has: the term engine's record (the
// generated columns, the fitted terms) and its further lists. Multiple regression keeps `step`
// alone. Qt-free.

#include "frontend/dialogues/statistics/regression/glm/glm_lists.h"
#include "frontend/dialogues/statistics/regression/glm/glm_terms.h"
#include "frontend/dialogues/statistics/regression/common/model_record.h"

namespace tolvar::dialogues::statistics {

struct GlmRecord {
  ModelRecord step;
  glm::FittedModel fitted;  // the fitted terms, their kinds, levels left out and columns
  // The lists of the last OK beside the model terms and explanatory terms (step.saved...).
  GlmItems savedCalculatedItems;
  GlmItems savedFactorInteractionItems;
  GlmItems savedProductItems;
};

}  // namespace tolvar::dialogues::statistics
