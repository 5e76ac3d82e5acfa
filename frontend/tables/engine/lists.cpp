/*
 * Scans, searches and builds delimited lists, and turns their items into numbers or display text.
 * NextListItem is the scanner under most of the list functions: they start at position 1 and call
 * it until it sets the position to 0. ParseIntList splits on commas by itself, and
 * ParseWholeNumber decides for the numeric readers what counts as a number. Nothing is kept
 * between calls; the caller's position is the only scanning state.
 */
#include "frontend/tables/engine/lists.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>

#include "platform/conventions/ascii_case.h"
#include "platform/conventions/numbers.h"

namespace tolvar::tables {

namespace {
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}
}  // namespace

// The end is reported one call after the last item, which lets callers tell an empty item from the
// end. For "a,b" the calls give "a" with position 3, "b" with position 4, then "" with position 0.
// A letter used as delimiter matches in either case.
std::string NextListItem(std::string_view list, std::int32_t& position, char delimiter) {
  if (position <= 0 || position > static_cast<std::int32_t>(list.size())) {
    position = 0;
    return {};
  }
  const char d = conv::AsciiUpper(delimiter);
  for (std::size_t i = static_cast<std::size_t>(position) - 1; i < list.size(); ++i) {
    if (conv::AsciiUpper(list[i]) == d) {
      std::string item(list.substr(static_cast<std::size_t>(position) - 1, i + 1 - static_cast<std::size_t>(position)));
      // The index i counts from 0 and positions from 1, so the character after the delimiter is at
      // i + 2.
      position = static_cast<std::int32_t>(i) + 2;
      return item;
    }
  }
  std::string item(list.substr(static_cast<std::size_t>(position) - 1));
  position = static_cast<std::int32_t>(list.size()) + 1;
  return item;
}

std::int32_t CountListItems(std::string_view list, char delimiter) {
  // Starts at -1 because the call that only reports the end is counted too: "a,b" takes three
  // calls and gives 2, and "" takes one and gives 0.
  std::int32_t count = -1, position = 1;
  do {
    NextListItem(list, position, delimiter);
    ++count;
  } while (position != 0);
  return count;
}

std::string GetListItem(std::string_view list, std::int32_t n, char delimiter) {
  if (n < 1) return {};
  std::int32_t position = 1;
  for (std::int32_t k = 1; position != 0; ++k) {
    std::string item = NextListItem(list, position, delimiter);
    // Must come before the comparison with n, or the end call would pass for one more item.
    if (position == 0) return {};
    if (k == n) return item;
  }
  return {};
}

// Items compare exactly, with no trimming and with regard to case: "2" is not found in "1, 2",
// whose second item is " 2".
bool ListContains(std::string_view item, std::string_view list, char delimiter) {
  std::int32_t position = 1;
  while (true) {
    const std::string current = NextListItem(list, position, delimiter);
    if (current == item) return true;  // the call after the last item gives "", so "" is in every list
    if (position == 0) return false;
  }
}

// Order and repeats do not matter: "2,0" is a subset of "0,1,2". An empty list1 ends at the first
// call and is a subset of any list.
bool ListIsSubset(std::string_view list1, std::string_view list2, char delimiter1, char delimiter2) {
  std::int32_t position = 1;
  while (true) {
    const std::string item = NextListItem(list1, position, delimiter1);
    if (position == 0) return true;
    if (!ListContains(item, list2, delimiter2)) return false;
  }
}

std::vector<std::string> SplitList(std::string_view list, char delimiter) {
  std::vector<std::string> items;
  std::int32_t position = 1;
  while (true) {
    std::string item = NextListItem(list, position, delimiter);
    if (position == 0) break;
    items.push_back(std::move(item));
  }
  return items;
}

std::string JoinList(const std::vector<std::string>& items, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += separator;
    out += items[i];
  }
  return out;
}

std::string JoinNumbers(const std::vector<std::int32_t>& numbers, std::string_view separator) {
  std::string out;
  out.reserve(numbers.size() * 6);
  // The longest value, "-2147483648", takes 11 characters, so the conversion always fits and ec
  // needs no check.
  char buf[16];
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i) out += separator;
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, numbers[i]);
    out.append(buf, end);
  }
  return out;
}

