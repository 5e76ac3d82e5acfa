/*
 * Holds the values of a form's controls as texts in one table, looked up without regard to ASCII
 * case. Grids and lists live in the same table through composed keys: "g[]" holds the count,
 * "g[2,0]" a cell, "g[2]" a list item and "g[2]:data" its number. The setters write these keys and
 * the readers rebuild them, so both sides must go through the same key functions. Numbers are made
 * from the texts only when asked for.
 */
#include "platform/forms/control_values.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/conventions/ascii_case.h"
#include "platform/conventions/numbers.h"

namespace tolvar::ui {

std::string ControlKey(std::string_view name, int index) {
  std::string key(name);
  // Member 2 of "opt" gets the key "opt2", the same as a control named "opt2" outside an array.
  if (index != kNotInArray) key += std::to_string(index);
  return key;
}

std::string CellKey(std::string_view control, std::int32_t row, std::int32_t col) {
  return std::string(control) + "[" + std::to_string(row) + "," + std::to_string(col) + "]";
}
std::string ItemKey(std::string_view control, std::int32_t item) {
  return std::string(control) + "[" + std::to_string(item) + "]";
}
std::string ItemDataKey(std::string_view control, std::int32_t item) { return ItemKey(control, item) + ":data"; }
std::string CountKey(std::string_view control) { return std::string(control) + "[]"; }

ControlValues::ControlValues(std::initializer_list<std::pair<std::string, std::string>> values) {
  for (const auto& [key, value] : values) Set(key, value);
}

// An entry already there under any casing is kept, and the result is then false; Set replaces both
// the value and the spelling that Keys returns.
bool ControlValues::Add(std::string key, std::string value) {
  std::string upper = conv::AsciiUpper(key);
  return entries_.try_emplace(std::move(upper), Entry{std::move(key), std::move(value)}).second;
}

void ControlValues::Set(std::string key, std::string value) {
  std::string upper = conv::AsciiUpper(key);
  entries_.insert_or_assign(std::move(upper), Entry{std::move(key), std::move(value)});
}

std::optional<std::string> ControlValues::Find(std::string_view key) const {
  const auto it = entries_.find(conv::AsciiUpper(key));
  if (it == entries_.end()) return std::nullopt;
  return it->second.value;
}

std::vector<std::string> ControlValues::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(entries_.size());
  for (const auto& [upper, entry] : entries_) keys.push_back(entry.key);
  return keys;
}

// The reference points into the table, so a later Set of the same key changes the text seen
// through it. Use Find where a key may be absent.
const std::string& ControlValues::At(const std::string& key) const {
  const auto it = entries_.find(conv::AsciiUpper(key));
  if (it == entries_.end()) throw std::out_of_range("the form has no control value " + key);
  return it->second.value;
}

const std::string& ControlValues::Text(std::string_view name, int index) const { return At(ControlKey(name, index)); }

namespace {

std::int32_t WholeValue(const std::string& text) {
  const double value = conv::ValInRange(text).value_or(0);
  // Written as a negation so that NaN also gives 0. The bound keeps the cast in range:
  // 2147483646.7 passes and rounds to 2147483647, which still fits.
  if (!(std::fabs(value) < 2147483647.0)) return 0;
  return static_cast<std::int32_t>(std::nearbyint(value));
}

}  // namespace

std::int32_t ControlValues::Value(std::string_view name, int index) const { return WholeValue(Text(name, index)); }

std::int32_t ControlValues::Rows(std::string_view grid) const { return WholeValue(At(CountKey(grid))); }

const std::string& ControlValues::Cell(std::string_view grid, std::int32_t row, std::int32_t col) const {
  return At(CellKey(grid, row, col));
}

// The count and each item's text must be present, or At throws; missing item data counts as 0.
std::vector<ListItem> ControlValues::Items(std::string_view list) const {
  const std::int32_t count = WholeValue(At(CountKey(list)));
  std::vector<ListItem> items;
  // A negative count would turn into a huge size in the cast; as 0 it gives an empty list.
  items.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (std::int32_t i = 0; i < count; ++i)
    items.push_back({At(ItemKey(list, i)), WholeValue(Find(ItemDataKey(list, i)).value_or("0"))});
  return items;
}

void ControlValues::SetRows(std::string_view grid, std::int32_t rows) { Set(CountKey(grid), std::to_string(rows)); }

void ControlValues::SetCell(std::string_view grid, std::int32_t row, std::int32_t col, std::string text) {
  Set(CellKey(grid, row, col), std::move(text));
}

void ControlValues::SetItems(std::string_view list, const std::vector<ListItem>& items) {
  Set(CountKey(list), std::to_string(items.size()));
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto at = static_cast<std::int32_t>(i);
    Set(ItemKey(list, at), items[i].text);
    Set(ItemDataKey(list, at), std::to_string(items[i].data));
  }
}

// An item matches by its whole text or by the part before its first "(": "Mean(x)" is found by
// "Mean", but "Mean (x)" is not, because of the blank. Case counts, and the first match wins.
std::int32_t FindListIndex(std::span<const std::string> items, std::string_view text) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string_view item = items[i];
    if (item == text || item.substr(0, item.find('(')) == text) return static_cast<std::int32_t>(i);
  }
  return -1;
}

// The spelling of the keys is left out, so "lblA" and "LBLA" with the same value are equal. The
// size check lets the loop test only one iterator for the end.
bool operator==(const ControlValues& a, const ControlValues& b) {
  if (a.entries_.size() != b.entries_.size()) return false;
  for (auto ia = a.entries_.begin(), ib = b.entries_.begin(); ia != a.entries_.end(); ++ia, ++ib)
    if (ia->first != ib->first || ia->second.value != ib->second.value) return false;
  return true;
}

}  // namespace tolvar::ui
