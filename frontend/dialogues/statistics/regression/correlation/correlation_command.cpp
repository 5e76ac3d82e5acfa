/*
 * Turns the picked columns and the two options into one command, or a refusal that names the
 * control at fault; the number of columns decides which options are read at all.
 */
#include "frontend/dialogues/statistics/regression/correlation/correlation_command.h"

#include <string>

#include "frontend/worksheet/elements/element_references.h"

namespace tolvar::dialogues::statistics {

std::int32_t CorrelatedColumns(const ControlValues& values) { return CountElements(values.Text("txtData")); }

CommandOutcome CorrelationCommand(const CommandInputs& inputs) {
  const ControlValues& v = inputs.values;
  const std::string& columns = v.Text("txtData");
  if (auto refused = TypedRefusal(columns, "The data to be correlated", "txtData")) return *refused;
  const std::int32_t count = CorrelatedColumns(v);
  if (count < 2) return CommandOutcome::Refuse(std::string(kTwoColumnsMessage)).FocusOn("txtData");
  // Returns before the options are read, so a tick in either has no effect here. "X1-X4" counts as
  // 4, which is also the matrix order asked for.
  if (count > 2) return CommandOutcome::Send("TERms " + columns + "\r\nCOR " + columns).NeedsMatrix(count);

  // The interval wins if both boxes are ticked.
  if (v.Value("chkCI") == 1) return CommandOutcome::Send("@corr " + columns);
  std::string command = "COR " + columns;
  const std::string& into = v.Text("cboSave");
  // Without a constant named, the tick is ignored and the plain correlation is sent.
  if (v.Value("chkSave") == 1 && !into.empty()) {
    if (auto refused = TypedRefusal(into, "The constant to save the correlation into", "cboSave")) return *refused;
    command += ";INTo " + into;
  }
  return CommandOutcome::Send(command);
}

}  // namespace tolvar::dialogues::statistics
