#pragma once
// What sets one member of the stepwise regression family apart (stepwise_dialogue.h): its form,
// how Apply reads the record, and the lists and options that reset its model. Each member
// declares its own constant (glm/glm_family.h, multiple/multiple_regress_family.h). Qt-free.

#include <string_view>

#include "frontend/dialogues/statistics/regression/glm/glm_command.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

// What sets one member of the family apart.
struct StepwiseFamily {
  const DialogueForm& form;
  // Apply and OK: the command for the values and the record, and the record once it went.
  GlmApplied (*apply)(const GlmRecord& record, const CommandInputs& in);
  // The list whose items name the columns of the server's model: at a showing where the
  // worksheet records other columns the lists start empty.
  std::string_view modelColumns;
  // The controls whose change starts the actions again at Fit.
  std::string_view fitOptions;
  // A response other than the recorded one resets the model (empties the explanatory terms).
  bool responseResetsModel = false;
  // The record's pending moves name columns as commands write them ("'Rain'"), not as items.
  bool pendingByName = false;
  // A variate that joins the model terms on its way into the explanatory terms starts the actions
  // again at Fit: its columns are made with the terms, so no Add can name them yet.
  bool joinedTermsFitAfresh = false;
};

}  // namespace tolvar::dialogues::statistics
