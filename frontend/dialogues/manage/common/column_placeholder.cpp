/*
 * Finds the word "col" in a selection condition and puts a column in its place. One scan passes
 * the start of each match to a callback. The test and the replacement both use that scan, so they
 * agree on what counts as a placeholder.
 */
#include "frontend/dialogues/manage/common/column_placeholder.h"

#include "platform/conventions/ascii_case.h"

namespace tolvar::dialogues::manage {
namespace {

constexpr std::string_view kPlaceholder = "col";

bool WordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Calls `found` with the position of each placeholder word outside quotes, in order.
template <class Found>
void ForEachPlaceholder(std::string_view condition, Found found) {
  // The quote character now open, or 0 outside quotes. The other kind of quote inside it is plain
  // text, and after an unclosed quote nothing more is matched.
  char quote = 0;
  for (std::size_t i = 0; i < condition.size(); ++i) {
    const char c = condition[i];
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '\'' || c == '"') {
      quote = c;
      continue;
    }
    if (i + kPlaceholder.size() > condition.size()) break;
    if (!conv::EqualsIgnoreCase(condition.substr(i, kPlaceholder.size()), kPlaceholder)) continue;
    const bool startsWord = i == 0 || !WordCharacter(condition[i - 1]);
    const std::size_t end = i + kPlaceholder.size();
    const bool endsWord = end == condition.size() || !WordCharacter(condition[end]);
    if (startsWord && endsWord) found(i);
  }
}

}  // namespace

bool HasColumnPlaceholder(std::string_view condition) {
  bool any = false;
  ForEachPlaceholder(condition, [&](std::size_t) { any = true; });
  return any;
}

std::string ReplaceColumnPlaceholder(std::string_view condition, std::string_view column) {
  std::string result;
  std::size_t copied = 0;
  // Positions refer to the original condition, so a longer column name does not shift them and
  // inserted text is not scanned: "col>1 & col<5" with X3 gives "X3>1 & X3<5".
  ForEachPlaceholder(condition, [&](std::size_t at) {
    result.append(condition.substr(copied, at - copied)).append(column);
    copied = at + kPlaceholder.size();
  });
  result.append(condition.substr(copied));
  return result;
}

}  // namespace tolvar::dialogues::manage
