#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "frontend/dialogues/climatic/degree_day/degree_day_form.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "platform/conventions/blanks.h"

namespace tolvar::dialogues::climatic {
namespace {

// One typed entry of the command: its text as it goes, or the refusal that keeps the dialogue
// open with the focus on the box.
struct Entry {
  std::string text;
  std::optional<CommandOutcome> refusal;
};

// A column box, checked and then turned into its reference (the blanks around it dropped).
Entry Column(const ControlValues& v, const char* box, std::string_view what, std::string (*reference)(std::string_view)) {
  const std::string& typed = v.Text(box);
  if (auto problem = TypedTextProblem(typed, what)) return {{}, CommandOutcome::Refuse(*problem).FocusOn(box)};
  return {reference(conv::TrimBlanks(typed)), std::nullopt};
}

// A number only the server reads, as typed; a blank box stands for `blank` (the thresholds).
Entry Number(const ControlValues& v, const char* box, std::string_view what, std::string_view blank = {}) {
  const std::string& typed = v.Text(box);
  if (conv::TrimBlanks(typed).empty()) return {std::string(blank), std::nullopt};
  if (auto problem = TypedTextProblem(typed, what)) return {{}, CommandOutcome::Refuse(*problem).FocusOn(box)};
  return {typed, std::nullopt};
}

}  // namespace

CommandOutcome DegreeDayCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const bool daily = v.Ticked("chkSaveDaily");
  const bool restrict = v.Ticked("chkRestrict");
  const Entry entries[] = {
      Column(v, "cboData", "The minimum temperatures", NameFromListItem),
      Column(v, "cboData2", "The maximum temperatures", NameFromListItem),
      daily ? Column(v, "cboInto2", "The column for the daily values", ElementFromListItem) : Entry{},
      Column(v, "cboInto", "The column for the heat sum", ElementFromListItem),
      Number(v, "txtLower", "The lower threshold", kDegreeDayLowerDefault),
      Number(v, "txtUpper", "The upper threshold", kDegreeDayUpperDefault),
      restrict ? Number(v, "txtFrom", "The first row") : Entry{},
      restrict ? Number(v, "txtTo", "The last row") : Entry{},
  };
  for (const Entry& entry : entries)
    if (entry.refusal) return *entry.refusal;
  const auto& [minimum, maximum, dailyInto, sumInto, lower, upper, from, to] = entries;

  std::string command = "DEGree " + minimum.text + " " + maximum.text;
  if (!dailyInto.text.empty()) command += " " + dailyInto.text;
  if (!sumInto.text.empty()) command += ";SUM " + sumInto.text;
  command += ";REStrict " + lower.text + " " + upper.text;
  if (!from.text.empty() && !to.text.empty()) command += ";FROm " + from.text;
  if (!to.text.empty()) command += ";TO " + to.text;
  command += v.Ticked("optSine", 0) ? ";SINe" : ";NOSine";

  CommandOutcome outcome = CommandOutcome::Send(std::move(command));
  // The worksheet shows the lowest of the columns the command fills.
  const std::string results(conv::TrimBlanks(sumInto.text + " " + dailyInto.text));
  if (!results.empty()) outcome.ScrollTo(results);
  return outcome;
}

}  // namespace tolvar::dialogues::climatic
