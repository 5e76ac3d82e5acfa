#pragma once
// What one retrieval knows of its data source: how the driver wants names written, the
// tables with their columns, the user's choices in the windows and the statement.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::odbcpull {

// How the driver folds names that are not quoted (SQL_IDENTIFIER_CASE).
enum class IdentifierCase { Upper, Lower, Sensitive, Mixed };

// The naming rules learned after connecting.
struct NamingRules {
  std::string quote = "\"";  // the driver's identifier quote string; blank or empty: no quoting
  bool catalogsUsable = false;
  bool schemasUsable = false;
  IdentifierCase identifierCase = IdentifierCase::Mixed;
};

struct ColumnEntry {
  std::string name;
  char typeTag = 'C';  // D date, T time or timestamp, N number, B binary, C anything else
  std::int16_t sqlType = 0;
  bool selected = false;
};

struct TableRecord {
  std::string name;
  std::string type;     // as the driver reports it: "TABLE", "VIEW", ...
  std::string catalog;  // empty: none
  std::string schema;   // empty: none
  std::optional<std::string> where;  // the row condition of the where-clause window
  bool columnsListed = false;
  std::vector<ColumnEntry> columns;
};

struct QueryContext {
  std::string sql;
  NamingRules naming;
  std::vector<TableRecord> tables;
  int currentTable = 0;    // -1: the user cancelled
  int currentColumn = 0;   // -1: the insert-name dialogue chooses a table
  bool editSql = false;
  bool saveRetrieval = false;
  // Lists a table's columns the first time a window shows it; false when the driver failed.
  std::function<bool(TableRecord&)> listColumns;

  TableRecord* CurrentTable() {
    if (currentTable < 0 || currentTable >= static_cast<int>(tables.size())) return nullptr;
    return &tables[static_cast<std::size_t>(currentTable)];
  }
  // Lists the columns of `table` when that has not been done; false when listing failed.
  bool EnsureColumns(TableRecord& table) {
    if (table.columnsListed) return true;
    table.columnsListed = true;
    return listColumns ? listColumns(table) : false;
  }
};

// The type tag of an SQL data type and the type name the column is declared with.
char TypeTagOf(std::int16_t sqlType, std::string_view typeName = {});
// True for the SQL types fetched as numbers.
bool IsNumericSqlType(std::int16_t sqlType);
// True for a column fetched as a number: one of a numeric SQL type, or one the driver reports
// as text (CHAR, VARCHAR, LONGVARCHAR and their wide forms) that is declared with a numeric
// type name: DECIMAL, DEC, NUMERIC, REAL, FLOAT, DOUBLE or an INTEGER kind, in any case and
// with any precision ("decimal(14,4)"). The SQLite ODBC driver reports decimal so.
bool IsFetchedAsNumber(std::int16_t sqlType, std::string_view typeName);

}  // namespace tolvar::odbcpull
