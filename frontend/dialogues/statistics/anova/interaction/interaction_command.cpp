/*
 * Turns the dialogue's values into INT command lines or a refusal that names the box to correct.
 * InteractionCommand checks the typed text first, then the number of factors and of result
 * columns, and only then builds the text, either with InteractionLines or with CombineLine. Those
 * two index their lists without checks of their own and rely on that order.
 */
#include "frontend/dialogues/statistics/anova/interaction/interaction_command.h"

#include <utility>
#include <vector>

#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/blanks.h"

namespace tolvar::dialogues::statistics {
namespace {

std::string IntLine(std::string_view first, std::string_view second, std::string_view into) {
  return "INT " + std::string(first) + " " + std::string(second) + " " + std::string(into);
}

void AddLine(std::string& text, const std::string& line) {
  if (!text.empty()) text += "\r\n";
  text += line;
}

}  // namespace

// Zero stands for a number of factors that cannot be used, so a caller must test the range itself
// before it takes "enough columns" from this count.
std::int32_t InteractionResultCount(std::int32_t factors, bool combine) {
  if (factors < 2 || factors > kMostInteractionFactors) return 0;
  if (combine) return 1;
  // Indexed by the number of factors; the range test above keeps it within 0 to 4. Four factors
  // need 6 pairs + 4 triples + 1 = 11.
  constexpr std::int32_t kCounts[] = {0, 0, 1, 4, 11};
  return kCounts[factors];
}

std::string InteractionLines(std::span<const std::string> factors, std::span<const std::string> results) {
  const std::size_t n = factors.size();
  std::string text;
  std::size_t pair = 0;                  // the results of the pairs come first
  // With four factors the pairs fill results 0 to 5, so the triples start at 4 * 3 / 2 = 6; with
  // three they start at 3.
  std::size_t triple = n * (n - 1) / 2;  // then those of the triples
  for (std::size_t i = 0; i + 1 < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j, ++pair) {
      AddLine(text, IntLine(factors[i], factors[j], results[pair]));
      for (std::size_t k = j + 1; k < n; ++k, ++triple) {
        AddLine(text, IntLine(results[pair], factors[k], results[triple]));
        // Runs once at most: a fourth index above k exists only for i, j, k = 0, 1, 2 of four
        // factors. Index 10 follows the six pairs and four triples.
        for (std::size_t m = k + 1; m < n; ++m) AddLine(text, IntLine(results[triple], factors[m], results[10]));
      }
    }
  }
  return text;
}

std::string CombineLine(std::string_view first, std::string_view second, std::string_view into, std::string_view label,
                        bool presentOnly) {
  std::string line = IntLine(first, second, into) + ";FAC";
  if (!label.empty()) {
    line += " " + std::string(label);
    // Nested under the label, so a ticked presentOnly without a label adds nothing.
    if (presentOnly) line += ";PRE";
  }
  return line;
}

CommandOutcome InteractionCommand(const CommandInputs& inputs) {
  const ControlValues& v = inputs.values;
  const std::string& factorText = v.Text("txtFactor");
  if (auto refused = TypedRefusal(factorText, "The factors", "txtFactor")) return *refused;
  const std::string& intoText = v.Text("txtInto");
  if (auto refused = TypedRefusal(intoText, "The columns for the results", "txtInto")) return *refused;
  // An empty box skips this test and gets the message about at least two factors below.
  if (!factorText.empty() && CommonColumnLength(inputs.worksheet, factorText) == 0)
    return CommandOutcome::Refuse(std::string(kFactorLengthsMessage)).FocusOn("txtFactor", true);

  const std::vector<std::string> factors = ElementNames(factorText);
  const auto count = static_cast<std::int32_t>(factors.size());
  // Both limits must be tested before the count is used: InteractionResultCount gives 0 outside
  // two to four, and any list of results would then pass.
  if (count > kMostInteractionFactors)
    return CommandOutcome::Refuse(std::string(kTooManyFactorsMessage)).FocusOn("txtFactor");
  if (count < 2) return CommandOutcome::Refuse("At least two factors must be specified").FocusOn("txtFactor");
  const bool combine = v.Ticked("optCombine");
  const std::int32_t needed = InteractionResultCount(count, combine);
  const std::vector<std::string> results = ElementNames(intoText);
  // Guarantees that every index the builders use exists, up to results[10] for four factors.
  if (static_cast<std::int32_t>(results.size()) < needed)
    return CommandOutcome::Refuse(std::to_string(needed) + " Columns must be specified to hold the results")
        .FocusOn("txtInto");

  std::string text;
  if (combine) {
    std::string label;
    if (v.Ticked("chkLabel")) {
      // The list item is cut down to its name before the check, so what is checked is what goes
      // into the line. Without the tick the label stays empty.
      label = NameFromListItem(conv::TrimBlanks(v.Text("cboLabel")));
      if (auto refused = TypedRefusal(label, "The label column", "cboLabel")) return *refused;
    }
    text = CombineLine(factors[0], factors[1], results[0], label, v.Ticked("chkPresent"));
  } else {
    text = InteractionLines(factors, results);
  }
  CommandOutcome outcome = CommandOutcome::Send(std::move(text));
  outcome.ScrollTo(intoText);
  return outcome;
}

}  // namespace tolvar::dialogues::statistics
