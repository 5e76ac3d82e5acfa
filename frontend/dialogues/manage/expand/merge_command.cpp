/*
 * Builds the command that copies columns by matching values, once each of the four typed texts has
 * passed its check, and has the worksheet scroll to the targets.
 */
#include "frontend/dialogues/manage/expand/merge_command.h"

#include "frontend/dialogues/support/model/element_lists.h"

namespace tolvar::dialogues::manage {

CommandOutcome MergeCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const std::pair<const char*, const char*> checked[] = {{"txtData", "The columns to copy"},
                                                         {"txtInto", "The columns to copy into"},
                                                         {"cboFrom", "The matching column"},
                                                         {"cboTo", "The column to match with"}};
  // The first text refused ends the build, so the order of the table decides which message the
  // user sees.
  for (const auto& [name, what] : checked)
    if (auto refused = TypedRefusal(v.Text(name), what, name)) return *refused;
  const std::string& into = v.Text("txtInto");
  std::string command = "COPy " + v.Text("txtData") + ";INTo " + into + ";MATch ";
  // The first option matches two columns, as in "MATch X2 X3"; otherwise only the column to match
  // with is named, as in "MATch X3".
  if (v.Ticked("optMatch", 0)) command += NameFromListItem(v.Text("cboFrom")) + " ";
  command += NameFromListItem(v.Text("cboTo"));
  return CommandOutcome::Send(command).ScrollTo(into);
}

}  // namespace tolvar::dialogues::manage
