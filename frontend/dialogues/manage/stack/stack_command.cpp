/*
 * Turns the values of the stack dialogue into one command text, or into a refusal that names the
 * control to correct. The stacked columns and their target come first, then the factor with its
 * label, the repeated columns and the value to omit, each of these behind its tick box. Typed
 * texts pass TypedRefusal before they are appended, because a stray ";" in one would start a
 * further part of the command. The first refusal ends the work, so no partial command is returned.
 */
#include "frontend/dialogues/manage/stack/stack_command.h"

#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::manage {
namespace {

std::string TrimmedValue(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The value to leave out as the command carries it: a star names a missing-value code, which
// goes as the program writes numbers; anything else is the server's to read and goes trimmed,
// a decimal comma included.
std::string OmittedValue(std::string_view typed, const WorksheetView& ws) {
  const std::string value = TrimmedValue(typed);
  // The number of stars less one is the index of the code: "***" asks for index 2, which is 0.25
  // in the test's worksheet.
  if (value == "*" || value == "**" || value == "***")
    return conv::CStr(WsGetMissingValue(ws, static_cast<int>(value.size()) - 1));
  return value;
}

}  // namespace

CommandOutcome StackCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const WorksheetView& ws = in.worksheet;
  const std::string& data = v.Text("txtData");
  const std::string& into = v.Text("cboInto");
  if (auto refused = TypedRefusal(data, "The columns to stack", "txtData")) return *refused;
  if (auto refused = TypedRefusal(into, "The column to stack into", "cboInto")) return *refused;
  std::string command = "JOIn " + data + ";INTo " + into;

  const std::string& factor = v.Text("cboSubscripts");
  if (v.Ticked("chkSubscripts") && !factor.empty()) {
    if (auto refused = TypedRefusal(factor, "The factor column", "cboSubscripts")) return *refused;
    command += ";FACtor " + factor;
    const std::string& label = v.Text("cboLabel");
    // The label is a second word of FACtor, so it is considered only once a factor column has been
    // added.
    if (v.Ticked("chkLabel") && !label.empty()) {
      if (auto refused = TypedRefusal(label, "The label column", "cboLabel")) return *refused;
      command += " " + label;
    }
  }

  const std::string& repeat = v.Text("txtData1");
  const std::string& repeatInto = v.Text("txtInto1");
  if (v.Ticked("chkRepeat") && !repeat.empty() && !repeatInto.empty()) {
    if (auto refused = TypedRefusal(repeat, "The columns to repeat", "txtData1")) return *refused;
    if (auto refused = TypedRefusal(repeatInto, "The columns to repeat into", "txtInto1")) return *refused;
    // X4 into X20-X21 is one column against two and is refused.
    if (CountElements(repeat) != CountElements(repeatInto))
      return CommandOutcome::Refuse(std::string(kRepeatCountMessage)).FocusOn("txtInto1");
    command += ";REPeat " + repeat + ";RINto " + repeatInto;
  }

  // Spaces alone count as no value, so they add no omit part.
  if (v.Ticked("chkOmit") && !TrimmedValue(v.Text("TxtOmit")).empty()) {
    if (auto refused = TypedRefusal(v.Text("TxtOmit"), "The value to omit", "TxtOmit")) return *refused;
    command += ";omit " + OmittedValue(v.Text("TxtOmit"), ws);
  }
  return CommandOutcome::Send(command).ScrollTo(into);
}

}  // namespace tolvar::dialogues::manage
