/*
 * Builds the text of the ENTer commands from the entry boxes. The three kinds with rows come
 * first, then the data column. Each filled pair of target and data passes RowProblem before it
 * joins the command, so the first pair at fault refuses the whole text and nothing is sent in
 * part.
 */
#include "frontend/dialogues/data/enter_data/enter_data_command.h"

#include <optional>
#include <string>
#include <string_view>

#include "frontend/dialogues/support/model/element_lists.h"

namespace tolvar::dialogues::data {
namespace {

constexpr std::string_view kNothingToEnter = "You must specify the values to enter and where to enter them";
constexpr std::string_view kEnterTargetWhat = "The element to enter into";

// Why the row of the target box and the data box cannot go into the command, with the focus on
// the box at fault; or nothing.
std::optional<CommandOutcome> RowProblem(const ControlValues& values, const std::string& into, const std::string& box) {
  const std::string& target = values.Text(into);
  // The target is checked first because the message about the data names it.
  if (auto refused = TypedRefusal(target, kEnterTargetWhat, into)) return refused;
  return TypedRefusal(values.Text(box), "The entry for " + target, box);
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
      // The form proposes a target for each row, so a target without data is the normal state and
      // no error.
      if (target.empty() || data.empty()) continue;
      if (auto refused = RowProblem(values, ControlKey(into, row), ControlKey(box, row))) return *refused;
      command += "ENTer " + target + ";DATa " + data + "\r\n";
    }
  }
  if (EntersColumn(values)) {
    const std::string& typed = values.Text("cboInto");
    if (auto refused = RowProblem(values, "cboInto", "txtFormula")) return *refused;
    // The box can hold a whole list item, so the element is taken from it before it goes into the
    // command.
    command += "ENTer " + ElementFromListItem(typed) + ";DATa " + values.Text("txtFormula");
  }
  // Nothing given: the column's entry is the one to fill.
  if (command.empty())
    return CommandOutcome::Refuse(std::string(kNothingToEnter))
        .FocusOn(values.Text("cboInto").empty() ? "cboInto" : "txtFormula");
  // The scroll goes to the data column's target also when only the rows above were filled.
  return CommandOutcome::Send(std::move(command)).ScrollTo(ElementFromListItem(values.Text("cboInto")), 1);
}

}  // namespace tolvar::dialogues::data
