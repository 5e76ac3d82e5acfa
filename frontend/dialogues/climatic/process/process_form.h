#pragma once
// Climatic > Process: probabilities (risks) of given values, or values of given percentages, of
// each period's data column under a model, with smoothing, conversion, graph and display
// (process_command.h).

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::climatic {

extern const DialogueForm kAnalyseForm;

}  // namespace tolvar::dialogues::climatic
