#include "frontend/dialogues/support/model/free_elements.h"

#include <algorithm>
#include <unordered_set>

#include "frontend/dialogues/support/model/column_names.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/ascii_case.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues {
namespace {

bool IsFree(const WorksheetView& ws, int dataType, std::int32_t n) {
  return WsGetElementLength(ws, dataType, n) == 0 && WsGetElementLock(ws, dataType, n) == 0;
}

// True the first time a name comes, letter case aside, as the server compares names.
bool FirstTime(std::vector<std::string>& given, std::string_view name) {
  std::string key = conv::AsciiUpper(name);
  if (std::ranges::find(given, key) != given.end()) return false;
  given.push_back(std::move(key));
  return true;
}

ElementFilters FreeFilters() { return {.withData = false, .locked = false}; }

// The references that `exclude` names, the columns bearing its quoted names included.
std::unordered_set<std::string> ExcludedReferences(const WorksheetView& ws, std::string_view exclude) {
  std::unordered_set<std::string> taken;
  for (std::string& r : ElementNames(LeavingOut(ws, {}, exclude).exclude)) taken.insert(std::move(r));
  return taken;
}

// Up to `count` different free elements that `exclude` does not name, in the order
// NextFreeElement takes them one after the other: the free ones among `preferred` in their
// order, then the rest by number. One pass over the elements, the exclusion list read once.
std::vector<std::string> FreeElementsInOrder(const WorksheetView& ws, int dataType, std::size_t count,
                                             std::string_view exclude, std::string_view preferred) {
  std::vector<std::string> found;
  if (dataType < 0 || dataType >= kKindCount || count == 0) return found;
  const std::int32_t capacity = WsGetElementCapacity(ws, dataType);
  if (capacity == 0) return found;
  const char letter = kKindLetters[static_cast<std::size_t>(dataType)];
  std::unordered_set<std::string> taken = ExcludedReferences(ws, exclude);
  const auto take = [&](std::string r) {
    if (!taken.insert(r).second) return false;
    found.push_back(std::move(r));
    return found.size() == count;
  };
  for (const std::string& r : ElementNames(preferred)) {
    const std::int32_t n = ElementNumber(r);
    if (r.front() == letter && n <= capacity && IsFree(ws, dataType, n) && take(r)) return found;
  }
  const std::int32_t last = dataType == kMatrix ? 1 : capacity;
  for (std::int32_t n = 1; n <= last; ++n)
    if (IsFree(ws, dataType, n) && take(letter + std::to_string(n))) return found;
  return found;
}

// Up to `count` different free data columns outside `exclude`, in `turn`: those that bear no name,
// then, when `namedToo`, those that bear one.
std::vector<std::int32_t> FreeColumnsInTurn(const WorksheetView& ws, std::size_t count, std::string_view exclude,
                                            Turn turn, bool namedToo) {
  std::vector<std::int32_t> found;
  const std::int32_t capacity = WsGetElementCapacity(ws, kColumns);
  if (count == 0 || capacity == 0) return found;
  const std::unordered_set<std::string> taken = ExcludedReferences(ws, exclude);
  for (const bool named : {false, true}) {
    if (named && !namedToo) break;
    for (std::int32_t i = 1; i <= capacity; ++i) {
      const std::int32_t n = turn == Turn::kLowestFirst ? i : capacity + 1 - i;
      if (!IsFree(ws, kColumns, n) || WsGetColumnName(ws, n).empty() == named) continue;
      if (taken.contains("X" + std::to_string(n))) continue;
      found.push_back(n);
      if (found.size() == count) return found;
    }
  }
  return found;
}

// The names that the naming lines of a text give a column: the first quoted name after each word
// NAMe ("NAMe X9 'res'"), up to the end of its command (a line end or a colon).
std::vector<std::string> NamedByNamingLines(std::string_view text) {
  std::vector<std::string> given;
  for (std::size_t p = 0; p + 5 <= text.size(); ++p) {
    if (p > 0 && std::string_view(" \r\n:").find(text[p - 1]) == std::string_view::npos) continue;
    if (conv::AsciiUpper(text.substr(p, 5)) != "NAME ") continue;
    const std::size_t end = std::min(text.find_first_of("\r\n:", p), text.size());
    const std::vector<QuotedName> quoted = QuotedNames(text.substr(p, end - p));
    if (!quoted.empty()) FirstTime(given, quoted.front().name);
  }
  return given;
}

// The reference of the first column found; "" for none.
std::string FirstFound(const std::vector<std::int32_t>& found) {
  return found.empty() ? std::string() : "X" + std::to_string(found.front());
}

// The column a naming line gives a new name: the one ColumnForNewName gives, the server's; when
// none is left, the lowest free one that bears a name `used` does not give, which the line
// renames. That is the order of a working column from the lowest.
std::string NamingLineColumn(const WorksheetView& ws, std::string_view used) { return WorkingColumn(ws, used); }

}  // namespace

