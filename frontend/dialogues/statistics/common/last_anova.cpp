/*
 * Turns the program's last analysis of variance error into box text, one figure at a time.
 */
#include "frontend/dialogues/statistics/common/last_anova.h"

#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::statistics {

std::string LastAnovaMeanSquare(const CommandInputs& in) {
  const double meanSquare = in.program.anovaError.meanSquare;
  return meanSquare != 0 ? conv::CStr(meanSquare) : std::string();
}

std::string LastAnovaDf(const CommandInputs& in) {
  const std::int32_t df = in.program.anovaError.df;
  // An integer has no decimal separator, so std::to_string suffices here.
  return df != 0 ? std::to_string(df) : std::string();
}

}  // namespace tolvar::dialogues::statistics
