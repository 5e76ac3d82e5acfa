#pragma once
// What the windows of a retrieval make of what the user types and chooses, without windows: the
// lines of a text field, the where window's functions and operators and what a double click on
// its lists inserts, the where text, the selected-columns field, the edited statement, the
// choice before the insert-name dialogue, and the data-source dialogue's lines and connection
// string.

#include "odbcpull/core/odbc_session.h"
#include "odbcpull/core/query_context.h"

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::odbcpull {

// The lines of a multi-line text field (CR LF or LF; a last line without a break counts).
std::vector<std::string> TextLines(std::string_view text);

// The warning when a table's columns cannot be listed.
std::string ColumnsWarning(const TableRecord& table);

// ---- The where-clause window ------------------------------------------------------------------

// An entry of a list: what the list shows and what a double click inserts.
struct ListEntry {
  std::string_view shown;
  std::string_view inserted;
};

inline constexpr ListEntry kWhereFunctions[] = {
    {"Absolute value(x)", " ABS() "},        {"Arccosine(x)", " ACOS() "},
    {"Arcsine(x)", " ASIN() "},              {"Arctan(x)", " ATAN() "},
    {"Arctan(x,y)", " ATAN2(,) "},           {"Ceiling(x) (largest int)", " CEILING() "},
    {"Cosine(x)", " COS() "},                {"Cotangent(x)", " COT() "},
    {"Degrees(rad)", " DEGREES() "},         {"Exponental(x)", " EXP() "},
    {"Floor(x) (lowest int)", " FLOOR() "},  {"Log base e(x)", " LOG() "},
    {"Log base 10(x)", " LOG10() "},         {"Remainder(x,mod n)", " MOD(,) "},
    {"Pi() = 3.1415...", " PI() "},          {"Power(x,n) = x^n", " POWER(,) "},
    {"Radians(deg)", " RADIANS() "},         {"Random No.(int seed)", " RAND() "},
    {"Round(x,n)", " ROUND(,) "},            {"Sign(x)", " SIGN() "},
    {"Sine(x)", " SIN() "},                  {"Square root(x)", " SQRT() "},
    {"Tangent(x)", " TAN() "},               {"Truncate(x,n)", " TRUNCATE(,) "},
    {"Concatentate(s1,s2)", " CONCAT(,) "},  {"Difference(s1,s2)", " DIFFERENCE() "},
    {"Insert(s1,at,len,s2)", " INSERT(,,,) "}, {"Lower Case(s)", " LCASE() "},
    {"Left(s,n chars)", " LEFT(,) "},        {"Length(s)", " LENGTH() "},
    {"Locate(s1,s2[,at])", " LOCATE(,) "},   {"Trim leading blanks(s)", " LTRIM() "},
    {"Repeat(s,n times)", " REPEAT(,) "},    {"Replace(s1,with s2)", " REPLACE(,) "},
    {"Right(s,n chars)", " RIGHT(,) "},      {"Trim trailing blanks(s)", " RTRIM() "},
    {"Substring(s,at,len)", " SUBSTRING(,,) "}, {"Upper Case(s)", " UCASE() "},
};

inline constexpr ListEntry kWhereOperators[] = {
    {"Equals =", " = "},           {"Not equals <>", " <> "},      {"Less than <", " < "},
    {"Greater than >", " > "},     {"Less or equal to", " <= "},   {"Greater or equal to", " >= "},
    {"Addition +", " + "},         {"Subtraction -", " - "},       {"Multiplication *", " * "},
    {"Division /", " / "},         {"Boolean Negation", " NOT "},  {"Boolean And", " AND "},
    {"Boolean Or", " OR "},
};

// The shown texts of a list's entries as its fixed items, "a|b|c", made when compiling.
template <std::size_t N>
struct ShownTexts {
  char text[N] = {};
  constexpr std::string_view View() const { return {text, N}; }
};
template <const auto& kEntries>
consteval auto ShownItems() {
  constexpr std::size_t size = [] {
    std::size_t n = 0;
    for (const ListEntry& entry : kEntries) n += entry.shown.size() + 1;
    return n - 1;
  }();
  ShownTexts<size> items;
  std::size_t at = 0;
  for (const ListEntry& entry : kEntries) {
    if (at > 0) items.text[at++] = '|';
    for (const char c : entry.shown) {
      if (c == '|') throw std::logic_error("a shown text holds the item separator");
      items.text[at++] = c;
    }
  }
  return items;
}
inline constexpr auto kWhereFunctionItems = ShownItems<kWhereFunctions>();
inline constexpr auto kWhereOperatorItems = ShownItems<kWhereOperators>();

enum class WhereList { kColumns, kFunctions, kOperators };

// What a double click on an item of a list of the where window inserts: the entry's text, or a
// column's name as a statement must write it. A name that the data source cannot write is
// refused with the message to show; an item that is not there gives nothing.
struct Insertion {
  std::string text;
  std::string refusal;  // not empty: nothing is inserted
};
std::optional<Insertion> WhereInsertion(WhereList list, int item, const TableRecord* table, const NamingRules& rules);

// The table's where text from the field (NormalizeWhereText); nothing when that is empty.
std::optional<std::string> WhereTextFrom(std::string_view field);

// ---- The select-data window -------------------------------------------------------------------

// The selected-columns field with `name` as a new line at its end.
std::string WithLineAdded(std::string field, std::string_view name);

// Selects exactly the columns that a line of the field names (the whole line, case counting);
// false when no line names one.
bool SelectNamedColumns(TableRecord& table, std::string_view field);

// ---- The edit-SQL window and the insert-name dialogue -----------------------------------------

// The statement as edited, with LF line breaks; nothing when it holds only blanks.
std::optional<std::string> EditedStatement(std::string_view field);

// Before the insert-name dialogue opens: the current table within the tables, and in field mode
// the current column not below 0, in table mode -1. False when there is no table to choose.
bool PrepareNameChoice(QueryContext& context, bool fieldMode);

// ---- The data-source dialogue -----------------------------------------------------------------

// "name (description)", or the name alone.
std::string DataSourceLine(const DataSourceEntry& source);

// The connection string of the chosen source with the user name and password typed (each only
// when not empty), every value written so that it cannot add attributes.
std::string ConnectionStringFor(const DataSourceEntry& source, const std::string& user, const std::string& password);

}  // namespace tolvar::odbcpull
