#include "frontend/dialogues/graphics/windrose/windrose_command.h"

#include "frontend/dialogues/graphics/typed_columns.h"
#include "frontend/dialogues/support/model/element_lists.h"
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

  // The form judged the sectors a number. Only 8, the server's own, goes unsaid; any other text
  // goes as typed, and an empty box counts as 0, so the option goes with nothing after it.
  const std::string& sectors = v.Text("cboSectors");
  if (conv::ParseNumber(sectors).value_or(0) != 8.0) command += ";SEC " + sectors;

  const std::string title(v.Text("txtTitle"));
  if (!conv::TrimBlanks(title).empty()) {
    if (auto problem = QuotedTextProblem(title, "The title"))
      return CommandOutcome::Refuse(*problem).FocusOn("txtTitle");
    command += ";TIT \"" + title + "\"";
  }
  return CommandOutcome::Send(command);
}

}  // namespace tolvar::dialogues::graphics
