#include "frontend/dialogues/statistics/simplemodels/common/confidence_plot.h"

#include <string>

namespace tolvar::dialogues::statistics {

// Without a plot: the command, ";INTo " and the save column while "Save" is ticked, CR LF. The
// plot itself is not available yet.
CommandOutcome BuildConfidencePlot(const CommandInputs& in, std::string_view command, const ConfidencePlotRow&) {
  const ControlValues& v = in.values;
  if (v.Ticked("chkPlot")) return CommandOutcome::Refuse("Plots of the simple models are not available yet.");
  std::string text(command);
  const std::string& into = v.Ticked("chkSave") ? v.Text("cboInto") : std::string();
  if (!into.empty()) {
    if (auto problem = TypedTextProblem(into, "The column to save into")) return CommandOutcome::Refuse(*problem);
    text += ";INTo " + into;
  }
  return CommandOutcome::Send(text + "\r\n");
}

}  // namespace tolvar::dialogues::statistics
