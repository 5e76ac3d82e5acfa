#pragma once
// Climatic > Markov Modelling > Model Amounts: the mean rain per rain day fitted by the server's
// macro for an order (0, or 1: after a rainy and after a dry day) with a number of harmonics,
// from the columns the preparation left (tr; trr trd). The harmonics come first here, then the
// order:
//
//   "@marwseta 2 1"    first order, two harmonics
//
// As with the probabilities (model_fitting.h), the dialogue offers the orders whose prepared
// columns are all there, opens on the highest of them whatever was kept, explains what can be
// fitted and keeps OK disabled with nothing; a blank harmonics box sends "2" (and keeps it).

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::climatic::markov {

extern const DialogueForm kFitAmountsForm;

CommandOutcome FitAmountsCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::climatic::markov