std::string ColumnForNewName(const WorksheetView& ws, std::string_view exclude) {
  return FirstFound(FreeColumnsInTurn(ws, 1, exclude, Turn::kLowestFirst, false));
}

std::optional<std::vector<std::string>> WorkingColumnReferences(const WorksheetView& ws, std::int32_t count,
                                                                std::string_view exclude, Turn turn) {
  if (count <= 0) return std::vector<std::string>{};
  const std::vector<std::int32_t> found = FreeColumnsInTurn(ws, static_cast<std::size_t>(count), exclude, turn, true);
  if (found.size() < static_cast<std::size_t>(count)) return std::nullopt;
  std::vector<std::string> references;
  for (const std::int32_t n : found) references.push_back("X" + std::to_string(n));
  return references;
}

std::string WorkingColumns(const WorksheetView& ws, std::int32_t count, std::string_view exclude, Turn turn) {
  const auto references = WorkingColumnReferences(ws, count, exclude, turn);
  if (!references || references->empty()) return {};
  std::string list;
  for (const std::string& reference : *references) list += (list.empty() ? "" : ", ") + reference;
  return CompressElementList(list);
}

std::string WorkingColumn(const WorksheetView& ws, std::string_view exclude, Turn turn) {
  return FirstFound(FreeColumnsInTurn(ws, 1, exclude, turn, true));
}

WorkingColumnTurns AllWorkingColumns(const WorksheetView& ws, std::string_view exclude, Turn turn) {
  const auto capacity = static_cast<std::size_t>(WsGetElementCapacity(ws, kColumns));
  WorkingColumnTurns turns{.unnamed = FreeColumnsInTurn(ws, capacity, exclude, turn, false), .named = {}};
  std::vector<std::int32_t> all = FreeColumnsInTurn(ws, capacity, exclude, turn, true);
  turns.named.assign(all.begin() + static_cast<std::ptrdiff_t>(turns.unnamed.size()), all.end());
  return turns;
}

std::string NamesGivenBack(const WorksheetView& ws, std::string_view removed, std::string_view separator) {
  std::string lines;
  std::vector<std::string> given;
  for (const std::string& r : ElementNames(LeavingOut(ws, {}, removed).exclude)) {
    const std::int32_t n = r.front() == 'X' ? ElementNumber(r) : 0;
    if (n < 1 || n > WsGetElementCapacity(ws, kColumns) || !IsFree(ws, kColumns, n)) continue;
    // A name the worksheet could not hold (read from a damaged or foreign file) never goes into a
    // command, where it could end the name or the command.
    const std::string name = WsGetColumnName(ws, n);
    if (name.empty() || ColumnNameProblem(name) || !FirstTime(given, r)) continue;
    lines += (lines.empty() ? "" : std::string(separator)) + "NAMe " + r + " '" + name + "'";
  }
  return lines;
}

std::string RemovalKeepingNames(const WorksheetView& ws, std::string_view removal, std::string_view removed,
                                std::string_view separator) {
  std::string text = std::string(removal) + std::string(removed);
  if (const std::string back = NamesGivenBack(ws, removed, separator); !back.empty())
    text += std::string(separator) + back;
  return text;
}

std::string NextFreeElement(const WorksheetView& ws, int dataType, std::string_view exclude, std::string_view preferred) {
  std::vector<std::string> found = FreeElementsInOrder(ws, dataType, 1, exclude, preferred);
  return found.empty() ? std::string() : std::move(found.front());
}

std::string FreeElementList(const WorksheetView& ws, int dataType, std::int32_t count, std::string_view exclude,
                            std::string_view preferred) {
  if (count <= 0) return {};
  const std::vector<std::string> found =
      FreeElementsInOrder(ws, dataType, static_cast<std::size_t>(count), exclude, preferred);
  if (found.size() < static_cast<std::size_t>(count)) return {};
  std::string list;
  for (const std::string& r : found) list += (list.empty() ? "" : ", ") + r;
  return CompressElementList(list);
}

