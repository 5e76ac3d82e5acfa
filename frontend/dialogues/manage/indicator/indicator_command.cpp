/*
 * Turns the dialogue's values into one INDicator command or a refusal that names the box to
 * correct. Parts are checked and appended in order: factor and target columns, then the x
 * variable, then the level left out, and the first problem ends the work before anything is sent.
 */
#include "frontend/dialogues/manage/indicator/indicator_command.h"

#include "frontend/dialogues/support/model/element_lists.h"

namespace tolvar::dialogues::manage {
namespace {

// Empty text counts as blank too, since the search then also finds nothing.
bool Blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

CommandOutcome IndicatorCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const std::string& factor = v.Text("cboData");
  const std::string& into = v.Text("txtInto");
  if (auto refused = TypedRefusal(factor, "The factor", "cboData")) return *refused;
  // Tested before the general check so that an empty box gets the message about free columns.
  if (Blank(into)) return CommandOutcome::Refuse(std::string(kNoIndicatorColumnsMessage)).FocusOn("txtInto");
  if (auto refused = TypedRefusal(into, "The columns for the indicators", "txtInto")) return *refused;
  std::string command = "INDicator " + NameFromListItem(factor) + " " + into;

  const std::string& variable = v.Text("cboData2");
  // A ticked box with no variable chosen adds nothing and is not an error.
  if (v.Ticked("chkOptions") && !Blank(variable)) {
    if (auto refused = TypedRefusal(variable, "The x variable", "cboData2")) return *refused;
    command += ";VARiable " + NameFromListItem(variable);
  }

  // With optNone, or optLevel and a blank level, no branch applies and the command ends without a
  // choice of level.
  if (v.Ticked("optFirst")) {
    command += ";FIRst";
  } else if (v.Ticked("optLast")) {
    command += ";LASt";
  } else if (v.Ticked("optLevel") && !Blank(v.Text("txtLevel"))) {
    // The server reads the level: it goes as typed, a decimal comma too.
    const std::string& level = v.Text("txtLevel");
    if (auto refused = TypedRefusal(level, "The level number", "txtLevel")) return *refused;
    command += ";BASe " + level;
  }
  return CommandOutcome::Send(command).ScrollTo(into);
}

}  // namespace tolvar::dialogues::manage
