/*
 * Turns the form's values into the text for the server, or into a refusal that puts the focus on
 * the box concerned. The checks come first and return at once. After them the options are put
 * together a single time, and the loop adds them to a line for each data column.
 */
#include "frontend/dialogues/manage/check_duplication/duplicates_command.h"

#include <cmath>

#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::manage {

CommandOutcome DuplicatesCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const std::string& data = v.Text("txtData");
  const std::string& into = v.Text("txtInto");
  const bool save = v.Ticked("chkSave");
  const std::vector<std::string> columns = ElementNames(data);
  if (columns.empty())
    return CommandOutcome::Refuse(std::string(kColumnsNotRecognisedMessage), BoxStyle::kInformation).FocusOn("txtData");
  if (auto refused = TypedRefusal(data, "The data to be checked", "txtData")) return *refused;
  const std::vector<std::string> targets = ElementNames(into);
  // The loop pairs data and targets by position, so without this check three data columns and two
  // targets would read past the end of targets.
  if (save && targets.size() != columns.size())
    return CommandOutcome::Refuse(std::string(kOneFrequencyColumnEachMessage), BoxStyle::kInformation)
        .FocusOn("txtInto");

  std::string options;
  if (v.Ticked("chkCumulative")) options += ";CUM";
  if (v.Ticked("chkGap")) {
    options += ";GAP";
    // A gap of 1 is the server's own, and 0 none; any other is a number and goes as the form
    // read it.
    const std::string& gap = v.Text("txtGapSize");
    const double size = conv::ParseNumber(gap).value_or(0);
    // "1.0" parses to 1 and "-2" fails size > 0, so both leave a bare GAP.
    if (size != 1 && size > 0 && std::isfinite(size)) options += " " + gap;
  }

  std::string command;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    command += "DUP " + ElementFromListItem(columns[i]);
    if (save) command += ";FRE " + ElementFromListItem(targets[i]);
    command += options + "\r\n";
  }
  return CommandOutcome::Send(command).ScrollTo(into);
}

}  // namespace tolvar::dialogues::manage
