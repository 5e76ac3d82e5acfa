#include "frontend/dialogues/support/model/free_elements.h"

#include <algorithm>

#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"

namespace tolvar::dialogues {
namespace {

bool IsFree(const WorksheetView& ws, int dataType, std::int32_t n) {
  return WsGetElementLength(ws, dataType, n) == 0 && WsGetElementLock(ws, dataType, n) == 0;
}

ElementFilters FreeFilters() { return {.withData = false, .locked = false}; }

}  // namespace

std::string NextFreeElement(const WorksheetView& ws, int dataType, std::string_view exclude, std::string_view preferred) {
  if (dataType < 0 || dataType >= kKindCount) return {};
  const std::int32_t capacity = WsGetElementCapacity(ws, dataType);
  if (capacity == 0) return {};
  const char letter = kKindLetters[static_cast<std::size_t>(dataType)];
  for (const std::string& r : ElementNames(preferred)) {
    const std::int32_t n = ElementNumber(r);
    if (r.front() == letter && n <= capacity && IsFree(ws, dataType, n) && !IsElementInList(exclude, r)) return r;
  }
  for (const std::string& item : CollectElementNames(ws, dataType, FreeFilters())) {
    const std::string r = ElementFromListItem(item);
    if (!IsElementInList(exclude, r)) return r;
  }
  return {};
}

std::string FreeElementList(const WorksheetView& ws, int dataType, std::int32_t count, std::string_view exclude,
                            std::string_view preferred) {
  if (count <= 0) return {};
  std::string list;
  std::string used(exclude);
  for (std::int32_t i = 0; i < count; ++i) {
    const std::string r = NextFreeElement(ws, dataType, used, preferred);
    if (r.empty()) return {};
    list += (list.empty() ? "" : ", ") + r;
    used += " " + r;
  }
  return CompressElementList(list);
}

std::string LastElementNotInList(const WorksheetView& ws, int dataType, std::string_view exclude) {
  const std::vector<std::string> items = CollectElementNames(ws, dataType, FreeFilters());
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (!IsElementInList(exclude, *it)) return *it;
  return {};
}

bool FillFreeElementNames(const WorksheetView& ws, int dataType, std::vector<std::string>& names,
                          std::string_view exclude, std::optional<std::size_t> from, std::optional<std::size_t> to) {
  if (names.empty()) return true;
  const std::size_t first = from.value_or(0);
  const std::size_t last = std::min(to.value_or(names.size() - 1), names.size() - 1);
  std::vector<std::string> work = names;
  std::string used(exclude);
  for (std::size_t i = first; i <= last && i < work.size(); ++i) {
    std::string r = NextFreeElement(ws, dataType, used);
    if (r.empty()) return false;
    used += " " + r;
    work[i] = std::move(r);
  }
  names = std::move(work);
  return true;
}

bool FreeElementForName(const WorksheetView& ws, int dataType, std::string& name, std::string_view exclude) {
  std::vector<std::string> one{name};
  if (!FillFreeElementNames(ws, dataType, one, exclude)) return false;
  name = one.front();
  return true;
}

std::optional<std::string> NamesProblemNote(const WorksheetView& ws, std::string_view text) {
  std::string lines;
  std::string used(text);  // columns the text names are not proposed
  std::size_t from = 0;
  for (;;) {
    const std::size_t open = text.find('\'', from);
    if (open == std::string_view::npos) return lines;
    const std::size_t close = text.find('\'', open + 1);
    if (close == std::string_view::npos) return lines + "NOTe possible problem with names\r\n";
    const std::string name(text.substr(open, close - open + 1));  // the whole name, both apostrophes
    const std::string column = NextFreeElement(ws, kColumns, used);
    if (column.empty()) return std::nullopt;
    used += " " + column;
    lines += "NAMe " + column + " " + name + "\r\n";
    from = close + 1;
  }
}

}  // namespace tolvar::dialogues
