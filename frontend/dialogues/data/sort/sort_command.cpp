/*
 * Builds the sort command from the two column texts, or refuses and names the box to focus.
 */
#include "frontend/dialogues/data/sort/sort_command.h"

#include <string>

namespace tolvar::dialogues::data {

CommandOutcome SortCommand(const CommandInputs& inputs) {
  const ControlValues& v = inputs.values;
  const std::string& data = v.Text("txtData");
  const std::string& into = v.Text("txtInto");
  if (data.empty()) return CommandOutcome::Refuse("You must specify the columns to be sorted").FocusOn("txtData");
  if (into.empty())
    return CommandOutcome::Refuse("You must specify the columns to receive the sorted data").FocusOn("txtInto");
  // Both texts go into the command unquoted, so these checks must come before it is put together.
  if (auto refused = TypedRefusal(data, "The columns to be sorted", "txtData")) return *refused;
  if (auto refused = TypedRefusal(into, "The columns to receive the sorted data", "txtInto")) return *refused;
  std::string command = "SORt " + data + " " + into;
  // Ascending adds no option, so optAscending is not read.
  if (v.Ticked("optDescending")) command += ";DES";
  return CommandOutcome::Send(command).ScrollTo(into);
}

}  // namespace tolvar::dialogues::data
