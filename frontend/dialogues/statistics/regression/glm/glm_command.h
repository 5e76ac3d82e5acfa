#pragma once
// What Apply and OK of the general linear models dialogue check, build and send, as one pure
// function of the dialogue's record, the form's values and the worksheet: the model checks; when
// the model changed, the term block (the generated columns of the last build removed, the lines
// that make the terms' columns, "TER"); "YVA" when the response changed; the action line ("FIT",
// "ADD", "DRO" or "EST") with its display, constant and save options; the naming of saved
// columns; the residual plot block. The record after the command is given back, and the dialogue
// keeps it only once the command went, so a refused or failed Apply changes nothing. Qt-free.

#include <optional>
#include <string>
#include <vector>

#include "frontend/dialogues/statistics/regression/glm/glm_lists.h"
#include "frontend/dialogues/statistics/regression/glm/glm_record.h"
#include "frontend/dialogues/statistics/regression/multiple/multiple_regression_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

// The first failing model check's refusal (multiple_regression_text.h's), or nothing.
std::optional<CommandOutcome> GlmModelProblem(const ControlValues& values, const WorksheetView& worksheet);

// What one Apply gives: the outcome for the frame, and what the dialogue shows and keeps once it
// was sent.
struct GlmApplied {
  CommandOutcome outcome;
  GlmRecord record;           // the record after the command
  GlmItems calculated;        // lstTerms2
  GlmItems fitted;            // lstFitted
  bool savedStatistics = false;  // naming lines went: "Saving" is unticked
};

// Apply from the record as it stands. A refusal leaves `record` as it was.
GlmApplied GlmApply(const GlmRecord& record, const CommandInputs& in);

// The first Apply of a dialogue just opened on this worksheet, with nothing sent before: the
// form's builder.
CommandOutcome GlmCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::statistics
