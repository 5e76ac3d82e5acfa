/*
 * Turns worksheet elements into the item texts that dialogue lists show, and reads such texts,
 * element lists and quoted names back into numbers, references and text for a command. Collecting
 * runs element numbers from 1 upward through one filter test and formats those that pass; the
 * column and data-in-use lists are presets of it. The reading side cuts an item at its first "("
 * or expands a list through ElementNames before comparing. No state is kept between calls, so each
 * result depends only on the arguments and the worksheet's present contents.
 */
#include "frontend/dialogues/support/model/element_lists.h"

#include <algorithm>
#include <cctype>

#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"

namespace tolvar::dialogues {
namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter such as
// é (C3 A9) counts once. InsertionAtCaret needs this because its selection positions are in
// characters.
std::int32_t CharacterCount(std::string_view utf8) {
  std::int32_t count = 0;
  for (const unsigned char c : utf8) count += (c & 0xC0) != 0x80;
  return count;
}

// The filters combine with "and": the first one that fails rejects the element. dataType must
// already be a valid index into kKindLetters, which CollectElementNames checks before calling.
bool Passes(const WorksheetView& ws, int dataType, std::int32_t j, const ElementFilters& f) {
  if (f.withData && (WsGetElementLength(ws, dataType, j) > 0) != *f.withData) return false;
  // A length filter of 0 lets any length through.
  if (f.length && *f.length != 0 && WsGetElementLength(ws, dataType, j) != *f.length) return false;
  if (f.factor || f.interaction || f.variate) {
    const std::string type = WsGetElementType(ws, dataType, j);
    // An interaction counts as a factor here, so factor = true with interaction = false leaves
    // just type F.
    if (f.factor && (type == "F" || type == "I") != *f.factor) return false;
    if (f.interaction && (type == "I") != *f.interaction) return false;
    if (f.variate && (type == "V") != *f.variate) return false;
  }
  if (f.locked && (WsGetElementLock(ws, dataType, j) > 0) != *f.locked) return false;
  if (!f.exclude.empty() && IsElementInList(f.exclude, std::string(1, kKindLetters[dataType]) + std::to_string(j)))
    return false;
  return true;
}

}  // namespace

std::string ListItemText(const WorksheetView& ws, int dataType, std::int32_t elementNo) {
  std::string item = std::string(1, kKindLetters[static_cast<std::size_t>(dataType)]) + std::to_string(elementNo);
  if (dataType == kColumns) {
    const std::string name = WsGetColumnName(ws, elementNo);
    if (!name.empty()) item += "(" + name + ")";
  }
  return item;
}

std::vector<std::string> CollectElementNames(const WorksheetView& ws, int dataType, const ElementFilters& filters) {
  std::vector<std::string> names;
  // Stops an unknown kind before it can serve as an index into kKindLetters.
  if (dataType < 0 || dataType >= kKindCount) return names;
  std::int32_t count = WsGetElementCapacity(ws, dataType);
  if (dataType == kMatrix && count > 0) count = 1;
  for (std::int32_t j = 1; j <= count; ++j)
    if (Passes(ws, dataType, j, filters)) names.push_back(ListItemText(ws, dataType, j));
  return names;
}

ElementFilters LeavingOut(const WorksheetView& ws, ElementFilters filters, std::string_view named) {
  // The columns of the names go first, so that no reference of the text runs into them.
  std::string bearers;
  // Passes compares references only, so a quoted name must become one: 'Height' borne by column 3
  // adds "X3, ". Empty names and names that no column bears add nothing.
  for (const QuotedName& quoted : QuotedNames(named))
    if (!quoted.name.empty())
      if (const std::int32_t column = WsGetColumnNoFromName(ws, quoted.name); column > 0)
        bearers += "X" + std::to_string(column) + ", ";
  filters.exclude = bearers + filters.exclude + std::string(named);
  return filters;
}

ElementFilters OfLengthOf(const WorksheetView& ws, ElementFilters filters, std::string_view item) {
  const std::int32_t column = ElementNumber(item);
  if (column <= 0) return filters;
  filters.length = WsGetElementLength(ws, kColumns, column);
  // The column has the wanted length itself and would pass its own filter unless left out here.
  filters.exclude += (filters.exclude.empty() ? "X" : ", X") + std::to_string(column);
  return filters;
}

