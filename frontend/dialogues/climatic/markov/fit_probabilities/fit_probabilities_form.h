#pragma once
// Climatic > Markov Modelling > Model Probabilities: the chance of rain fitted by the server's
// macro for an order of the chain with a number of harmonics, from the columns the preparation
// left (l_r; l_rr l_rd; l_rrr l_rrd l_rdr l_rdd). The order is the macro's last character, the
// harmonics its argument:
//
//   "@marwfit1 2"    first order, two harmonics ("@marwfit0 2" zero, "@marwfit2 2" second
//                    order with four curves, "@marwfit3 2" second order with three)
//
// The dialogue offers the orders whose prepared columns are all there and opens on the highest
// of them, whatever was kept (model_fitting.h); "Second (3 curves)" is always offered. It
// explains what can be fitted; with nothing, OK stays disabled. A blank harmonics box sends "2"
// (and keeps it); other typed texts go as typed, once they cannot end the command.

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::climatic::markov {

extern const DialogueForm kFitProbabilitiesForm;

CommandOutcome FitProbabilitiesCommand(const CommandInputs& in);

}  // namespace tolvar::dialogues::climatic::markov
