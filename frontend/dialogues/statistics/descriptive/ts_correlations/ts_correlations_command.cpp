#include "frontend/dialogues/statistics/descriptive/ts_correlations/ts_correlations_command.h"

#include <string>

#include "frontend/dialogues/support/model/element_lists.h"

namespace tolvar::dialogues::statistics {

CommandOutcome TsCorrelationsCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const std::string& data = v.Text("cboData");
  const std::string& lag = v.Text("txtLag");
  const std::string& correlations = v.Text("cboCorrelations");
  const std::string& lags = v.Text("cboLagInto");
  const bool cross = v.Ticked("optCross");
  const bool saving = v.Ticked("chkSave") && !correlations.empty();

  if (auto problem = TypedTextProblem(data, "The data column")) return CommandOutcome::Refuse(*problem);
  std::string text;
  if (cross) {
    const std::string& second = v.Text("cboData2");
    if (second.empty()) return CommandOutcome::Refuse(std::string(kTsSecondColumnMessage)).FocusOn("cboData2");
    if (auto problem = TypedTextProblem(second, "The second data column")) return CommandOutcome::Refuse(*problem);
    text = "CCF " + NameFromListItem(data) + " " + NameFromListItem(second);
  } else {
    text = "ACF " + NameFromListItem(data);
    if (v.Ticked("chkPartial")) text += ";par";
  }
  if (!lag.empty()) {
    if (auto problem = TypedTextProblem(lag, "The lag")) return CommandOutcome::Refuse(*problem);
    text += ";lag " + lag;
  }
  if (v.Ticked("chkPlot")) text += ";plo";
  if (saving) {
    if (auto problem = TypedTextProblem(correlations, "The column for the correlations"))
      return CommandOutcome::Refuse(*problem);
    text += ";sto " + NameFromListItem(correlations);
    if (!lags.empty()) {
      if (auto problem = TypedTextProblem(lags, "The column for the lags")) return CommandOutcome::Refuse(*problem);
      text += " " + NameFromListItem(lags);
    }
  }

  CommandOutcome outcome = CommandOutcome::Send(std::move(text));
  if (!correlations.empty()) outcome.ScrollTo(ElementFromListItem(correlations));
  return outcome;
}

}  // namespace tolvar::dialogues::statistics
