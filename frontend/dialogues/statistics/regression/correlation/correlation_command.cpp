#include "frontend/dialogues/statistics/regression/correlation/correlation_command.h"

#include <string>

#include "frontend/worksheet/elements/element_references.h"

namespace tolvar::dialogues::statistics {

std::int32_t CorrelatedColumns(const ControlValues& values) { return CountElements(values.Text("txtData")); }

CommandOutcome CorrelationCommand(const CommandInputs& inputs) {
  const ControlValues& v = inputs.values;
  const std::string& columns = v.Text("txtData");
  if (auto problem = TypedTextProblem(columns, "The data to be correlated")) return CommandOutcome::Refuse(*problem);
  const std::int32_t count = CorrelatedColumns(v);
  if (count < 2) return CommandOutcome::Refuse(std::string(kTwoColumnsMessage));
  if (count > 2) return CommandOutcome::Send("TERms " + columns + "\r\nCOR " + columns).NeedsMatrix(count);

  if (v.Value("chkCI") == 1) return CommandOutcome::Send("@corr " + columns);
  std::string command = "COR " + columns;
  const std::string& into = v.Text("cboSave");
  if (v.Value("chkSave") == 1 && !into.empty()) {
    if (auto problem = TypedTextProblem(into, "The constant to save the correlation into"))
      return CommandOutcome::Refuse(*problem);
    command += ";INTo " + into;
  }
  return CommandOutcome::Send(command);
}

}  // namespace tolvar::dialogues::statistics