std::optional<std::int32_t> FactorLevels(const WorksheetView& ws, std::string_view item) {
  const std::int32_t column = ElementNumberFromReference(ws, ElementFromListItem(item));
  // The number is checked against the capacity before the type is read. An interaction (type I)
  // gets no level count, although the factor filter accepts it.
  if (column <= 0 || column > WsGetElementCapacity(ws, kColumns) || WsGetElementType(ws, kColumns, column) != "F")
    return std::nullopt;
  // A factor has one degree of freedom less than it has levels: 2 gives 3 levels.
  return WsGetElementDf(ws, kColumns, column) + 1;
}

std::vector<std::string> FactorLevelLabels(const WorksheetView& ws, std::string_view item) {
  std::vector<std::string> labels;
  // Serves as the check that the text names a factor column within the capacity, so the number can
  // be resolved again below.
  if (!FactorLevels(ws, item)) return labels;
  const std::string text = WsGetFactorValues(ws, ElementNumberFromReference(ws, ElementFromListItem(item)));
  for (std::size_t at = 0; at < text.size();) {
    // With "Low\r\nHigh\r\n" the labels run from 0 to 3 and from 5 to 9, and the loop ends at 11.
    // A last label without a line end is kept, because min turns npos into the text's size.
    const std::size_t end = std::min(text.find("\r\n", at), text.size());
    if (end == at) break;
    labels.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return labels;
}

std::int32_t LevelNumber(const WorksheetView& ws, std::string_view factorItem, std::string_view label) {
  const std::vector<std::string> labels = FactorLevelLabels(ws, factorItem);
  // The comparison is exact, letter case included, and of equal labels the first one counts.
  const auto found = std::ranges::find(labels, label);
  return found == labels.end() ? 0 : static_cast<std::int32_t>(found - labels.begin()) + 1;
}

std::vector<std::string> ElementItemsOf(const WorksheetView& ws, std::string_view text) {
  std::vector<std::string> items;
  for (const std::string& name : ElementNames(text)) {
    // Other kinds get number 0 and so never reach the column name lookup.
    const bool column = name.size() > 1 && (name[0] == 'X' || name[0] == 'x');
    const std::int32_t number = column ? ElementNumber(name) : 0;
    items.push_back(number > 0 && !WsGetColumnName(ws, number).empty() ? name + "(" + WsGetColumnName(ws, number) + ")"
                                                                        : name);
  }
  return items;
}

std::vector<std::string> ColumnListItems(const WorksheetView& ws) {
  return CollectElementNames(ws, kColumns, {.withData = true});
}

std::vector<std::string> DataInUseItems(const WorksheetView& ws) {
  std::vector<std::string> items = ColumnListItems(ws);
  for (std::string& constant : CollectElementNames(ws, kConstants, {.withData = true})) items.push_back(std::move(constant));
  return items;
}

std::int32_t FindListIndexOfElement(std::span<const std::string> items, std::int32_t elementNo) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string_view item = items[i];
    // substr(1) would throw on an empty item.
    if (item.empty()) continue;
    // The letter is not compared: K3 answers for 3 as X3 does.
    if (ElementNumber("X" + std::string(item.substr(1))) == elementNo && elementNo > 0)
      return static_cast<std::int32_t>(i);
  }
  return -1;
}

bool IsElementInList(std::string_view list, std::string_view reference) {
  const std::string wanted = ElementFromListItem(reference);
  // The list is expanded first, so X2 is found in X1-X3.
  for (const std::string& r : ElementNames(list))
    if (r == wanted) return true;
  return false;
}

std::string NameFromListItem(std::string_view item) {
  const std::size_t open = item.find('(');
  if (open == std::string_view::npos) return std::string(item);
  const std::string_view rest = item.substr(open + 1);
  // Without a ")" find gives npos, and substr then takes the whole rest.
  return "'" + std::string(rest.substr(0, rest.find(')'))) + "'";
}

std::string ElementFromListItem(std::string_view item) { return std::string(item.substr(0, item.find('('))); }

