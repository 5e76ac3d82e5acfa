#include "converter/formats/arff/arff_tokens.h"

namespace tolvar::converter::arff {

Token NextToken(std::string_view& rest, std::string_view endings) {
  Token token;
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  std::size_t i = 0;
  if (!rest.empty() && (rest.front() == '\'' || rest.front() == '"')) {
    token.quoted = true;
    const char quote = rest.front();
    for (i = 1; i < rest.size() && rest[i] != quote; ++i) {
      if (rest[i] == '\\' && i + 1 < rest.size()) {
        const char next = rest[++i];
        token.text.push_back(next == 'n' || next == 't' || next == 'r' ? ' ' : next);
      } else {
        token.text.push_back(rest[i]);
      }
    }
    // Whatever follows the closing quote up to the ending is not part of the value.
    const std::size_t end = rest.find_first_of(endings, std::min(i + 1, rest.size()));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    return token;
  }
  const std::size_t end = rest.find_first_of(endings);
  token.text = std::string(rest.substr(0, end));
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  return token;
}

std::string QuotedWhereNeeded(std::string_view text) {
  const bool bare = !text.empty() && text != "?" && text.front() != '%' &&
                    text.find_first_of(" ,'\"\\{}\t\r\n") == std::string_view::npos;
  if (bare) return std::string(text);
  std::string out = "'";
  for (char c : text) {
    if (c == '\'' || c == '\\') out.push_back('\\');
    if (c == '\n' || c == '\r') out += c == '\n' ? "\\n" : "\\r";
    else out.push_back(c);
  }
  out.push_back('\'');
  return out;
}

std::string QuotedName(std::string_view text) {
  if (text.find('\'') != std::string_view::npos && text.find_first_of("\"\\\r\n") == std::string_view::npos)
    return "\"" + std::string(text) + "\"";
  return QuotedWhereNeeded(text);
}

}  // namespace tolvar::converter::arff
