/*
 * Turns the form's values into one MAKe line, or into a refusal that puts the focus on the box at
 * fault. The line grows in a fixed order: the target column, the label column, the starting month,
 * the period word, then a count for row positions or the dates column. The small tests on the
 * chosen period serve the form's rules, so that the boxes shown follow the same period indexes as
 * the line.
 */
#include "frontend/dialogues/manage/add_factor/make_command.h"

#include <optional>
#include <string>

#include "frontend/dialogues/support/model/new_worksheet_frame.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/typed_whole_number.h"

namespace tolvar::dialogues::manage {
namespace {

std::string TrimmedText(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

}  // namespace

// The result is always 0 to 6, so callers index the period tables with it unchecked.
int ChosenPeriod(const ControlValues& v) {
  for (int i = 0; i < static_cast<int>(kPeriodTags.size()); ++i)
    if (v.Ticked("optPeriod", i)) return i;
  return 0;
}

bool ShowsNumberOfPeriods(const ControlValues& v) { return !v.Ticked("optMethod", 1) && ChosenPeriod(v) < 4; }
bool ShowsNumberOfMonths(const ControlValues& v) { return !v.Ticked("optMethod", 1) && ChosenPeriod(v) >= 4; }
bool ShowsLabelColumn(const ControlValues& v) {
  const int period = ChosenPeriod(v);
  return v.Ticked("chkLabel") && period != 4 && period != 5;
}

CommandOutcome MakeCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const WorksheetView& ws = in.worksheet;
  int p = 6;
  for (int i = 0; i < 6; ++i)
    if (v.Ticked("optPeriod", i)) {
      p = i;
      break;
    }
  const std::string into = ElementFromListItem(TrimmedText(v.Text("cboInto")));
  // The text becomes part of a command line in which ";" starts an option, so X5:QUIt is refused
  // while 'Mon;th' passes, its ";" being inside apostrophes.
  if (auto refused = TypedRefusal(into, "The column to save into", "cboInto")) return *refused;
  // The form read the count as a whole number when it showed the box; the count goes as typed.
  const std::string& periodText = v.Text("txtPeriod");
  std::optional<std::int32_t> periods;
  // An empty box leaves the count unset: none is sent, and the label check below takes it as 0.
  if (!TrimmedText(periodText).empty())
    periods =
        conv::TypedWholeNumber(periodText, conv::kWholeNumberMin, conv::kWholeNumberMax, {.refuseFractions = true});

  std::string command = "MAKe " + into;
  const std::string label = ElementFromListItem(TrimmedText(v.Text("cboLabel")));
  if (v.Ticked("chkLabel") && !label.empty()) {
    if (auto refused = TypedRefusal(label, "The label column", "cboLabel")) return *refused;
    command += " " + label;
    // Each period needs its own row of labels: 51 periods are refused with label columns of 20
    // rows, 12 are not.
    if (periods.value_or(0) > WsGetKindLength(ws, kLabelColumns))
      return CommandOutcome::Refuse(std::string(kLabelsTooShortMessage)).FocusOn("cboLabel");
  }
  const int month = MonthNumber(v.Text("cboMonths"));
  if (month > 1) command += ";STArt " + std::to_string(month);
  command += ";" + std::string(kPeriodTags[static_cast<std::size_t>(p)]);
  if (v.Ticked("optMethod", 0)) {
    // The standard count goes unsaid for a year starting in January: 36 dekads give ";DEC", 18
    // give ";DEC 18". After a later start it is sent even when standard, as in ";STArt 3;WEE 52".
    // The number is compared but the typed text is sent, so 36.0 counts as 36.
    if (periods && (month > 1 || *periods < kPeriodCounts[static_cast<std::size_t>(p)])) command += " " + periodText;
  } else {
    const std::string date = ElementFromListItem(TrimmedText(v.Text("cboDate")));
    // A box holding only blanks is empty once trimmed, and is refused here too.
    if (date.empty()) return CommandOutcome::Refuse(std::string(kNoDateColumnMessage)).FocusOn("cboDate");
    if (auto refused = TypedRefusal(date, "The column of dates", "cboDate")) return *refused;
    command += ";DATe " + date;
  }

  // The worksheet shows the lower of the new column (when it exists already) and the first free one.
  std::int32_t scrollTo = ElementNumberFromReference(ws, into);
  const std::int32_t firstFree = ElementNumber(NextFreeElement(ws, kColumns));
  // A name that is not yet a column has no number, so the first free column stands in for it. With
  // X3 free, saving into X4 still scrolls to X3.
  if (scrollTo <= 0 || (firstFree > 0 && firstFree < scrollTo)) scrollTo = firstFree;
  CommandOutcome outcome = CommandOutcome::Send(command);
  if (scrollTo > 0) outcome.ScrollTo("X" + std::to_string(scrollTo));
  return outcome;
}

}  // namespace tolvar::dialogues::manage
