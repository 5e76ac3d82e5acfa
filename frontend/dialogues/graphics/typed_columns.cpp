/*
 * Checks column texts first for characters that could alter the command, then reference by
 * reference against the worksheet, and turns typed symbol sizes into command text.
 */
#include "frontend/dialogues/graphics/typed_columns.h"

#include <vector>

#include "frontend/dialogues/support/macros/probability_plot.h"
#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/blanks.h"

namespace tolvar::dialogues::graphics {

std::int32_t TypedColumn(const WorksheetView& ws, std::string_view text) {
  const std::int32_t column = ElementNumberFromReference(ws, ElementFromListItem(text));
  // A number past the column capacity becomes 0, so callers need only test for more than 0.
  return column <= WsGetElementCapacity(ws, kColumns) ? column : 0;
}

std::optional<std::string> TypedColumnsProblem(const WorksheetView& ws, std::string_view text, std::string_view what) {
  if (auto problem = TypedTextProblem(text, what)) return problem;
  const std::vector<std::string> references = ElementNames(text);
  // Starting from false for an empty list refuses a text without references, which the loop alone
  // would let through.
  bool known = !references.empty();
  for (const std::string& reference : references) known = known && TypedColumn(ws, reference) > 0;
  if (!known) return std::string(what) + ", \"" + std::string(text) + "\", names no column of the worksheet";
  return std::nullopt;
}

std::optional<std::string> SymbolSizeText(std::string_view typed) {
  // Blank sizes return before the number check, which is for typed numbers only.
  if (conv::TrimBlanks(typed).empty()) return std::string(typed);
  return macros::PlotNumberText(typed);
}

}  // namespace tolvar::dialogues::graphics
