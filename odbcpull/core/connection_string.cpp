// The ODBC connection-string grammar.
#include "odbcpull/core/connection_string.h"

namespace tolvar::odbcpull {
namespace {

// Blank here means space or TAB alone; a line break counts as part of a key or value.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Blank ends need braces because the parser trims a plain value: " x" written bare would read back
// as "x".
bool NeedsBraces(std::string_view value) {
  return value.find_first_of(";{}") != std::string_view::npos ||
         (!value.empty() && (IsBlank(value.front()) || IsBlank(value.back())));
}

}  // namespace

ParsedConnection ParseConnectionString(std::string_view text) {
  ParsedConnection out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto semi = text.find(';', i);
    const auto eq = text.find('=', i);
    // A ";" before the next "=" closes a piece that has no "=". In "A=1; ;B=2" the middle piece is
    // blank and skipped, while "A=1;x;B=2" stops at x.
    if (eq == std::string_view::npos || (semi != std::string_view::npos && semi < eq)) {
      const auto end = semi == std::string_view::npos ? text.size() : semi;
      const std::string_view piece = Trimmed(text.substr(i, end - i));
      if (!piece.empty()) {
        // Attributes read before the problem stay in the result, so a caller has to look at
        // `problem` first.
        out.problem = "the piece \"" + std::string(piece) + "\" has no \"=\"";
        return out;
      }
      i = end + 1;
      continue;
    }
    ConnectionAttribute attribute{std::string(Trimmed(text.substr(i, eq - i))), {}};
    if (attribute.key.empty()) {
      out.problem = "an attribute has no name";
      return out;
    }
    std::size_t j = eq + 1;
    while (j < text.size() && IsBlank(text[j])) ++j;
    // The ";" found above may lie inside the braces, so a braced value is scanned for its own end:
    // "{a}}b;c}" gives a}b;c.
    if (j < text.size() && text[j] == '{') {
      bool closed = false;
      for (++j; j < text.size(); ++j) {
        if (text[j] != '}') {
          attribute.value.push_back(text[j]);
        } else if (j + 1 < text.size() && text[j + 1] == '}') {
          attribute.value.push_back('}');
          ++j;
        } else {
          closed = true;
          ++j;
          break;
        }
      }
      if (!closed) {
        out.problem = "the brace after " + attribute.key + "= is never closed";
        return out;
      }
      while (j < text.size() && IsBlank(text[j])) ++j;
      if (j < text.size() && text[j] != ';') {
        out.problem = "text follows the closing brace of " + attribute.key;
        return out;
      }
      // At the end of the text this steps one past it, which ends the loop.
      i = j + 1;
    } else {
      // Skipping blanks stops at a ";", so j never passes `end`, and "KEY=;" gives an empty value.
      const auto end = semi == std::string_view::npos ? text.size() : semi;
      attribute.value = std::string(Trimmed(text.substr(j, end - j)));
      i = end + 1;
    }
    out.attributes.push_back(std::move(attribute));
  }
  return out;
}

std::string JoinConnectionString(const std::vector<ConnectionAttribute>& attributes) {
  std::string out;
  for (const ConnectionAttribute& a : attributes) {
    out += a.key + "=";
    if (NeedsBraces(a.value)) {
      out += "{";
      for (char c : a.value) {
        out.push_back(c);
        if (c == '}') out.push_back('}');
      }
      out += "}";
    } else {
      out += a.value;
    }
    out += ";";
  }
  return out;
}

}  // namespace tolvar::odbcpull