std::string FreeColumnsForCount(const WorksheetView& ws, std::string_view countText) {
  const std::optional<double> count = conv::TypedValue(countText);
  if (!count || !(*count >= 1) || *count > WsGetElementCapacity(ws, kColumns)) return {};
  return FreeElementList(ws, kColumns, static_cast<std::int32_t>(*count));
}

std::string FreeColumnsAsMany(const WorksheetView& ws, std::string_view howMany) {
  const std::size_t first = howMany.find_first_not_of(' ');
  if (first != std::string_view::npos && (howMany[first] == 'X' || howMany[first] == 'x')) {
    const std::int32_t column = ElementNumber(howMany);
    if (column < 1) return {};
    return FreeElementList(ws, kColumns, WsGetElementLength(ws, kColumns, column));
  }
  return FreeColumnsForCount(ws, howMany);
}

std::string LastElementNotInList(const WorksheetView& ws, int dataType, std::string_view exclude) {
  const std::vector<std::string> items = CollectElementNames(ws, dataType, LeavingOut(ws, FreeFilters(), exclude));
  return items.empty() ? std::string() : items.back();
}

bool FillFreeElementNames(const WorksheetView& ws, int dataType, std::vector<std::string>& names,
                          std::string_view exclude, std::optional<std::size_t> from, std::optional<std::size_t> to) {
  if (names.empty()) return true;
  const std::size_t first = from.value_or(0);
  const std::size_t last = std::min(to.value_or(names.size() - 1), names.size() - 1);
  std::vector<std::string> work = names;
  const std::size_t wanted = first <= last ? last - first + 1 : 0;
  std::vector<std::string> found = FreeElementsInOrder(ws, dataType, wanted, exclude, {});
  if (found.size() < wanted) return false;
  for (std::size_t i = 0; i < wanted; ++i) work[first + i] = std::move(found[i]);
  names = std::move(work);
  return true;
}

bool FreeElementForName(const WorksheetView& ws, int dataType, std::string& name, std::string_view exclude) {
  std::vector<std::string> one{name};
  if (!FillFreeElementNames(ws, dataType, one, exclude)) return false;
  name = one.front();
  return true;
}

std::string NewNameColumns(const WorksheetView& ws, std::string_view text) {
  std::vector<std::string> given = NamedByNamingLines(text);
  std::string columns;
  std::string used(text);
  for (const QuotedName& quoted : QuotedNames(text)) {
    if (quoted.name.empty() || WsGetColumnNoFromName(ws, quoted.name) != 0 || !FirstTime(given, quoted.name)) continue;
    const std::string column = NamingLineColumn(ws, used);
    if (column.empty()) break;
    used += " " + column;
    columns += (columns.empty() ? "" : " ") + column;
  }
  return columns;
}

std::string WithNewNameColumns(const WorksheetView& ws, std::string_view text) {
  return std::string(text) + " " + NewNameColumns(ws, text);
}

std::optional<std::string> NamesProblemNote(const WorksheetView& ws, std::string_view text,
                                            std::string_view elsewhere) {
  std::string lines;
  // Neither the columns the command names nor those bearing its names are proposed for a new name.
  std::string used = std::string(text) + " " + std::string(elsewhere);
  std::vector<std::string> given;
  for (const QuotedName& quoted : QuotedNames(text)) {
    if (!quoted.closed) return lines + "NOTe possible problem with names\r\n";
    const std::string name = "'" + quoted.name + "'";
    if (!FirstTime(given, quoted.name)) continue;
    // A name a column already bears stays with it: an empty one is named again, one with data
    // is written into as it is.
    if (const std::int32_t bearer = quoted.name.empty() ? 0 : WsGetColumnNoFromName(ws, quoted.name); bearer > 0) {
      if (WsGetElementLength(ws, kColumns, bearer) == 0) lines += "NAMe X" + std::to_string(bearer) + " " + name + "\r\n";
      continue;
    }
    const std::string column = NamingLineColumn(ws, used);
    if (column.empty()) return std::nullopt;
    used += " " + column;
    lines += "NAMe " + column + " " + name + "\r\n";
  }
  return lines;
}

}  // namespace tolvar::dialogues
