#include "frontend/dialogues/data/sort/sort_command.h"

#include <string>

namespace tolvar::dialogues::data {

CommandOutcome SortCommand(const CommandInputs& inputs) {
  const ControlValues& v = inputs.values;
  const std::string& data = v.Text("txtData");
  const std::string& into = v.Text("txtInto");
  if (data.empty()) return CommandOutcome::Refuse("You must specify the columns to be sorted");
  if (into.empty()) return CommandOutcome::Refuse("You must specify the columns to receive the sorted data");
  if (auto problem = TypedTextProblem(data, "The columns to be sorted")) return CommandOutcome::Refuse(*problem);
  if (auto problem = TypedTextProblem(into, "The columns to receive the sorted data"))
    return CommandOutcome::Refuse(*problem);
  std::string command = "SORt " + data + " " + into;
  if (v.Ticked("optDescending")) command += ";DES";
  return CommandOutcome::Send(command).ScrollTo(into);
}

}  // namespace tolvar::dialogues::data
