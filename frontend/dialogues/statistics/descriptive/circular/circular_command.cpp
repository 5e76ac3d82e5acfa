/*
 * Turns the circular dialogue's control values into one command line, growing it option by option
 * from the data column through the full circle to the optional extras. Each typed text is checked
 * before it is appended, and the first refusal ends the build, so a partly built line is never
 * sent.
 */
#include "frontend/dialogues/statistics/descriptive/circular/circular_command.h"

#include <string>

#include "frontend/dialogues/statistics/common/analysis_options.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "platform/conventions/blanks.h"

namespace tolvar::dialogues::statistics {

CommandOutcome CircularCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const std::string& data = v.Text("cboData");
  if (conv::TrimBlanks(data).empty())
    return CommandOutcome::Refuse("You must specify the data column").FocusOn("cboData");
  if (auto refused = TypedRefusal(data, "The data column", "cboData")) return *refused;
  std::string line = "CIRcular " + NameFromListItem(data);

  // 360 however written is the server's own; any other full circle goes as typed, and an empty
  // box as ";FULl " with nothing after it.
  const std::string& total = v.Text("cboTotal");
  // A text reading 360 is never appended, so it skips the check as well. Any other text goes in
  // unchanged: " 24" gives ";FULl  24", with both blanks.
  if (LeadingNumber(total) != 360.0) {
    if (auto refused = TypedRefusal(total, "The full circle", "cboTotal")) return *refused;
    line += ";FULl " + total;
  }

  // Hiding the options frame leaves its values in place, so this tick alone keeps them out of the
  // command.
  if (v.Ticked("chkOptions")) {
    if (v.Ticked("chkVonMises")) line += ";VON";
    if (v.Ticked("chkSkew")) line += ";ALL";
    const std::string& weights = v.Text("cboData2");
    if (!conv::TrimBlanks(weights).empty()) {
      if (auto refused = TypedRefusal(weights, "The column of weights", "cboData2")) return *refused;
      line += ";WEIght " + NameFromListItem(weights);
    }
    const std::string& omit = v.Text("txtOmit");
    if (!conv::TrimBlanks(omit).empty()) {
      if (auto refused = TypedRefusal(omit, "The lower limit", "txtOmit")) return *refused;
      line += ";REStrict " + omit;
    }
  }
  return CommandOutcome::Send(std::move(line));
}

}  // namespace tolvar::dialogues::statistics
