#pragma once
// Climatic > Markov Modelling > Interpolate Daily: a model fitted on summarised data turned into
// values for every day, ready for the simulation, by the server's macro: "@marwcalc". The form
// only explains the step; nothing is kept.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::climatic::markov {

extern const DialogueForm kDailyModelForm;

CommandOutcome DailyModelCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::climatic::markov
