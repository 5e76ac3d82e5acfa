/*
 * Builds the same fixed macro call whatever the inputs, so it never refuses.
 */
#include "frontend/dialogues/climatic/markov/daily_model/daily_model_form.h"

namespace tolvar::dialogues::climatic::markov {

CommandOutcome DailyModelCommand(const CommandInputs& /*in*/) { return CommandOutcome::Send("@marwcalc"); }

}  // namespace tolvar::dialogues::climatic::markov
