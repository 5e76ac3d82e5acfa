// Quoting, SELECT composition, the where clause, caret insertion and the single-query check.
#include "odbcpull/core/sql_text.h"

#include <gtest/gtest.h>

namespace tolvar::odbcpull {
namespace {

NamingRules Rules(std::string quote = "\"", IdentifierCase folding = IdentifierCase::Mixed) {
  NamingRules rules;
  rules.quote = std::move(quote);
  rules.identifierCase = folding;
  return rules;
}

TEST(QuoteIdentifier, WritesNamesThatAreNotPlainBetweenQuotesWithQuotesDoubled) {
  struct Case {
    std::string name;
    NamingRules rules;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"amount", Rules(), "amount"},
      {"my col", Rules(), "\"my col\""},
      {"my_col", Rules(), "\"my_col\""},
      {"a.b", Rules(), "\"a.b\""},
      {"say \"hi\"", Rules(), "\"say \"\"hi\"\"\""},
      {"it's", Rules(), "\"it's\""},
      {"select", Rules(), "\"select\""},
      {"Order", Rules(), "\"Order\""},
      {"2nd", Rules(), "\"2nd\""},
      {"Größe", Rules(), "\"Größe\""},
      {"Amount", Rules("\"", IdentifierCase::Lower), "\"Amount\""},
      {"amount", Rules("\"", IdentifierCase::Upper), "\"amount\""},
      {"AMOUNT", Rules("\"", IdentifierCase::Upper), "AMOUNT"},
      {"my col", Rules("`"), "`my col`"},
      {"a`b", Rules("`"), "`a``b`"},
      // A blank or missing quote character is no quoting: such names cannot be written.
      {"my col", Rules(" "), std::nullopt},
      {"my col", Rules(""), std::nullopt},
      {"plain", Rules(" "), "plain"},
      {"line\nbreak", Rules(), std::nullopt},
      {"", Rules(), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(QuoteIdentifier(c.name, c.rules), c.expected) << c.name;
}

TableRecord Table(std::string name, std::string schema, std::vector<std::pair<std::string, bool>> columns) {
  TableRecord t;
  t.name = std::move(name);
  t.schema = std::move(schema);
  t.type = "TABLE";
  for (auto& [n, s] : columns) t.columns.push_back({n, 'N', 4, s});
  return t;
}

TEST(ComposeSelect, ListsSelectedColumnsInTableOrderOrStarForNoneOrAll) {
  EXPECT_EQ(ComposeSelect(Table("t", "sa", {{"a", false}, {"b", true}, {"c", true}}), Rules()).sql, "SELECT b,c FROM sa.t");
  EXPECT_EQ(ComposeSelect(Table("t", "", {{"a", true}, {"b", true}}), Rules()).sql, "SELECT * FROM t");
  EXPECT_EQ(ComposeSelect(Table("t", "", {{"a", false}}), Rules()).sql, "SELECT * FROM t");
  // A one-character schema counts as none.
  EXPECT_EQ(ComposeSelect(Table("t", "x", {{"a", true}, {"b", false}}), Rules()).sql, "SELECT a FROM t");
  TableRecord withWhere = Table("my table", "", {{"my col", true}, {"b", false}});
  withWhere.where = "b > 1";
  EXPECT_EQ(ComposeSelect(withWhere, Rules()).sql, "SELECT \"my col\" FROM \"my table\" WHERE b > 1");
}

TEST(ComposeSelect, RefusesANameTheDriverCannotQuote) {
  const Composition c = ComposeSelect(Table("t", "", {{"my col", true}, {"b", false}}), Rules(" "));
  ASSERT_TRUE(c.error);
  EXPECT_EQ(c.error->name, "my col");
}

TEST(ListLines, ShowTypeSchemaAndName) {
  TableRecord t = Table("sales", "public", {});
  t.type = "SYSTEM TABLE";
  EXPECT_EQ(TableLine(t), "SYSTEM: public.sales");
  t.schema.clear();
  EXPECT_EQ(TableLine(t), "SYSTEM: sales");
  EXPECT_EQ(ColumnLine({"price", 'N', 8, false}), "N: price");
  // A type cut to its 6 bytes keeps no half of a character.
  t.type = "V\u00DCEW\u00DCX";
  EXPECT_EQ(TableLine(t), "V\u00DCEW: sales");
}

// A column the driver reports as text is a number when its declared type name is numeric;
// the name decides only for the character types.
TEST(IsFetchedAsNumber, TakesTheDeclaredNumericNameOfATextColumn) {
  struct Case {
    std::int16_t sqlType;
    const char* typeName;
    bool number;
  };
  const Case cases[] = {
      {12, "decimal(14,4)", true}, {12, "DECIMAL", true},         {-9, " Numeric (10, 2)", true},
      {1, "double precision", true}, {-1, "Float8", true},         {12, "int unsigned", true},
      {12, "BIGINT", true},        {12, "decimals", false},        {12, "money", false},
      {12, "varchar(10)", false},  {12, "", false},                {91, "decimal", false},
      {-4, "integer", false},      {3, "", true},                  {8, "text", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typeName);
    EXPECT_EQ(IsFetchedAsNumber(c.sqlType, c.typeName), c.number) << c.sqlType;
    EXPECT_EQ(TypeTagOf(c.sqlType, c.typeName) == 'N', c.number) << c.sqlType;
  }
}

TEST(NormalizeWhereText, CollapsesBlanksOutsideQuotesOnlyAndDropsWhere) {
  EXPECT_EQ(NormalizeWhereText({"where x > 1"}), "x > 1");
  EXPECT_EQ(NormalizeWhereText({"  WHERE   x   >  1  "}), "x > 1");
  EXPECT_EQ(NormalizeWhereText({"a = 1", "and", "b = 2 "}), "a = 1 and b = 2");
  EXPECT_EQ(NormalizeWhereText({"name = 'a   b'  and  \"my  col\" = 1"}), "name = 'a   b' and \"my  col\" = 1");
  EXPECT_EQ(NormalizeWhereText({"   "}), "");
  EXPECT_EQ(NormalizeWhereText({"wherever = 1"}), "wherever = 1");
}

TEST(QualifiedName, JoinsSchemaTableAndColumnQuotedAsNeeded) {
  QueryContext context;
  context.naming = Rules();
  context.tables.push_back(Table("my table", "sch", {{"a", false}, {"b c", false}}));
  context.currentTable = 0;
  context.currentColumn = 1;
  EXPECT_EQ(QualifiedName(context, true), "sch.\"my table\".\"b c\" ");
  EXPECT_EQ(QualifiedName(context, false), "sch.\"my table\" ");
  context.currentTable = -1;
  EXPECT_EQ(QualifiedName(context, false), std::nullopt);
}

}  // namespace
}  // namespace tolvar::odbcpull
