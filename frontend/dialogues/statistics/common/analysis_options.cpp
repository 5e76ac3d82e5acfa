/*
 * Turns the save boxes of an analysis dialogue into pieces of command text and checks the numbers
 * typed for a lack-of-fit test. SaveOptions collects options, references and naming lines in one
 * pass, and WithNaming later wraps the finished command with those lines. Neither function keeps
 * state between calls.
 */
#include "frontend/dialogues/statistics/common/analysis_options.h"

#include <cctype>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::statistics {
namespace {

// The line that names a saved column after its statistic: ":name X5 'fva" (with "'" when
// closed): the Tag without its ";", in lower case.
std::string NamingLine(std::string_view column, std::string_view tag, bool closingApostrophe) {
  // An empty tag starts at 0, because substr(1) on an empty string throws.
  std::string word(tag.substr(tag.empty() ? 0 : 1));
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ":name " + std::string(column) + " '" + word + (closingApostrophe ? "'" : "");
}

}  // namespace

// Look at the refusal first: when it is set, the saved part holds only the boxes before the
// refused one. A missing column sets no refusal, so the caller must test missingColumn itself.
SaveResult SaveOptions(const ControlValues& values, const SaveBoxes& table, ColumnText form,
                       bool closingApostrophe, std::string_view whileTicked) {
  SaveResult result;
  if (!whileTicked.empty() && !values.Ticked(whileTicked)) return result;
  for (int i = 0; i < static_cast<int>(table.tags.size()); ++i) {
    if (values.Value(table.boxes, i) != 1) continue;
    const std::string box = ui::ControlKey(table.columns, i);
    const std::string& column = values.Text(box);
    if (column.empty()) {
      if (result.saved.missingColumn.empty()) result.saved.missingColumn = box;
      continue;
    }
    if (auto refused = TypedRefusal(column, "The column to save into", box)) {
      result.refusal = std::move(refused);
      return result;
    }
    const std::string written = form == ColumnText::kName      ? NameFromListItem(column)
                                : form == ColumnText::kElement ? ElementFromListItem(column)
                                                               : column;
    result.saved.options += std::string(table.tags[i]) + " " + written;
    result.saved.columnList += ElementFromListItem(column);
    result.saved.columns += column + " ";
    result.saved.naming += NamingLine(written, table.tags[i], closingApostrophe);
  }
  return result;
}

std::string WithNaming(std::string_view text, std::string_view naming) {
  if (naming.empty()) return std::string(text);
  // Dropping the first ":" turns ":name X5 'mea:name X6 'res" into "name X5 'mea:name X6 'res", as
  // a new line needs no separator.
  return ":restore:warn off\r\n" + std::string(text) + "\r\n" + std::string(naming.substr(1));
}

std::optional<CommandOutcome> PureErrorRefusal(const ControlValues& values) {
  // An empty or unreadable box reads as 0 and so fails its test. With "2.5" and "0" the focus goes
  // to box 1.
  const bool meanSquare = LeadingNumber(values.Text("TxtPure", 0)) > 0;
  if (meanSquare && LeadingNumber(values.Text("TxtPure", 1)) >= 1) return std::nullopt;
  return CommandOutcome::Refuse(std::string(kLackOfFitMessage), BoxStyle::kInformation)
      .FocusOn(ui::ControlKey("TxtPure", meanSquare ? 1 : 0));
}

double LeadingNumber(std::string_view text) { return conv::TypedValue(text).value_or(0.0); }

}  // namespace tolvar::dialogues::statistics
