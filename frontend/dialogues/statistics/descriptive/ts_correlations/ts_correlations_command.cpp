/*
 * Turns the dialogue's control values into one command text, or into a refusal. The text grows in
 * a fixed order: command word and columns first, then the options. Each typed text passes
 * TypedRefusal before it is appended, and the first refusal returns at once, so a half-built
 * command is never sent.
 */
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
  // ";sto" names the correlations column first, so a lags column on its own would land in that
  // place. While this is false, neither column box is checked.
  const bool saving = v.Ticked("chkSave") && !correlations.empty();

  if (auto refused = TypedRefusal(data, "The data column", "cboData")) return *refused;
  std::string text;
  if (cross) {
    const std::string& second = v.Text("cboData2");
    // Tested ahead of TypedRefusal so that an empty box gets this specific message.
    if (second.empty()) return CommandOutcome::Refuse(std::string(kTsSecondColumnMessage)).FocusOn("cboData2");
    if (auto refused = TypedRefusal(second, "The second data column", "cboData2")) return *refused;
    text = "CCF " + NameFromListItem(data) + " " + NameFromListItem(second);
  } else {
    text = "ACF " + NameFromListItem(data);
    if (v.Ticked("chkPartial")) text += ";par";
  }
  if (!lag.empty()) {
    if (auto refused = TypedRefusal(lag, "The lag", "txtLag")) return *refused;
    text += ";lag " + lag;
  }
  if (v.Ticked("chkPlot")) text += ";plo";
  if (saving) {
    if (auto refused = TypedRefusal(correlations, "The column for the correlations", "cboCorrelations"))
      return *refused;
    text += ";sto " + NameFromListItem(correlations);
    if (!lags.empty()) {
      if (auto refused = TypedRefusal(lags, "The column for the lags", "cboLagInto")) return *refused;
      text += " " + NameFromListItem(lags);
    }
  }

  CommandOutcome outcome = CommandOutcome::Send(std::move(text));
  if (!correlations.empty()) outcome.ScrollTo(ElementFromListItem(correlations));
  return outcome;
}

}  // namespace tolvar::dialogues::statistics
