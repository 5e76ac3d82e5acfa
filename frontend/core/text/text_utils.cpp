/*
 * Cuts strings by searching for separators. NextToken does the work for NextLine and CountWords,
 * which pass on its position until it becomes 0 or a piece is empty; the other functions search
 * the text on their own and keep no position.
 */
#include "frontend/core/text/text_utils.h"

namespace tolvar::coretext {

std::string NextToken(std::string_view text, std::int32_t& position, std::string_view separator) {
  if (position <= 0) {
    position = 0;
    return {};
  }
  if (separator.empty()) separator = " ";
  const std::size_t start = static_cast<std::size_t>(position) - 1;
  // A position beyond the text counts as no separator found, which ends the cutting.
  const std::size_t found = start <= text.size() ? text.find(separator, start) : std::string_view::npos;
  if (found == std::string_view::npos) {
    position = 0;
    return start < text.size() ? std::string(text.substr(start)) : std::string();
  }
  std::string piece(text.substr(start, found - start));
  std::size_t next = found + separator.size();
  // For "a  b" next moves from 2 to 3, so the position becomes 4.
  if (separator == " ")
    while (next < text.size() && text[next] == ' ') ++next;
  position = static_cast<std::int32_t>(next) + 1;
  return piece;
}

std::string NextLine(std::string_view text, std::int32_t& position) {
  std::string line = NextToken(text, position, "\r");
  if (!line.empty() && line.front() == '\n') line.erase(0, 1);
  return line;
}

std::int32_t CountWords(std::string_view text) {
  std::int32_t count = 0;
  std::int32_t position = 1;
  while (!NextToken(text, position, " ").empty()) ++count;
  return count;
}

std::string CurrentLineText(std::string_view text, std::int32_t selectionStart) {
  // Walk back from the character before the caret to the end of the previous CR LF.
  std::int64_t n = static_cast<std::int64_t>(selectionStart) - 1;
  std::size_t lineStart = 0;
  while (n > 0) {
    const auto i = static_cast<std::size_t>(n) - 1;
    if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') {
      lineStart = i + 2;
      break;
    }
    --n;
  }
  if (lineStart > text.size()) lineStart = text.size();
  const std::size_t lineEnd = text.find("\r\n", lineStart);
  return std::string(text.substr(lineStart, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - lineStart));
}

std::string FileNameFromPath(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace tolvar::coretext
