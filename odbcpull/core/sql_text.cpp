// SQL texts: quoting, composition, list lines, where clause, caret insertion, the query check.
#include "odbcpull/core/sql_text.h"

#include "platform/conventions/ascii_case.h"
#include "platform/conventions/codepage.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace tolvar::odbcpull {
namespace {

// Words that name something in SQL itself: a column called so must be quoted.
constexpr std::array<std::string_view, 64> kReservedWords = {
    "ALL",    "ALTER",  "AND",     "ANY",      "AS",       "ASC",     "BETWEEN", "BY",      "CASE",
    "CAST",   "CHECK",  "COLUMN",  "CONSTRAINT", "CREATE", "CROSS",   "CURRENT", "DEFAULT", "DELETE",
    "DESC",   "DISTINCT", "DROP",  "ELSE",     "END",      "EXCEPT",  "EXISTS",  "FALSE",   "FOR",
    "FOREIGN", "FROM",  "FULL",    "GRANT",    "GROUP",    "HAVING",  "IN",      "INNER",   "INSERT",
    "INTERSECT", "INTO", "IS",     "JOIN",     "KEY",      "LEFT",    "LIKE",    "LIMIT",   "NOT",
    "NULL",   "ON",     "OR",      "ORDER",    "OUTER",    "PRIMARY", "REFERENCES", "RIGHT", "SELECT",
    "SET",    "TABLE",  "THEN",    "TO",       "TRUE",     "UNION",   "UNIQUE",  "UPDATE",  "USER",
    "WHERE"};

// The list is in capitals, so the name is raised first and "Order" is found as "ORDER".
bool IsReserved(std::string_view name) {
  const std::string upper = conv::AsciiUpper(name);
  return std::find(kReservedWords.begin(), kReservedWords.end(), upper) != kReservedWords.end();
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool NameHasControlCharacter(std::string_view name) {
  // Without the cast, bytes of UTF-8 sequences would be negative where char is signed, and
  // accented names would count as holding control characters.
  return std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; });
}

}  // namespace

char TypeTagOf(std::int16_t sqlType, std::string_view typeName) {
  switch (sqlType) {
    case 91: return 'D';
    case 92:
    case 93: return 'T';
    case -4:
    case -3:
    case -2: return 'B';
    // The declared name can outweigh a character type code: 12 with "DECIMAL(10,2)" is tagged 'N',
    // 12 with "VARCHAR(20)" is tagged 'C'.
    default: return IsFetchedAsNumber(sqlType, typeName) ? 'N' : 'C';
  }
}

bool IsNumericSqlType(std::int16_t sqlType) {
  switch (sqlType) {
    case -7: case -6: case -5: case 2: case 3: case 4: case 5: case 6: case 7: case 8: return true;
    default: return false;
  }
}

void TrimStatementEnd(std::string& statement) {
  const std::size_t end = statement.find_last_not_of(" \t\r\n");
  // A statement of nothing but blanks becomes empty. A closing ";" is kept, together with whatever
  // stands before it.
  statement.erase(end == std::string::npos ? 0 : end + 1);
}

bool IsFetchedAsNumber(std::int16_t sqlType, std::string_view typeName) {
  if (IsNumericSqlType(sqlType)) return true;
  switch (sqlType) {
    case 1: case 12: case -1: case -8: case -9: case -10: break;  // the character types
    default: return false;
  }
  // For a character type the declared name decides. Only its first word counts, up to a blank or
  // "(", so " decimal(10,2)" is read as "DECIMAL" and "double precision" as "DOUBLE". A missing or
  // blank name leaves the column a text.
  const std::size_t start = typeName.find_first_not_of(" \t");
  if (start == std::string_view::npos) return false;
  typeName.remove_prefix(start);
  const std::string word = conv::AsciiUpper(typeName.substr(0, typeName.find_first_of(" \t(")));
  static constexpr std::string_view kNumericNames[] = {
      "DECIMAL", "DEC",      "NUMERIC", "REAL",   "FLOAT", "FLOAT4", "FLOAT8", "DOUBLE", "INTEGER",
      "INT",     "TINYINT", "SMALLINT", "MEDIUMINT", "BIGINT", "INT2", "INT4", "INT8"};
  return std::find(std::begin(kNumericNames), std::end(kNumericNames), word) != std::end(kNumericNames);
}

// Tells whether a name can stand in a statement without quotes. Only ASCII letters and digits
// pass, so "order_id" is quoted because of its underscore. A letter in the case that the database
// would fold away fails too: under IdentifierCase::Lower, "Name" must be quoted or it would be
// looked up as "name".
bool IsPlainIdentifier(std::string_view name, IdentifierCase folding) {
  if (name.empty() || !IsLetter(name.front())) return false;
  for (char c : name) {
    if (!IsLetter(c) && !IsDigit(c)) return false;
    if (folding == IdentifierCase::Lower && c >= 'A' && c <= 'Z') return false;
    if (folding == IdentifierCase::Upper && c >= 'a' && c <= 'z') return false;
  }
  return !IsReserved(name);
}