// Read `out` only after a true result: a text that starts with digits can leave a partial number
// there even when the whole is refused.
bool ParseWholeNumber(std::string_view text, std::int32_t& out) {
  text = Trim(text);
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (ec == std::errc{} && end == text.data() + text.size()) return true;
  // Numbers such as "2.0" or "1E1": the runtime's reading, rounded halves to even.
  const auto number = conv::ParseNumber(text);
  // The range is checked before the cast, because converting a double outside the 32-bit range is
  // undefined. Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
  if (!number || !std::isfinite(*number) || std::fabs(*number) > 2147483647.0) return false;
  out = static_cast<std::int32_t>(std::nearbyint(*number));
  return true;
}

std::vector<std::int32_t> ParseIntList(std::string_view list) {
  std::vector<std::int32_t> numbers;
  std::size_t start = 0;
  // Runs once more when start equals the size, for the text after a last comma; that empty piece
  // is refused as a number. Skipped items leave no gap, so "1,x,3" gives two numbers and their
  // places no longer match the list's.
  while (start <= list.size()) {
    std::size_t comma = list.find(',', start);
    if (comma == std::string_view::npos) comma = list.size();
    std::int32_t n = 0;
    if (ParseWholeNumber(list.substr(start, comma - start), n)) numbers.push_back(n);
    start = comma + 1;
  }
  return numbers;
}

bool ArrayContains(std::string_view text, const std::vector<std::int32_t>& array) {
  std::int32_t n = 0;
  // Only the plain spelling of a number matches: " 2 " passes, while "2.0" and "02" read as 2 but
  // differ from its text "2".
  if (!ParseWholeNumber(text, n) || std::to_string(n) != Trim(text)) return false;
  return std::find(array.begin(), array.end(), n) != array.end();
}

// Unlike ParseIntList, this keeps one entry per item, so entry i of the result belongs to item i
// of the list.
std::vector<std::int32_t> ListToColumnNumbers(std::string_view list) {
  std::vector<std::int32_t> columns;
  for (const std::string& item : SplitList(list, ',')) {
    std::int32_t n = 0;
    columns.push_back(ParseWholeNumber(item, n) ? n : ElementNumber(item));
  }
  return columns;
}

std::string DecimalPlacesFormat(std::string_view decimals) {
  const auto number = conv::ParseNumber(decimals);
  if (!number || !std::isfinite(*number)) return "###";
  const double places = std::nearbyint(*number);
  if (places <= 0) return "###";
  // "2" gives "###.##". The cap of 30 bounds the string length before the cast, however large the
  // number is.
  return "###." + std::string(static_cast<std::size_t>(std::min(places, 30.0)), '#');
}

std::string FormatTypeName(std::int32_t formatType) {
  switch (formatType) {
    case 1: return "Text Style";
    case 2: return "Alignment";
    case 6: return "Back Color";
    case 7: return "Fore Color";
    case 9: return "Flood";
    case 10: return "Font";
    case 13: return "Bold";
    case 14: return "Italic";
    case 15: return "Underline";
    case 16: return "Strikeout";
    default: return {};
  }
}

std::string ConditionText(std::string_view operation, std::string_view values, bool inverse) {
  return (inverse ? "Not " : "") + std::string(operation) + std::string(values);
}

// Overwrites in place, so a list built only through this function holds each key once.
// ListHasValue relies on that, as it judges by the first entry with the key.
void SetListValue(KeyValueList& list, std::string_view key, std::string_view value) {
  for (auto& [k, v] : list) {
    if (k == key) {
      v = value;
      return;
    }
  }
  list.emplace_back(std::string(key), std::string(value));
}

bool ListHasValue(const KeyValueList& list, std::string_view key, std::string_view value) {
  for (const auto& [k, v] : list) {
    if (k == key) return v == value;
  }
  return false;
}

// ---- element references ----------------------------------------------------------------------

std::string ElementFromListItem(std::string_view item) {
  const auto bracket = item.find('(');
  return std::string(bracket == std::string_view::npos ? item : item.substr(0, bracket));
}

// Exactly one comma is required, so "1,2,3" is refused; on false both outputs stay untouched.
// Either part may be empty.
bool SplitHeading(std::string_view data, std::string& factor, std::string& level) {
  const auto comma = data.find(',');
  if (comma == std::string_view::npos || data.find(',', comma + 1) != std::string_view::npos) return false;
  factor = data.substr(0, comma);
  level = data.substr(comma + 1);
  return true;
}

}  // namespace tolvar::tables
