/*
 * Turns the harmonics and the ticked order into one macro call: harmonics text 2 with order one
 * gives "@marwseta 2 1". Refused harmonics return before the order is looked at.
 */
#include <string>

#include "frontend/dialogues/climatic/markov/common/markov_names.h"
#include "frontend/dialogues/climatic/markov/common/model_fitting.h"
#include "frontend/dialogues/climatic/markov/fit_amounts/fit_amounts_form.h"

namespace tolvar::dialogues::climatic::markov {

CommandOutcome FitAmountsCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const Harmonics harmonics = TypedHarmonics(v);
  if (harmonics.refusal) return *harmonics.refusal;
  // Tries orders upwards, so the lowest ticked one is sent.
  for (int order = 0; order <= kHighestAmountsOrder; ++order)
    if (v.Ticked("optType", order))
      return CommandOutcome::Send("@marwseta " + harmonics.text + " " + std::to_string(order));
  return CommandOutcome::Refuse("Choose the order of amounts to fit");
}

}  // namespace tolvar::dialogues::climatic::markov