std::optional<std::string> QuoteIdentifier(std::string_view name, const NamingRules& rules) {
  if (NameHasControlCharacter(name) || name.empty()) return std::nullopt;
  if (IsPlainIdentifier(name, rules.identifierCase)) return std::string(name);
  const std::string_view q = rules.quote;
  // Without a usable quote string a name that is not plain cannot be written, so the caller gets
  // nothing instead of a name the database would misread. The test also keeps q from being empty
  // in the loop below, where an empty q would match at each position and never advance i.
  if (q.empty() || std::all_of(q.begin(), q.end(), [](char c) { return c == ' '; })) return std::nullopt;
  std::string out(q);
  for (std::size_t i = 0; i < name.size();) {
    // The quote is compared as a whole string, since it may be longer than one character. With q
    // as a double quote, a"b becomes "a""b".
    if (name.substr(i, q.size()) == q) {
      out.append(q).append(q);
      i += q.size();
    } else {
      out.push_back(name[i++]);
    }
  }
  out.append(q);
  return out;
}

// Builds the statement piece by piece and stops at the first name that cannot be quoted. The sql
// then still holds the part written so far, for instance "SELECT " alone, so a caller must look at
// error before using it.
Composition ComposeSelect(const TableRecord& table, const NamingRules& rules) {
  Composition result;
  std::string& sql = result.sql;
  sql = "SELECT ";
  const auto selected = std::count_if(table.columns.begin(), table.columns.end(),
                                      [](const ColumnEntry& c) { return c.selected; });
  // No column chosen means the same as all of them, which also covers a table whose columns list
  // is empty.
  if (selected == 0 || selected == static_cast<std::ptrdiff_t>(table.columns.size())) {
    sql += "*";
  } else {
    bool first = true;
    for (const ColumnEntry& c : table.columns) {
      if (!c.selected) continue;
      const auto quoted = QuoteIdentifier(c.name, rules);
      if (!quoted) {
        result.error = CompositionError{c.name};
        return result;
      }
      if (!first) sql += ",";
      sql += *quoted;
      first = false;
    }
  }
  sql += " FROM ";
  if (table.schema.size() > 1) {
    const auto schema = QuoteIdentifier(table.schema, rules);
    if (!schema) {
      result.error = CompositionError{table.schema};
      return result;
    }
    sql += *schema + ".";
  }
  const auto name = QuoteIdentifier(table.name, rules);
  if (!name) {
    result.error = CompositionError{table.name};
    return result;
  }
  sql += *name;
  // The condition is added as it stands and must come without its own WHERE, which
  // NormalizeWhereText takes off.
  if (table.where && !table.where->empty()) sql += " WHERE " + *table.where;
  return result;
}

std::string TableLine(const TableRecord& table) {
  // A long type is cut to 6 bytes to keep the line short: "SYSTEM TABLE" shows as "SYSTEM". The
  // names are for reading and are not quoted.
  const std::string type(conv::Utf8BytePrefix(table.type, 6));
  if (!table.schema.empty()) return type + ": " + table.schema + "." + table.name;
  return type + ": " + table.name;
}

std::string ColumnLine(const ColumnEntry& column) { return std::string(1, column.typeTag) + ": " + column.name; }

namespace {

// Blanks at both ends dropped, runs of blanks outside quoted strings made one.
std::string CollapseBlanksOutsideQuotes(std::string_view text) {
  std::string out;
  char quote = 0;
  for (char c : text) {
    if (quote != 0) {
      out.push_back(c);
      // A doubled quote needs no case of its own: the first one closes the text and the second
      // opens it again at once, so blanks after it are still kept.
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '\'' || c == '"') quote = c;
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out.push_back(c);
  }
  // When a quoted text is still open at the end, its trailing blanks belong to it and stay.
  if (quote == 0)
    while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

std::string NormalizeWhereText(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) {
    joined += line;
    // Keeps the last word of one line from running into the first word of the next.
    if (line.empty() || line.back() != ' ') joined += ' ';
  }
  // Must come before the collapse, which knows only ' ' as a blank.
  for (char& c : joined)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  std::string text = CollapseBlanksOutsideQuotes(joined);
  // The collapse has already dropped leading blanks and left one blank after the word, so a fixed
  // prefix of 6 characters finds it in any letter case. The lines "where a = 1" and "  and b = 2"
  // give "a = 1 and b = 2".
  if (text.size() >= 6 && conv::AsciiUpper(std::string_view(text).substr(0, 6)) == "WHERE ")
    text = CollapseBlanksOutsideQuotes(std::string_view(text).substr(6));
  return text;
}

std::optional<std::string> InsertedName(std::string_view name, const NamingRules& rules) {
  return QuoteIdentifier(name, rules);
}

std::optional<std::string> QualifiedName(const QueryContext& context, bool withColumn) {
  // currentTable is -1 after a cancelled window, so the range is checked before it is used as an
  // index.
  if (context.currentTable < 0 || context.currentTable >= static_cast<int>(context.tables.size())) return std::nullopt;
  const TableRecord& table = context.tables[static_cast<std::size_t>(context.currentTable)];
  std::string out;
  if (!table.schema.empty()) {
    const auto schema = QuoteIdentifier(table.schema, context.naming);
    if (!schema) return std::nullopt;
    out = *schema + ".";
  }
  const auto name = QuoteIdentifier(table.name, context.naming);
  if (!name) return std::nullopt;
  out += *name;
  // An index outside the columns is not a failure, unlike one outside the tables: the table name
  // is given alone.
  if (withColumn && context.currentColumn >= 0 &&
      context.currentColumn < static_cast<int>(table.columns.size())) {
    const auto column = QuoteIdentifier(table.columns[static_cast<std::size_t>(context.currentColumn)].name,
                                        context.naming);
    if (!column) return std::nullopt;
    out += "." + *column;
  }
  // The closing blank separates the name from what follows it in the text: schema sales, table
  // orders and column id give "sales.orders.id " where these names need no quotes.
  return out + " ";
}

}  // namespace tolvar::odbcpull
