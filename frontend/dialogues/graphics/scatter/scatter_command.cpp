/*
 * Turns the values of the scatter plot and stem-and-leaf dialogues into one command line each.
 * Both builders take the column text, refuse with the focus on its box if TypedColumnsProblem
 * objects, and then append options for ticked boxes and filled number boxes.
 */
#include "frontend/dialogues/graphics/scatter/scatter_command.h"

#include "frontend/dialogues/graphics/typed_columns.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/blanks.h"

namespace tolvar::dialogues::graphics {
namespace {

// `option` and the typed number, which the form judged and which goes as typed; "" for an empty
// box.
std::string Option(std::string_view option, const std::string& typed) {
  // Trimming serves only the test for emptiness. For ";HEI " a box holding " 3" gives ";HEI  3"
  // with both blanks, while one holding only blanks gives no option.
  return conv::TrimBlanks(typed).empty() ? std::string() : std::string(option) + typed;
}

}  // namespace

CommandOutcome ScatterCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const std::string y = NameFromListItem(v.Text("cboYvar"));
  // Y is judged before X, so when both are wrong the user hears of Y first.
  if (auto problem = TypedColumnsProblem(in.worksheet, y, "The Y-axis variable"))
    return CommandOutcome::Refuse(*problem).FocusOn("cboYvar");
  const std::string x = NameFromListItem(v.Text("cboXvar"));
  if (auto problem = TypedColumnsProblem(in.worksheet, x, "The X-axis variable"))
    return CommandOutcome::Refuse(*problem).FocusOn("cboXvar");
  std::string command = "SCAtter " + y + " " + x;
  if (v.Ticked("chkletter")) command += ";LET";
  return CommandOutcome::Send(command + Option(";HEI ", v.Text("txtHeight")) + Option(";WID ", v.Text("txtWidth")));
}

CommandOutcome StemLeafCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const std::string data = NameFromListItem(v.Text("txtData"));
  if (auto problem = TypedColumnsProblem(in.worksheet, data, "The data to be displayed"))
    return CommandOutcome::Refuse(*problem).FocusOn("txtData");
  // The options follow in a fixed order; with both boxes ticked and width 80, the command ends in
  // ";his;not;pri 80".
  std::string command = "stem " + data;
  if (v.Ticked("chkHist")) command += ";his";
  if (v.Ticked("chkNot")) command += ";not";
  return CommandOutcome::Send(command + Option(";pri ", v.Text("txtWidth")));
}

}  // namespace tolvar::dialogues::graphics
