/*
 * Builds one macro line from the ticked order and the harmonics text, such as "@marwfit1 4", or
 * returns a refusal when the text is refused or no order is ticked.
 */
#include <string>

#include "frontend/dialogues/climatic/markov/common/model_fitting.h"
#include "frontend/dialogues/climatic/markov/fit_probabilities/fit_probabilities_form.h"

namespace tolvar::dialogues::climatic::markov {

namespace {
constexpr int kOrderCodes = 4;  // 0 to 2, and 3 for second order with three curves
}  // namespace

CommandOutcome FitProbabilitiesCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const Harmonics harmonics = TypedHarmonics(v);
  if (harmonics.refusal) return *harmonics.refusal;
  for (int code = 0; code < kOrderCodes; ++code)
    if (v.Ticked("optType", code))
      return CommandOutcome::Send("@marwfit" + std::to_string(code) + " " + harmonics.text);
  // Without a ticked button there is no digit to complete the macro's name.
  return CommandOutcome::Refuse("Choose the order of probabilities to fit");
}

}  // namespace tolvar::dialogues::climatic::markov
