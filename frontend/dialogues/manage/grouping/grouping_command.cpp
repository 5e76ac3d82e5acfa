/*
 * Turns the dialogue's values into server text in two stages: it first checks the columns and
 * builds one string of options, then joins that string to a GROup line for each data column. Data,
 * group and level columns are matched by position, so the first group column belongs to the first
 * data column. A refusal returns at once with the control to correct, and nothing is sent.
 */
#include "frontend/dialogues/manage/grouping/grouping_command.h"

#include <cmath>

#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::manage {

CommandOutcome GroupingCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const std::string& data = v.Text("txtData");
  const std::vector<std::string> columns = ElementNames(data);
  if (columns.empty())
    return CommandOutcome::Refuse(std::string(kGroupsNotRecognisedMessage), BoxStyle::kInformation).FocusOn("txtData");
  if (auto refused = TypedRefusal(data, "The data to be grouped", "txtData")) return *refused;
  const bool save = v.Ticked("chkSave");
  const bool saveLevels = save && v.Ticked("chkSaveLevels");
  const std::vector<std::string> groups = ElementNames(v.Text("txtInto"));
  const std::vector<std::string> levels = ElementNames(v.Text("txtLevelsInto"));
  // Checked before the loop, which reads groups[i] for each data column and relies on equal
  // lengths.
  if (save && groups.size() != columns.size())
    return CommandOutcome::Refuse(std::string(kOneGroupColumnEachMessage), BoxStyle::kInformation).FocusOn("txtInto");

  std::string options;
  if (v.Ticked("chkBound") || v.Ticked("chkValue")) {
    const std::string keyword = v.Ticked("chkBound") ? ";BOU " : ";VAL ";
    const std::string& column = v.Text("cboBound");
    const std::string& typed = v.Text("txtBound");
    // An empty choice refuses nothing: the line goes out without the option.
    if (v.Ticked("optWhere", 0) && !column.empty()) {
      if (auto refused = TypedRefusal(column, "The column of boundaries or values", "cboBound")) return *refused;
      options += keyword + NameFromListItem(column);
    } else if (v.Ticked("optWhere", 1) && !typed.empty()) {
      if (auto refused = TypedRefusal(typed, "The boundaries or values", "txtBound")) return *refused;
      options += keyword + typed;
    }
  }
  if (v.Ticked("chkDisplay")) {
    options += ";PER";
    if (v.Ticked("chkOmit")) options += ";NOC";
  }
  if (v.Ticked("chkOmitGroups")) {
    const std::string& limit = v.Text("txtOmitGroups");
    // Text that is no number counts as 0 and, like 0, leaves the option out.
    const double value = conv::ParseNumber(limit).value_or(0);
    // A limit above 0 is a number: it goes as the form read it.
    if (value > 0 && std::isfinite(value)) options += ";OMIt " + limit;
  }
  if (v.Ticked("chkDifferences")) options += ";DIF";

  std::string command;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    command += "GROup " + ElementFromListItem(columns[i]);
    if (save) {
      command += " " + ElementFromListItem(groups[i]);
      // Level columns may run short: with three data columns and two level columns the third line
      // names no level column.
      if (saveLevels && i < levels.size()) command += " " + ElementFromListItem(levels[i]);
    }
    command += options + "\r\n";
  }
  return CommandOutcome::Send(command).ScrollTo(v.Text("txtInto"));
}

}  // namespace tolvar::dialogues::manage
