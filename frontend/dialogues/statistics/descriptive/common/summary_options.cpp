/*
 * Turns the text of summary dialogue boxes into pieces of a command, or into a refusal that the
 * caller must pass on instead of sending anything.
 */
#include "frontend/dialogues/statistics/descriptive/common/summary_options.h"

#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"

namespace tolvar::dialogues::statistics {

// Only ' ' separates; runs of blanks and blanks at the ends add nothing, so " 10  50 " gives 2.
// After the last item both searches yield npos, which ends the loop.
int CountBlankSeparated(std::string_view text) {
  int count = 0;
  for (std::size_t at = text.find_first_not_of(' '); at != std::string_view::npos;
       at = text.find_first_not_of(' ', text.find(' ', at)))
    ++count;
  return count;
}

std::variant<std::string, CommandOutcome> RestrictionOption(const ui::ControlValues& values) {
  const std::string& begin = values.Text("txtRestrictBegin");
  // An empty lower bound drops the whole option, even with an upper one typed, and neither text is
  // then checked.
  if (!values.Ticked("chkRestrict") || begin.empty()) return std::string();
  const std::string& end = values.Text("txtRestrictEnd");
  for (const char* box : {"txtRestrictBegin", "txtRestrictEnd"})
    if (auto refused = TypedRefusal(values.Text(box), "The values to restrict the data between", box)) return *refused;
  // Bounds go as typed; an empty upper one leaves "RES 0 " with its trailing blank.
  return ";RES " + begin + " " + end;
}

std::string SummarySaveColumn(std::string_view text) { return TidyQuotedNames(ElementFromListItem(text)); }

std::variant<std::string, CommandOutcome> WithNewColumnNames(const WorksheetView& ws, std::string_view names,
                                                             std::string command) {
  // The command is passed too, so that a column it already names is not given to a new name.
  const std::optional<std::string> lines = NamesProblemNote(ws, names, command);
  if (!lines) return CommandOutcome::Refuse(std::string(kInsufficientColumnsMessage));
  return *lines + command;
}

}  // namespace tolvar::dialogues::statistics
