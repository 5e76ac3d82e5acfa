/*
 * Walks a help map line by line and copies out the page of the first line whose key the caller's
 * predicate accepts; duplicates further down are never reached.
 */
#include "platform/conventions/help_map.h"

namespace tolvar::conv {

std::optional<std::string> HelpMapPage(std::string_view map, char separator,
                                       const std::function<bool(std::string_view key)>& matches) {
  while (!map.empty()) {
    const std::size_t lineEnd = map.find('\n');
    std::string_view line = map.substr(0, lineEnd);
    map = lineEnd == std::string_view::npos ? std::string_view() : map.substr(lineEnd + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The key is the untrimmed text before the first separator, so with ' ' a line that begins
    // with a blank has an empty key.
    const std::size_t split = separator == ' ' ? line.find_first_of(" \t") : line.find(separator);
    if (split == std::string_view::npos) continue;
    const std::size_t start = line.find_first_not_of(" \t", split + 1);
    if (start == std::string_view::npos) continue;
    const std::size_t end = line.find_last_not_of(" \t") + 1;
    if (matches(line.substr(0, split))) return std::string(line.substr(start, end - start));
  }
  return std::nullopt;
}

}  // namespace tolvar::conv
