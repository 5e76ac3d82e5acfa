/*
 * Turns the values of the copy form into one command text or a refusal that points at the control
 * to correct. CopyColumnsCommand checks the typed references, then branches to the current or the
 * other worksheet, and afterwards adds scrolling and the confirmation question to a command that
 * was accepted. The helpers share NeededTargets and CopiedKind, so counting and wording follow the
 * same rules.
 */
#include "frontend/dialogues/manage/duplicate_columns/copy_columns_command.h"

#include "frontend/dialogues/support/model/server_file.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"

namespace tolvar::dialogues::manage {
namespace {

bool Blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

bool FromAnother(const ControlValues& v) { return v.Ticked("optAnother"); }
// The tick counts for data columns only; with labels chosen it is ignored and a plain copy is
// made.
bool Transposed(const ControlValues& v) { return v.Ticked("chkTranspose") && CopiedKind(v) == kColumns; }

CommandOutcome WithinTheWorksheet(const ControlValues& v, const WorksheetView& ws) {
  const std::string& data = v.Text("txtData");
  const std::string& into = v.Text("txtInto");
  const std::int32_t needed = NeededTargets(v, ws);
  // The counts must match exactly: if X1 holds 5 values, transposing it into X10-X12 is refused
  // with "5 Columns are needed...".
  if (needed != CountElements(into))
    return CommandOutcome::Refuse(std::to_string(needed) + std::string(kColumnsNeededMessage)).FocusOn("txtInto");
  const std::string command = Transposed(v) ? "SELect " + data + ";TRA" : "COPy " + data;
  return CommandOutcome::Send(command + ";INTo " + into);
}

CommandOutcome FromAnotherWorksheet(const ControlValues& v, const ServerFile& file) {
  if (Blank(v.Text("txtFileName")))
    return CommandOutcome::Refuse(std::string(kNoWorksheetNameMessage)).FocusOn("txtFileName");
  if (!file.problem.empty()) return CommandOutcome::Refuse(file.problem, BoxStyle::kInformation).FocusOn("txtFileName");
  std::string command = "INPut @" + file.path;
  // The command ends after the path here, so the data, target and transpose values are not read.
  if (v.Ticked("chkWhole")) return CommandOutcome::Send(command);
  const std::string& data = v.Text("txtData");
  if (!data.empty()) {
    if (data.find('\'') != std::string::npos)
      return CommandOutcome::Refuse(std::string(kNoOtherNamesMessage), BoxStyle::kInformation).FocusOn("txtData");
    command += " " + data;
  }
  command += ";INTo " + v.Text("txtInto");
  if (v.Ticked("chkTranspose")) command += ";TRA";
  return CommandOutcome::Send(command);
}

}  // namespace

int CopiedKind(const ControlValues& v) { return v.Ticked("optType", 1) ? kLabelColumns : kColumns; }

std::int32_t NeededTargets(const ControlValues& v, const WorksheetView& ws) {
  const std::string& data = v.Text("txtData");
  if (!Transposed(v)) return CountElements(data);
  // No length is looked up for a transposed copy from another file, because `ws` describes the
  // current worksheet.
  if (FromAnother(v)) return 0;
  const std::vector<std::string> names = ElementNames(data);
  return names.empty() ? 0 : WsGetElementLength(ws, CopiedKind(v), ElementNumber(names.front()));
}

CommandOutcome CopyColumnsCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const WorksheetView& ws = in.worksheet;
  const bool whole = FromAnother(v) && v.Ticked("chkWhole");
  // Both texts go unused for a whole worksheet, so leftovers in them must not cause a refusal.
  if (!whole) {
    if (auto refused = TypedRefusal(v.Text("txtData"), "The columns to copy", "txtData")) return *refused;
    if (auto refused = TypedRefusal(v.Text("txtInto"), "The columns to paste into", "txtInto")) return *refused;
  }
  CommandOutcome outcome = FromAnother(v)
                               ? FromAnotherWorksheet(v, ServerFileOf(v.Text("txtFileName"), in.program.serverPathName))
                               : WithinTheWorksheet(v, ws);
  if (!outcome.Refused() && !whole) outcome.ScrollTo(v.Text("txtInto"));
  if (!outcome.Refused() && CopiesIntoAFilledWorksheet(v, ws)) outcome.AskOkCancel(std::string(kReceiverNotEmptyMessage));
  return outcome;
}

bool CopyColumnsReady(const ControlValues& v) {
  return (!v.Text("txtData").empty() && !v.Text("txtInto").empty()) || v.Ticked("chkWhole");
}

// Only data columns in use count; a worksheet holding nothing but labels gives false.
bool CopiesIntoAFilledWorksheet(const ControlValues& v, const WorksheetView& ws) {
  return FromAnother(v) && v.Ticked("chkWhole") && WsGetElementsInUse(ws, kColumns) > 0;
}

}  // namespace tolvar::dialogues::manage
