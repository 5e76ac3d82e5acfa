/*
 * Turns the dialogue's values into SELect lines that append to shared targets. The typed texts are
 * checked first, and the first refusal ends the work before any line is built. The options are
 * then put together once, and the loop over the source columns repeats them on each line.
 */
#include "frontend/dialogues/manage/select_stack/select_stack_command.h"

#include <tuple>

#include "frontend/dialogues/manage/common/column_placeholder.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"

namespace tolvar::dialogues::manage {

CommandOutcome SelectAndStackCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const std::pair<const char*, const char*> checked[] = {{"txtData", "The columns to select from"},
                                                         {"cboInto", "The column to select into"},
                                                         {"cboCarry", "The column to carry"},
                                                         {"cboCarryInto", "The column to carry into"},
                                                         {"txtFormula", "The condition"}};
  for (const auto& [name, what] : checked)
    if (auto refused = TypedRefusal(v.Text(name), what, name)) return *refused;

  // The server reads the counts: each goes as typed, a decimal comma too.
  std::string options = ";APP";
  // The index pairs an option button with its own count box. Index 2, "All", has no entry, so it
  // sends ;APP alone.
  for (const auto& [index, option, what] : {std::tuple{0, ";FIRst", "The number of first rows"},
                                            std::tuple{1, ";LASt", "The number of last rows"}}) {
    // The count of an unticked option is neither checked nor sent.
    if (!v.Ticked("OptSel", index)) continue;
    options += option;
    const std::string& count = v.Text("txtFirst", index);
    // An empty count leaves the bare option, as in ;APP;LASt.
    if (count.empty()) continue;
    if (auto refused = TypedRefusal(count, what, ControlKey("txtFirst", index))) return *refused;
    options += " " + count;
  }

  const std::string carry = NameFromListItem(v.Text("cboCarry"));
  // Without a carried column the separating spaces stay, giving "SELect X1 ;INTo X10 ;IF".
  const std::string targets = v.Text("cboInto") + " " + v.Text("cboCarryInto");
  std::string lines;
  for (const std::string& name : ElementNames(v.Text("txtData"))) {
    const std::string source = ElementFromListItem(name);
    lines += "SELect " + source + " " + carry + ";INTo " + targets + ";IF " +
             ReplaceColumnPlaceholder(v.Text("txtFormula"), source) + options + "\r\n";
  }
  return CommandOutcome::Send(lines).ScrollTo(v.Text("cboInto") + v.Text("cboCarryInto"));
}

}  // namespace tolvar::dialogues::manage
