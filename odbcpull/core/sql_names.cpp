// The name decoder of the statement check.
#include "odbcpull/core/sql_names.h"

#include "platform/conventions/ascii_case.h"
#include "platform/conventions/codepage.h"

namespace tolvar::odbcpull {
namespace {

// Turns the tokens of LexSql into names that can be compared as plain strings, and decodes Unicode
// escapes to UTF-8. The lexer itself calls DecodeUnicodeEscapes and IsUnicodeEscapeCharacter while
// it finishes its tokens, so NamesOf meets text that is already decoded and has only to fold case
// and join the parts around dots. ReadSqlNames runs both stages on a raw statement and gives no
// names once the lexer reports a problem. No state is kept between calls.
int NamesHexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The code point written by `digits` hexadecimal digits at the start of `text`, or -1.
long NamesHexNumber(std::string_view text, std::size_t digits) {
  if (text.size() < digits) return -1;
  long value = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    const int v = NamesHexValue(text[i]);
    if (v < 0) return -1;
    value = value * 16 + v;
  }
  return value;
}

bool IsFirstSurrogate(long cp) { return cp >= 0xD800 && cp <= 0xDBFF; }
bool IsSecondSurrogate(long cp) { return cp >= 0xDC00 && cp <= 0xDFFF; }

bool IsNameToken(const SqlToken& t) { return t.kind == SqlTokenKind::Word || t.kind == SqlTokenKind::Identifier; }
bool IsSymbol(const SqlToken& t, char c) {
  return t.kind == SqlTokenKind::Symbol && t.text.size() == 1 && t.text[0] == c;
}

// A Word is in capitals; PostgreSQL folds it to lower case, SQLite compares it without regard
// to case. A quoted name keeps its case in PostgreSQL.
std::string DecodedPart(const SqlToken& t, SqlDialect dialect) {
  if (t.kind == SqlTokenKind::Identifier && dialect == SqlDialect::Postgres) return t.text;
  return conv::AsciiLower(t.text);
}

}  // namespace

std::optional<std::string> DecodeUnicodeEscapes(std::string_view text, char escape) {
  std::string out;
  // Holds the first half of a surrogate pair until its second half is read. 0 can mark "none
  // waiting" because first halves start at 0xD800.
  long pairFirst = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] != escape) {
      if (pairFirst != 0) return std::nullopt;
      out.push_back(text[i++]);
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == escape) {
      if (pairFirst != 0) return std::nullopt;
      out.push_back(escape);
      i += 2;
      continue;
    }
    long cp = NamesHexNumber(text.substr(i + 1), 4);
    // The length counts the escape character too: \0041 takes 5 characters, \+000041 takes 8.
    std::size_t length = 5;
    if (cp < 0 && i + 1 < text.size() && text[i + 1] == '+') {
      cp = NamesHexNumber(text.substr(i + 2), 6);
      length = 8;
    }
    // One test refuses both a failed read (-1) and code point 0.
    if (cp <= 0 || cp > 0x10FFFF) return std::nullopt;
    i += length;
    if (pairFirst != 0) {
      if (!IsSecondSurrogate(cp)) return std::nullopt;
      // Example: \D83D\DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written as one UTF-8
      // sequence.
      conv::AppendUtf8(out, static_cast<char32_t>(0x10000 + ((pairFirst - 0xD800) << 10) + (cp - 0xDC00)));
      pairFirst = 0;
    } else if (IsSecondSurrogate(cp)) {
      return std::nullopt;
    } else if (IsFirstSurrogate(cp)) {
      pairFirst = cp;
    } else {
      conv::AppendUtf8(out, static_cast<char32_t>(cp));
    }
  }
  if (pairFirst != 0) return std::nullopt;
  return out;
}

bool IsUnicodeEscapeCharacter(std::string_view text) {
  if (text.size() != 1) return false;
  const char c = text[0];
  return NamesHexValue(c) < 0 && c != '+' && c != '\'' && c != '"' && c != ' ' && c != '\t' && c != '\n' && c != '\r' &&
         c != '\f' && c != '\v';
}

std::vector<SqlName> NamesOf(const std::vector<SqlToken>& tokens, SqlDialect dialect) {
  std::vector<SqlName> names;
  for (std::size_t k = 0; k < tokens.size();) {
    if (!IsNameToken(tokens[k])) {
      ++k;
      continue;
    }
    SqlName name;
    name.parts.push_back(DecodedPart(tokens[k], dialect));
    ++k;
    // A dot is taken only when a name follows it. In "a.*" the name is "a" and its end is the
    // index of the dot; in "a.b(" the end is 3 and the name counts as called.
    while (k + 1 < tokens.size() && IsSymbol(tokens[k], '.') && IsNameToken(tokens[k + 1])) {
      name.parts.push_back(DecodedPart(tokens[k + 1], dialect));
      k += 2;
    }
    name.end = k;
    name.called = k < tokens.size() && IsSymbol(tokens[k], '(');
    names.push_back(std::move(name));
  }
  return names;
}

SqlNames ReadSqlNames(std::string_view sql, SqlDialect dialect) {
  SqlLexResult lexed = LexSql(sql, dialect);
  SqlNames out;
  out.problem = std::move(lexed.problem);
  if (out.problem.empty()) out.names = NamesOf(lexed.tokens, dialect);
  return out;
}

}  // namespace tolvar::odbcpull
