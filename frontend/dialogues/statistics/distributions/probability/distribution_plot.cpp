#include "frontend/dialogues/statistics/distributions/probability/distribution_plot.h"

namespace tolvar::dialogues::statistics {

CommandOutcome DistributionPlotCommand(const CommandInputs&) {
  return CommandOutcome::Refuse("Plots of distributions are not available yet.");
}

}  // namespace tolvar::dialogues::statistics
