#pragma once
// The texts of SQL that the program writes and checks: names written between the driver's
// identifier quotes, the composed SELECT, the list lines of the windows, the where clause
// as the user typed it, qualified names. The check that a statement is one query is the
// lexer's (sql_lexer.h).

#include "odbcpull/core/query_context.h"
#include "odbcpull/core/sql_lexer.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::odbcpull {

// True when the name can stand in a statement as it is: ASCII letters and digits only, a
// letter first, letters in the case the driver folds unquoted names to, and no reserved word.
bool IsPlainIdentifier(std::string_view name, IdentifierCase folding);

// The name as a statement must write it: plain names as they are, others between the quote
// characters with every quote character inside doubled. Nothing for a name that cannot be
// written: one that needs quoting when the driver has no quote character (blank or empty),
// and one with a control character.
std::optional<std::string> QuoteIdentifier(std::string_view name, const NamingRules& rules);

// The statement's end as it runs and as a retrieval file keeps it: the blanks, tabs, carriage
// returns and line feeds that end it removed, so that a saved statement reads back as it ran.
void TrimStatementEnd(std::string& statement);

// The text that failed, for messages.
struct CompositionError {
  std::string name;
};

// "SELECT a,b FROM s.t WHERE w" from the current table and its selected columns ("*" when
// none or all are selected). A name that cannot be written gives the error instead.
struct Composition {
  std::string sql;
  std::optional<CompositionError> error;
};
Composition ComposeSelect(const TableRecord& table, const NamingRules& rules);

// "TABLE : s.t" list lines: "%.6s: %s.%s" or "%.6s: %s" (the type cut before a character
// that would not fit whole); columns "%s: %s".
std::string TableLine(const TableRecord& table);
std::string ColumnLine(const ColumnEntry& column);

// The where text from the lines the user typed: lines joined with one blank, blanks at both
// ends dropped and runs of blanks outside quotes made one; a leading "WHERE " (any case)
// is dropped. Empty: no condition.
std::string NormalizeWhereText(const std::vector<std::string>& lines);

// The form a double-clicked name takes: quoted when it is not plain (nothing when it cannot be).
std::optional<std::string> InsertedName(std::string_view name, const NamingRules& rules);

// schema.table[.column] followed by a blank, each part quoted as needed; nothing when a part
// cannot be written or the current table is not valid.
std::optional<std::string> QualifiedName(const QueryContext& context, bool withColumn);

}  // namespace tolvar::odbcpull
