/*
 * Turns the values of the goodness-of-fit dialogue into one CHI command, or into a refusal that
 * sends nothing. Empty boxes are refused first, then typed texts, and only then is the line put
 * together, so what is joined has already passed its check. The groups come last because their
 * options follow the columns and the number of parameters.
 */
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
  if (auto refused =
          RefuseFirstEmpty(v, "cboObserved|cboExpected|txtParams",
                           "You must specify the observed and expected data and the number of estimated parameters"))
    return *refused;
  // The texts are joined into the line, so "X1;RES X3" would otherwise add an option of its own.
  if (auto refused = TypedRefusal(observed, "The observed data", "cboObserved")) return *refused;
  if (auto refused = TypedRefusal(expected, "The expected data", "cboExpected")) return *refused;
  if (auto refused = TypedRefusal(parameters, "The number of estimated parameters", "txtParams")) return *refused;

  std::string line = "CHI " + NameFromListItem(observed) + ";EXP " + NameFromListItem(expected) + " " + parameters;
  if (v.Ticked("chkGroup")) {
    for (int i = 0; i < kGoodnessGroups; ++i) {
      const std::string& from = v.Text("txtFrom", i);
      const std::string& to = v.Text("txtTo", i);
      // The pair is skipped before its texts are checked, so a half-filled row can't stop OK: "5"
      // with an empty end gives no option.
      if (from.empty() || to.empty()) continue;
      for (const char* box : {"txtFrom", "txtTo"})
        if (auto refused = TypedRefusal(v.Text(box, i), "The rows to be combined", ControlKey(box, i))) return *refused;
      line += ";GRO " + from + " " + to;
    }
  }
  return CommandOutcome::Send(std::move(line));
}

}  // namespace tolvar::dialogues::statistics
