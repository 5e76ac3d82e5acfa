#include "frontend/dialogues/statistics/simplemodels/common/confidence_plot.h"

namespace tolvar::dialogues::statistics {

CommandOutcome BuildConfidencePlot(const CommandInputs&, std::string_view, const ConfidencePlotRow&) {
  return CommandOutcome::Refuse("Plots of the simple models are not available yet.");
}

}  // namespace tolvar::dialogues::statistics
