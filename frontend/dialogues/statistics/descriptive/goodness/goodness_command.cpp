#include "frontend/dialogues/statistics/descriptive/goodness/goodness_command.h"

#include <string>

#include "frontend/dialogues/statistics/descriptive/goodness/goodness_form.h"
#include "frontend/dialogues/support/model/element_lists.h"

namespace tolvar::dialogues::statistics {

CommandOutcome GoodnessCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const std::string& observed = v.Text("cboObserved");
  const std::string& expected = v.Text("cboExpected");
  const std::string& parameters = v.Text("txtParams");
  if (observed.empty() || expected.empty() || parameters.empty())
    return CommandOutcome::Refuse("You must specify the observed and expected data and the number of estimated parameters");
  if (auto problem = TypedTextProblem(observed, "The observed data")) return CommandOutcome::Refuse(*problem);
  if (auto problem = TypedTextProblem(expected, "The expected data")) return CommandOutcome::Refuse(*problem);
  if (auto problem = TypedTextProblem(parameters, "The number of estimated parameters"))
    return CommandOutcome::Refuse(*problem);

  std::string line = "CHI " + NameFromListItem(observed) + ";EXP " + NameFromListItem(expected) + " " + parameters;
  if (v.Ticked("chkGroup")) {
    for (int i = 0; i < kGoodnessGroups; ++i) {
      const std::string& from = v.Text("txtFrom", i);
      const std::string& to = v.Text("txtTo", i);
      if (from.empty() || to.empty()) continue;
      for (const std::string* row : {&from, &to})
        if (auto problem = TypedTextProblem(*row, "The rows to be combined")) return CommandOutcome::Refuse(*problem);
      line += ";GRO " + from + " " + to;
    }
  }
  return CommandOutcome::Send(std::move(line));
}

}  // namespace tolvar::dialogues::statistics
