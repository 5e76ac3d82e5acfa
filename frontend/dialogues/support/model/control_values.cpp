/*
 * Keeps control texts in a map under the upper-case key, so lookups ignore case, while each entry
 * holds the spelling given. Text joins name and index through ControlKey before looking up, and
 * Value reads its number from that text.
 */
#include "frontend/dialogues/support/model/control_values.h"

#include <cmath>
#include <stdexcept>

#include "platform/conventions/ascii_case.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues {

std::string ControlKey(std::string_view name, int index) {
  std::string key(name);
  if (index != kNotInArray) key += std::to_string(index);
  return key;
}

ControlValues::ControlValues(std::initializer_list<std::pair<std::string, std::string>> values) {
  for (const auto& [key, value] : values) Set(key, value);
}

bool ControlValues::Add(std::string key, std::string value) {
  std::string upper = conv::AsciiUpper(key);
  return entries_.try_emplace(std::move(upper), Entry{std::move(key), std::move(value)}).second;
}

void ControlValues::Set(std::string key, std::string value) {
  std::string upper = conv::AsciiUpper(key);
  // Replaces the whole entry, so Keys then gives the latest spelling too.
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

const std::string& ControlValues::Text(std::string_view name, int index) const {
  const std::string key = ControlKey(name, index);
  const auto it = entries_.find(conv::AsciiUpper(key));
  if (it == entries_.end()) throw std::out_of_range("the dialogue has no control " + key);
  // The reference points into the map: a later Set of this key changes the text behind it, and
  // Clear leaves it dangling.
  return it->second.value;
}

std::int32_t ControlValues::Value(std::string_view name, int index) const {
  const std::string& text = Text(name, index);
  const double value = conv::ValInRange(text).value_or(0);
  // The negated comparison also turns NaN into 0. In the default rounding mode a half goes to the
  // even number: 2.5 gives 2.
  if (!(std::fabs(value) < 2147483647.0)) return 0;
  return static_cast<std::int32_t>(std::nearbyint(value));
}

bool operator==(const ControlValues& a, const ControlValues& b) {
  if (a.entries_.size() != b.entries_.size()) return false;
  // Both maps are sorted by upper-case key, so walking them in step pairs equal keys; the spelling
  // given is not compared.
  for (auto ia = a.entries_.begin(), ib = b.entries_.begin(); ia != a.entries_.end(); ++ia, ++ib)
    if (ia->first != ib->first || ia->second.value != ib->second.value) return false;
  return true;
}

}  // namespace tolvar::dialogues
