/*
 * Turns the dialogue's control values into one SPLit command, or into a refusal if a text fails
 * its check. The column, the Into list and the factor are checked first, in that order, and the
 * first refusal ends the build. The ROW clause and the CARry/CINto pair are checked only when they
 * are going to be added.
 */
#include "frontend/dialogues/manage/unstack/unstack_command.h"

#include "frontend/dialogues/support/model/element_lists.h"

namespace tolvar::dialogues::manage {

CommandOutcome UnstackCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const std::pair<const char*, const char*> checked[] = {
      {"cboData", "The column to be split"}, {"txtInto", "The columns to split into"}, {"cboFactor", "The factor"}};
  for (const auto& [name, what] : checked)
    if (auto refused = TypedRefusal(v.Text(name), what, name)) return *refused;
  const std::string& into = v.Text("txtInto");
  std::string command = "SPLit " + NameFromListItem(v.Text("cboData")) + ";INTo " + into + ";BY " +
                        NameFromListItem(v.Text("cboFactor"));
  const std::string& rows = v.Text("cboRow");
  // A ticked box with no rows column chosen adds no clause.
  if (v.Ticked("chkRow") && !rows.empty()) {
    if (auto refused = TypedRefusal(rows, "The column that defines the rows", "cboRow")) return *refused;
    command += ";ROW " + rows;
  }
  const std::string& carry = v.Text("txtCarry");
  const std::string& carryInto = v.Text("txtCarryInto");
  // CARry and CINto go together or not at all, so one empty box drops both.
  if (v.Ticked("chkCarry") && !carry.empty() && !carryInto.empty()) {
    if (auto refused = TypedRefusal(carry, "The columns to be carried", "txtCarry")) return *refused;
    if (auto refused = TypedRefusal(carryInto, "The columns to carry into", "txtCarryInto")) return *refused;
    command += ";CARry " + carry + ";CINto " + carryInto;
  }
  return CommandOutcome::Send(command).ScrollTo(into);
}

}  // namespace tolvar::dialogues::manage
