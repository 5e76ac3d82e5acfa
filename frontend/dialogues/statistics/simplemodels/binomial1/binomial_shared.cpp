/*
 * Supplies the success part of a proportion command: empty text for typed counts, whatever the
 * success boxes hold, otherwise SuccessOption's text or its refusal.
 */
#include "frontend/dialogues/statistics/simplemodels/binomial1/binomial_shared.h"

#include "frontend/dialogues/statistics/simplemodels/common/simple_options.h"

namespace tolvar::dialogues::statistics {

std::variant<std::string, CommandOutcome> BinomialSuccess(const ControlValues& v, int layout, bool trim) {
  if (layout == kBinomialSummaryLayout) return std::string();
  return SuccessOption(v, trim, kBinomialSuccessMessage);
}

}  // namespace tolvar::dialogues::statistics
