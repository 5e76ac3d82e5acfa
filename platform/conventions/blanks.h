#pragma once
// Blanks around a text, as the command language and the messages of the server count them: the
// space character only (tabs and line ends are text).

#include <string_view>

namespace tolvar::conv {

// The text without the spaces before and after it.
inline std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace tolvar::conv
