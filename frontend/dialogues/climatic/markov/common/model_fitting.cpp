/*
 * Answers the fitting dialogues' conditions from the worksheet and reads their harmonics box. The
 * orders that can be fitted are gathered into a bit set, and a condition holds when that set is
 * among those it lists. Nothing is cached, so each condition looks the columns up again.
 */
#include "frontend/dialogues/climatic/markov/common/model_fitting.h"

#include "frontend/dialogues/climatic/markov/common/markov_names.h"
#include "platform/conventions/blanks.h"

namespace tolvar::dialogues::climatic::markov {

std::uint32_t FittableOrders(const WorksheetView& ws, FittedModel model) {
  const bool probabilities = model == kProbabilityOrders;
  const int highest = probabilities ? kHighestProbabilityOrder : kHighestAmountsOrder;
  std::uint32_t set = 0;
  for (int order = 0; order <= highest; ++order)
    if (probabilities ? CanFitProbabilities(ws, order) : CanFitAmounts(ws, order)) set |= 1u << order;
  return set;
}

std::optional<bool> FittingConditionHolds(const Condition& condition, const WorksheetView& ws) {
  if (condition.kind != Condition::Kind::kHost ||
      (condition.hostTest != kProbabilityOrders && condition.hostTest != kAmountOrders))
    return std::nullopt;
  const std::uint32_t set = FittableOrders(ws, static_cast<FittedModel>(condition.hostTest));
  // The set itself is the bit number: orders 0 and 1 give 0b011, so bit 3 of members decides.
  // Three orders keep it at 7 or less.
  return (condition.members >> set & 1u) != 0;
}

Harmonics TypedHarmonics(const ControlValues& v) {
  const std::string& typed = v.Text("txtharmonic");
  if (conv::TrimBlanks(typed).empty()) return {std::string(kDefaultHarmonics), std::nullopt};
  if (auto problem = TypedTextProblem(typed, "The number of harmonics"))
    return {{}, CommandOutcome::Refuse(*problem).FocusOn("txtharmonic")};
  // The blanks were trimmed only for the test above; " 3 " goes on untrimmed.
  return {typed, std::nullopt};
}

}  // namespace tolvar::dialogues::climatic::markov
