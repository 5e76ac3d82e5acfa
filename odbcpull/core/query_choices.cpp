// What the windows of a retrieval make of the user's input.
#include "odbcpull/core/query_choices.h"

#include "odbcpull/core/retrieval_file.h"
#include "odbcpull/core/sql_text.h"

#include <algorithm>
#include <span>

namespace tolvar::odbcpull {

// Turns field texts, list clicks and typed logins into values, or into changes to the table or
// context passed in; nothing is kept between calls. TextLines drops each CR and ends a line at LF,
// so "a\r\n\r\nb" gives "a", "" and "b", while a final LF adds no empty line. SelectNamedColumns
// matches those lines against column names, and WhereTextFrom passes them to NormalizeWhereText.
// An empty optional or false tells the caller that there is nothing to use.
std::vector<std::string> TextLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\r') continue;
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line.push_back(c);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string ColumnsWarning(const TableRecord& table) { return "Warning: Could NOT get columns for table " + table.name; }

std::optional<Insertion> WhereInsertion(WhereList list, int item, const TableRecord* table, const NamingRules& rules) {
  if (item < 0) return std::nullopt;
  const auto index = static_cast<std::size_t>(item);
  if (list != WhereList::kColumns) {
    const std::span<const ListEntry> entries = list == WhereList::kFunctions ? std::span<const ListEntry>(kWhereFunctions)
                                                                             : std::span<const ListEntry>(kWhereOperators);
    if (index >= entries.size()) return std::nullopt;
    return Insertion{std::string(entries[index].inserted), {}};
  }
  // Only the column list needs a table, so a null one is accepted for functions and operators.
  if (table == nullptr || index >= table->columns.size()) return std::nullopt;
  const std::string& name = table->columns[index].name;
  if (const std::optional<std::string> inserted = InsertedName(name, rules)) return Insertion{*inserted, {}};
  return Insertion{{}, "Error: The name " + name + " cannot be written in a statement of this data source."};
}

std::optional<std::string> WhereTextFrom(std::string_view field) {
  std::string where = NormalizeWhereText(TextLines(field));
  if (where.empty()) return std::nullopt;
  return where;
}

std::string WithLineAdded(std::string field, std::string_view name) {
  // Adds a break only where one is needed: "a" plus "b" gives "a\r\nb", while "a\r\n" or an empty
  // field gets none.
  if (!field.empty() && field.back() != '\n') field += "\r\n";
  return field.append(name);
}

bool SelectNamedColumns(TableRecord& table, std::string_view field) {
  bool any = false;
  // Clearing comes first, so the old selection is gone even when the result is false.
  for (ColumnEntry& column : table.columns) column.selected = false;
  for (const std::string& line : TextLines(field)) {
    // Finds the first column of that name; a repeated line selects the same one again.
    const auto named = std::find_if(table.columns.begin(), table.columns.end(),
                                    [&](const ColumnEntry& column) { return column.name == line; });
    if (named == table.columns.end()) continue;
    named->selected = true;
    any = true;
  }
  return any;
}

std::optional<std::string> EditedStatement(std::string_view field) {
  std::string text;
  for (char c : field)
    if (c != '\r') text.push_back(c);
  // Blanks are only tested for; those around a statement stay in the result.
  if (text.find_first_not_of(" \n\t") == std::string::npos) return std::nullopt;
  return text;
}

bool PrepareNameChoice(QueryContext& context, bool fieldMode) {
  const int tables = static_cast<int>(context.tables.size());
  if (tables == 0) return false;
  // The clamp needs at least one table, hence the return above. With 3 tables, 7 becomes 2 and a
  // cancelled -1 becomes 0.
  context.currentTable = std::clamp(context.currentTable, 0, tables - 1);
  // A -1 left by table mode becomes 0 in field mode.
  context.currentColumn = fieldMode ? std::max(context.currentColumn, 0) : -1;
  return true;
}

std::string DataSourceLine(const DataSourceEntry& source) {
  return source.description.empty() ? source.name : source.name + " (" + source.description + ")";
}

std::string ConnectionStringFor(const DataSourceEntry& source, const std::string& user, const std::string& password) {
  std::vector<ConnectionAttribute> attributes = {{"DSN", source.name}};
  if (!user.empty()) attributes.push_back({"UID", user});
  if (!password.empty()) attributes.push_back({"PWD", password});
  return JoinConnectionString(attributes);
}

}  // namespace tolvar::odbcpull
