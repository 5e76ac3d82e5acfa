#include "frontend/dialogues/data/enter_data/enter_data_command.h"

#include <optional>
#include <string>
#include <string_view>

#include "frontend/dialogues/support/model/element_lists.h"

namespace tolvar::dialogues::data {
namespace {

constexpr std::string_view kNothingToEnter = "You must specify the values to enter and where to enter them";
constexpr std::string_view kEnterTargetWhat = "The element to enter into";

// Why the row cannot go into the command, or nothing.
std::optional<std::string> RowProblem(const std::string& target, const std::string& data) {
  if (auto problem = TypedTextProblem(target, kEnterTargetWhat)) return problem;
  return TypedTextProblem(data, "The entry for " + target);
}

}  // namespace

bool EntersColumn(const ControlValues& values) {
  return !values.Text("cboInto").empty() && !values.Text("txtFormula").empty();
}

CommandOutcome EnterDataCommand(const CommandInputs& inputs) {
  const ControlValues& values = inputs.values;
  std::string command;
  for (const char kind : {'S', 'L', 'K'}) {
    const std::string box = std::string("txt") + kind, into = std::string("cbo") + kind;
    for (int row = 0; row < kEntryRows; ++row) {
      const std::string& target = values.Text(into, row);
      const std::string& data = values.Text(box, row);
      if (target.empty() || data.empty()) continue;
      if (auto problem = RowProblem(target, data)) return CommandOutcome::Refuse(*problem);
      command += "ENTer " + target + ";DATa " + data + "\r\n";
    }
  }
  if (EntersColumn(values)) {
    const std::string& typed = values.Text("cboInto");
    if (auto problem = RowProblem(typed, values.Text("txtFormula"))) return CommandOutcome::Refuse(*problem);
    command += "ENTer " + ElementFromListItem(typed) + ";DATa " + values.Text("txtFormula");
  }
  if (command.empty()) return CommandOutcome::Refuse(std::string(kNothingToEnter));
  return CommandOutcome::Send(std::move(command)).ScrollTo(ElementFromListItem(values.Text("cboInto")), 1);
}

}  // namespace tolvar::dialogues::data
