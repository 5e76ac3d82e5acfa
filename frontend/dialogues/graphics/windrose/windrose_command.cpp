#include "frontend/dialogues/graphics/windrose/windrose_command.h"

#include "frontend/dialogues/graphics/typed_columns.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/macros/probability_plot.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::graphics {

CommandOutcome WindroseCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const std::string direction(v.Text("cboDirection"));
  if (auto problem = TypedColumnsProblem(in.worksheet, direction, "The wind direction"))
    return CommandOutcome::Refuse(*problem).FocusOn("cboDirection");
  std::string command = "ROSe " + ElementFromListItem(direction);

  if (const std::string by(v.Text("cboSpeed")); !by.empty()) {
    if (auto problem = TypedColumnsProblem(in.worksheet, by, "The classes"))
      return CommandOutcome::Refuse(*problem).FocusOn("cboSpeed");
    command += ";BY " + by;
  }

  const std::optional<std::string> sectors = macros::PlotNumberText(v.Text("cboSectors"));
  if (!sectors) return CommandOutcome::Refuse(std::string(kNotANumberMessage)).FocusOn("cboSectors");
  if (conv::ParseNumber(*sectors) != 8.0) command += ";SEC " + *sectors;

  const std::string title(v.Text("txtTitle"));
  if (!conv::TrimBlanks(title).empty()) {
    if (auto problem = QuotedTextProblem(title, "The title"))
      return CommandOutcome::Refuse(*problem).FocusOn("txtTitle");
    command += ";TIT \"" + title + "\"";
  }
  return CommandOutcome::Send(command);
}

}  // namespace tolvar::dialogues::graphics