std::string SelectionText(ListKind kind, std::span<const std::string> chosen) {
  // Keeps front() below from being called on an empty span.
  if (chosen.empty()) return {};
  switch (kind) {
    case ListKind::SingleChoice:
      return NameFromListItem(chosen.front());
    case ListKind::MultipleChoice: {
      std::string joined;
      for (const std::string& item : chosen) joined += (joined.empty() ? "" : ",") + item;
      return CompressElementList(joined);
    }
    case ListKind::Combo:
      return ElementFromListItem(chosen.front());
  }
  return {};
}

std::string InsertionAtCaret(std::string_view boxText, std::int32_t selStart, std::int32_t selLength,
                             std::string_view insert, std::string_view separator) {
  // Comparing with the byte count instead would miss a full selection of text with accented
  // letters: "é" is 1 character but 2 bytes, and would gain a separator.
  const bool allSelected = selStart == 0 && selLength >= CharacterCount(boxText);
  if (insert.empty() || boxText.empty() || allSelected) return std::string(insert);
  if (selStart == 0) return std::string(insert) + std::string(separator);
  return std::string(separator) + std::string(insert);
}

std::string ItemPositionsText(std::span<const std::int32_t> chosenIndexes) {
  std::string text;
  for (const std::int32_t i : chosenIndexes) text += " " + std::to_string(i + 1) + " ";
  if (!text.empty()) text.pop_back();
  return text;
}

bool NamesUnknownElement(std::string_view text, std::span<const std::string> items) {
  for (const std::string& r : ElementNames(text))
    if (FindListIndex(items, r) < 0) return true;
  return false;
}

bool OffersEveryElement(std::span<const std::string> items, std::string_view text) {
  const auto bearsName = [items](std::string_view quoted) {
    return std::ranges::any_of(items, [quoted](const std::string& item) {
      // NameFromListItem gives an unnamed item back unchanged, so such an item gets an empty name,
      // which cannot equal a text beginning with an apostrophe.
      const std::string name = item.find('(') == std::string::npos ? std::string() : NameFromListItem(item);
      return std::ranges::equal(name, quoted, [](char a, char b) {
        // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
      });
    });
  };
  for (const std::string& r : ElementNames(text))
    if (FindListIndex(items, r) < 0 && !(r.starts_with('\'') && bearsName(r))) return false;
  return true;
}

std::string SelectedColumnsList(const WorksheetView& ws) {
  const std::string record = HasWorksheet(ws) ? ws.GetXValue(kMatrix, 2) : std::string();
  std::string list;
  // Each character code above 32 stands for the column numbered code minus 32: '#' (35) gives x3.
  // Reading the bytes as unsigned keeps columns from 96 on, whose codes exceed 127.
  for (const unsigned char c : record)
    if (c > 32) list += "x" + std::to_string(c - 32) + " ";
  return list;
}

bool ListMatchesSelectedColumns(std::span<const std::string> items, const WorksheetView& ws) {
  const std::string record = HasWorksheet(ws) ? ws.GetXValue(kMatrix, 2) : std::string();
  // The signed casts matter for an empty record: its size less 1 must be -1, so that even an empty
  // list fails to match, where an unsigned value would wrap round.
  if (static_cast<std::int64_t>(items.size()) > static_cast<std::int64_t>(record.size()) - 1) return false;
  std::string joined;
  for (const std::string& item : items) joined += item;
  const std::vector<std::string> names = ElementNames(joined);
  std::size_t next = 0;
  // 0 marks the end of the names. Items X3 and X5 against codes 35, 37, 39 after the first
  // character match 3 and 5, then n becomes 0 and the answer is true; X3 and X7 fail at 7 against
  // 5.
  std::int32_t n = next < names.size() ? ElementNumber(names[next++]) : 0;
  // The record's first character comes before the column numbers.
  for (std::size_t k = 1;; ++k) {
    if (record.size() <= k) return true;
    if (n != static_cast<unsigned char>(record[k]) - 32) return false;
    n = next < names.size() ? ElementNumber(names[next++]) : 0;
    if (n == 0) return true;
  }
}

}  // namespace tolvar::dialogues
