/*
 * Turns the dialogue's values into a two-line command, or into a refusal tied to the box at fault.
 * Counts, factors and save columns are checked in that order, and the first refusal returns at
 * once, so no half-built command leaves here.
 */
#include "frontend/dialogues/statistics/regression/loglinear/loglinear_command.h"

#include <string>
#include <utility>

#include "frontend/dialogues/support/model/element_lists.h"

namespace tolvar::dialogues::statistics {

CommandOutcome LogLinearCommand(const CommandInputs& inputs) {
  const ControlValues& v = inputs.values;
  const std::string counts = NameFromListItem(v.Text("cboData"));
  if (auto refused = TypedRefusal(counts, "The counts column", "cboData")) return *refused;
  const std::string& factors = v.Text("txtFactor");
  if (auto refused = TypedRefusal(factors, "The factors", "txtFactor")) return *refused;

  std::string command = "YVA " + counts + "\r\nIPF " + factors;
  if (v.Value("chkDisplay", 0) == 1) command += ";diff";
  if (v.Value("chkDisplay", 1) == 1) command += ";display resids";
  if (v.Value("chkDisplay", 2) == 1) command += ";iterations";

  const SaveResult save = SaveOptions(v, kLogLinearSaves, ColumnText::kElement, false, "chkSave");
  if (save.refusal) return *save.refusal;
  command += save.saved.options;
  CommandOutcome outcome = CommandOutcome::Send(std::move(command));
  // With no saved column scrollTo stays unset; calling ScrollTo regardless would set a target that
  // names no column.
  if (!save.saved.columns.empty()) outcome.ScrollTo(save.saved.columns);
  return outcome;
}

}  // namespace tolvar::dialogues::statistics
