/*
 * Turns the dialogue's element list, format and month into one format call per column or constant,
 * or into a refusal that carries no calls. The format text is settled once, before the list is
 * walked, so each call holds the same string. The form's builder then wraps the result for the
 * frame, either as a refusal that puts the focus on the data box or as worksheet formats.
 */
#include "frontend/dialogues/data/column_format/column_format_calls.h"

#include <array>
#include <utility>

#include "frontend/worksheet/elements/element_references.h"

namespace tolvar::dialogues::data {
namespace {

constexpr std::array<std::string_view, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                      "July",    "August",   "September", "October", "November", "December"};

// The match is exact and case-sensitive: "July" gives 7, while "" or "july" gives 0.
int MonthPosition(std::string_view month) {
  for (std::size_t i = 0; i < kMonths.size(); ++i)
    if (kMonths[i] == month) return static_cast<int>(i) + 1;
  return 0;
}

}  // namespace

std::string ChosenFormat(std::string_view format, std::string_view month) {
  std::string chosen(format);
  // A typed "Day of year5" is not equal to the constant, so it keeps its own 5.
  if (format == kDayOfYear) chosen += std::to_string(MonthPosition(month));
  return chosen;
}

FormatOutcome ColumnFormatCalls(const ControlValues& values) {
  FormatOutcome outcome;
  const std::string format = ChosenFormat(values.Text("cboFormat"), values.Text("cboMonth"));
  for (const std::string& reference : ElementNames(values.Text("txtData"))) {
    const char letter = reference.front();
    if (letter == '\'') continue;  // a column by name has no number
    if (letter != 'X' && letter != 'K') {
      // With "X1 S3" the call for X1 is already gathered when S3 is met; clearing it keeps a
      // refused list from being formatted in part.
      outcome.calls.clear();
      outcome.refusal = "Only data columns (X) and constants (K) can be formatted: " + reference + " is neither";
      return outcome;
    }
    // The flag tells X2 from K2, which share the number 2.
    outcome.calls.push_back({letter == 'K', ElementNumber(reference), format});
  }
  return outcome;
}

CommandOutcome ColumnFormatCommand(const CommandInputs& in) {
  FormatOutcome calls = ColumnFormatCalls(in.values);
  // The one refusal is of what the data box names.
  if (!calls.refusal.empty()) return CommandOutcome::Refuse(std::move(calls.refusal)).FocusOn("txtData");
  CommandOutcome outcome = CommandOutcome::InWindowsOnly();
  outcome.worksheetFormats = std::move(calls.calls);
  return outcome;
}

}  // namespace tolvar::dialogues::data
