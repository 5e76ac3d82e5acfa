#include "converter/formats/arff/arff_tokens.h"

namespace tolvar::converter::arff {
namespace {

// The character of the escape at the start of `s` (after its backslash), whose characters
// it passes: \n, \t, \r, \b and \f the control characters, up to three octal digits the
// character of that code (liac-arff writes other control characters so), any other
// character itself (\\, \', \", \%).
char Escaped(std::string_view s, std::size_t& i) {
  const char c = s[i];
  if (c >= '0' && c <= '7') {
    int code = 0;
    for (int digits = 0; digits < 3 && i < s.size() && s[i] >= '0' && s[i] <= '7'; ++digits, ++i)
      code = code * 8 + (s[i] - '0');
    --i;
    return static_cast<char>(code);
  }
  switch (c) {
    case 'n': return '\n';
    case 't': return '\t';
    case 'r': return '\r';
    case 'b': return '\b';
    case 'f': return '\f';
    default: return c;
  }
}

}  // namespace

Token NextToken(std::string_view& rest, std::string_view endings) {
  Token token;
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  std::size_t i = 0;
  if (!rest.empty() && (rest.front() == '\'' || rest.front() == '"')) {
    token.quoted = true;
    const char quote = rest.front();
    for (i = 1; i < rest.size() && rest[i] != quote; ++i) {
      if (rest[i] == '\\' && i + 1 < rest.size()) {
        token.text.push_back(Escaped(rest, ++i));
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
