#pragma once
// The tokens of an SQL text as a database reads them, for the check that a statement is one
// read-only query. The quoting of the databases the program supports differs, so the lexer
// reads a text in either dialect, and the check reads it in both: a text that one of them
// would read as more than one statement is refused whichever database runs it.
//
// PostgreSQL: '...' with '' for a quote, E'...' with backslash escapes, $tag$...$tag$,
// "..." identifiers, U&"..." identifiers and U&'...' texts with Unicode escapes and an optional
// UESCAPE '?' after them. SQLite: '...', "...", `...` and [...] identifiers, $name parameters.
// Both: -- comments to the line end and /* */ comments. A comment inside a comment is
// refused: PostgreSQL nests them and SQLite does not, so the two would end it at different
// places. Letter case is folded in ASCII only, whatever the locale.

#include <string>
#include <string_view>
#include <vector>

namespace tolvar::odbcpull {

enum class SqlDialect { Postgres, Sqlite };

enum class SqlTokenKind {
  Word,        // a keyword or plain name, in capitals
  Identifier,  // a quoted name, its text with the doubled quotes made single and escapes decoded
  String,      // a quoted text, its content with the doubled quotes made single
  Symbol,      // any other character: operators, parentheses, commas, numbers' digits
  Semicolon,
};

struct SqlToken {
  SqlTokenKind kind;
  std::string text;
  bool operator==(const SqlToken&) const = default;
};

struct SqlLexResult {
  std::vector<SqlToken> tokens;
  std::string problem;  // a quoted text, name or comment that never ends, a nested comment, or
                        // a Unicode escape that PostgreSQL refuses
};

SqlLexResult LexSql(std::string_view sql, SqlDialect dialect);

// Why a statement may not run: empty when it is exactly one SELECT or WITH query (a closing
// ";" allowed) in both dialects, with no data-changing or transaction word outside quotes and
// comments. Names are read as each database reads them (sql_names.h), and none may call a
// function that loads a library or reaches outside the database, runs a statement text it is
// given, reads or writes the server's files or large objects, or controls sessions or the
// server; in SQLite none may name a pragma table function other than the few that only
// describe tables and indexes.
std::string SingleQueryProblem(std::string_view sql);

}  // namespace tolvar::odbcpull
