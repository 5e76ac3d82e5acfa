#include "frontend/dialogues/manage/select_stack/select_stack_command.h"

#include "frontend/dialogues/manage/common/column_placeholder.h"
#include "frontend/dialogues/support/model/typed_entries.h"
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
    if (auto problem = TypedTextProblem(v.Text(name), what)) return CommandOutcome::Refuse(*problem);

  std::string options = ";APP";
  for (const auto& [index, option] : {std::pair{0, ";FIRst"}, std::pair{1, ";LASt"}}) {
    if (!v.Ticked("OptSel", index)) continue;
    options += option;
    const std::string& count = v.Text("txtFirst", index);
    if (count.empty()) continue;
    const std::optional<std::string> number = TypedNumberText(count);
    if (!number) return CommandOutcome::Refuse(std::string(kNotANumberMessage));
    options += " " + *number;
  }

  const std::string carry = NameFromListItem(v.Text("cboCarry"));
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
