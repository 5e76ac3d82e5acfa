#pragma once
// The name decoder of the statement check: names as the database reads them, so that a
// function the check refuses is found however a statement spells it.
//
// PostgreSQL: a name without quotes is folded to lower case (ASCII letters only, as a UTF-8
// database folds); "..." keeps its case, with "" for a quote; U&"..." also has its Unicode
// escapes decoded (\XXXX, \+XXXXXX and the escape character doubled, with the escape character
// that a following UESCAPE '?' gives; the lexer does that). SQLite: plain names, "...", [...]
// and `...`, which SQLite compares without regard to ASCII case, all folded to lower case.
// Names joined by "." (catalog.schema.name) are one name of several parts.

#include "odbcpull/core/sql_lexer.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::odbcpull {

struct SqlName {
  std::vector<std::string> parts;  // decoded, the qualifiers first
  bool called = false;             // a "(" follows: a function call or a table function
  std::size_t end = 0;             // the index of the token after its last part
};

struct SqlNames {
  std::vector<SqlName> names;
  std::string problem;  // the lexer's: a text that never ends, an escape that is not valid
};

// Every name of a statement in order, keywords included (they read as names: "select").
SqlNames ReadSqlNames(std::string_view sql, SqlDialect dialect);
// The same from the tokens of LexSql.
std::vector<SqlName> NamesOf(const std::vector<SqlToken>& tokens, SqlDialect dialect);

// The text between the quotes of U&"..." or U&'...' (doubled quotes already made single) with
// PostgreSQL's Unicode escapes decoded to UTF-8: `escape` followed by four hexadecimal digits,
// by "+" and six, or by itself. Nothing where PostgreSQL refuses the text: any other escape, a
// code point of 0 or past U+10FFFF, a UTF-16 surrogate that is not half of a pair.
std::optional<std::string> DecodeUnicodeEscapes(std::string_view text, char escape);

// Whether PostgreSQL takes `text`, a UESCAPE's string, as an escape character: one character,
// not a hexadecimal digit, "+", a quote or white space.
bool IsUnicodeEscapeCharacter(std::string_view text);

}  // namespace tolvar::odbcpull
