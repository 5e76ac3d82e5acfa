/*
 * Turns the alignment dialogue's entries into one call per numbered column, holding the column
 * number, an alignment code and a width, and proposes a width from the columns picked.
 * ColumnAlignmentCalls does the checking and gives either calls or a refusal with the box to
 * focus; ColumnAlignmentCommand passes that on as the dialogue's outcome, for the windows to carry
 * out.
 */
#include "frontend/dialogues/data/column_alignment/column_alignment_calls.h"

#include <array>
#include <optional>

#include "frontend/worksheet/elements/element_references.h"
#include "platform/conventions/numbers.h"
#include "platform/conventions/typed_whole_number.h"

namespace tolvar::dialogues::data {
namespace {

// The position is the code, so "Right" is 2; reordering the items changes what each one sends.
constexpr std::array<std::string_view, 4> kAlignments = {"Left", "Centre", "Right", "General"};

// The width typed, in whole twips; nothing when it is no number or out of range; 0 when empty.
std::optional<std::int32_t> TypedWidth(std::string_view text) {
  if (text.find_first_not_of(" \t") == std::string_view::npos) return 0;
  return conv::TypedWholeNumber(text, 0, kMaxColumnWidth);
}

}  // namespace

std::int32_t AlignmentCode(std::string_view item) {
  for (std::size_t i = 0; i < kAlignments.size(); ++i)
    if (kAlignments[i] == item) return static_cast<std::int32_t>(i);
  // An unlisted item, or one in another case, gives -1, which ColumnAlignmentCalls passes on
  // unchanged.
  return -1;
}

AlignmentOutcome ColumnAlignmentCalls(const ControlValues& values) {
  AlignmentOutcome outcome;
  const std::optional<std::int32_t> width = TypedWidth(values.Text("txtWidth"));
  if (!width) {
    outcome.refusal = kWidthMessage;
    outcome.focus = "txtWidth";
    return outcome;
  }
  const std::int32_t alignment = AlignmentCode(values.Text("cboAlign"));
  for (const std::string& reference : ElementNames(values.Text("txtData"))) {
    if (reference.front() == '\'') continue;  // a column by name has no number
    if (reference.front() != 'X') {
      // Drops the calls gathered so far, so a list with one wrong element aligns nothing rather
      // than its first part.
      outcome.calls.clear();
      outcome.refusal = "Only data columns (X) can be aligned: " + reference + " is not one";
      outcome.focus = "txtData";
      return outcome;
    }
    outcome.calls.push_back({ElementNumber(reference), alignment, *width});
  }
  return outcome;
}

std::string ProposedColumnWidth(std::string_view elements, std::string width, const WorksheetWindowActions& window) {
  for (const std::string& reference : ElementNames(elements)) {
    const std::int32_t columnWidth = window.GetColumnWidth(ElementNumber(reference));
    // `width` starts as the typed text and then stands for the width all the columns must share:
    // from empty, 900 and 900 give "900", while 900 and 1200 give an empty result.
    if (width.empty()) {
      width = std::to_string(columnWidth);
      continue;
    }
    const std::optional<double> typed = conv::ParseNumber(width);
    if (typed && *typed == columnWidth) continue;
    return {};
  }
  return width;
}

std::optional<std::string> ProposedWidthFor(const CommandInputs& in) {
  if (!in.program.worksheetWindow) return std::nullopt;
  return ProposedColumnWidth(in.values.Text("txtData"), in.values.Text("txtWidth"), *in.program.worksheetWindow);
}

CommandOutcome ColumnAlignmentCommand(const CommandInputs& in) {
  AlignmentOutcome calls = ColumnAlignmentCalls(in.values);
  if (!calls.refusal.empty()) return CommandOutcome::Refuse(std::move(calls.refusal)).FocusOn(std::move(calls.focus));
  CommandOutcome outcome = CommandOutcome::InWindowsOnly();
  outcome.worksheetAlignments = std::move(calls.calls);
  return outcome;
}

}  // namespace tolvar::dialogues::data
