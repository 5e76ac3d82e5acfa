/*
 * Builds the command from the typed columns, refusing an empty box first and then text the shared
 * check rejects; "X3, X9" under Lock gives "LOCk X3, X9".
 */
#include "frontend/dialogues/data/lock/lock_command.h"

#include <string>

namespace tolvar::dialogues::data {

CommandOutcome LockCommand(const CommandInputs& inputs) {
  const ControlValues& v = inputs.values;
  const std::string& data = v.Text("txtData");
  if (data.empty())
    return CommandOutcome::Refuse("You must specify the columns to be locked or unlocked").FocusOn("txtData");
  if (auto refused = TypedRefusal(data, "The data columns", "txtData")) return *refused;
  return CommandOutcome::Send((v.Ticked("optLock") ? "LOCk " : "UNLock ") + data);
}

}  // namespace tolvar::dialogues::data
