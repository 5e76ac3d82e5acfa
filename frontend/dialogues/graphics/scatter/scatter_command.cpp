#include "frontend/dialogues/graphics/scatter/scatter_command.h"

#include <optional>

#include "frontend/dialogues/graphics/typed_columns.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/macros/probability_plot.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"

namespace tolvar::dialogues::graphics {
namespace {

// Appends `option` and the typed number ("," read as ".") unless the box is empty; false for a
// text that is no number.
bool AppendNumber(std::string& command, std::string_view option, std::string_view typed) {
  if (typed.empty()) return true;
  const std::optional<std::string> number = macros::PlotNumberText(typed);
  if (!number) return false;
  command += std::string(option) + *number;
  return true;
}

CommandOutcome NotANumber(std::string_view box) {
  return CommandOutcome::Refuse(std::string(kNotANumberMessage)).FocusOn(std::string(box));
}

}  // namespace

CommandOutcome ScatterCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const std::string y = NameFromListItem(v.Text("cboYvar"));
  if (auto problem = TypedColumnsProblem(in.worksheet, y, "The Y-axis variable"))
    return CommandOutcome::Refuse(*problem).FocusOn("cboYvar");
  const std::string x = NameFromListItem(v.Text("cboXvar"));
  if (auto problem = TypedColumnsProblem(in.worksheet, x, "The X-axis variable"))
    return CommandOutcome::Refuse(*problem).FocusOn("cboXvar");
  std::string command = "SCAtter " + y + " " + x;
  if (v.Ticked("chkletter")) command += ";LET";
  if (!AppendNumber(command, ";HEI ", v.Text("txtHeight"))) return NotANumber("txtHeight");
  if (!AppendNumber(command, ";WID ", v.Text("txtWidth"))) return NotANumber("txtWidth");
  return CommandOutcome::Send(command);
}

CommandOutcome StemLeafCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const std::string data = NameFromListItem(v.Text("txtData"));
  if (auto problem = TypedColumnsProblem(in.worksheet, data, "The data to be displayed"))
    return CommandOutcome::Refuse(*problem).FocusOn("txtData");
  std::string command = "stem " + data;
  if (v.Ticked("chkHist")) command += ";his";
  if (v.Ticked("chkNot")) command += ";not";
  if (!AppendNumber(command, ";pri ", v.Text("txtWidth"))) return NotANumber("txtWidth");
  return CommandOutcome::Send(command);
}

}  // namespace tolvar::dialogues::graphics
