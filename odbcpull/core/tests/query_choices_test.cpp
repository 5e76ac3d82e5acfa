// What the windows of a retrieval make of the user's input, without windows.
#include "odbcpull/core/query_choices.h"

#include <gtest/gtest.h>

namespace tolvar::odbcpull {
namespace {

// Checks how choices and typed text become pieces of SQL, column selections and connection
// strings, using plain values in place of windows. Most tests that need tables start from this
// sample: sales has three columns, one with a blank in its name so that it needs quoting, and
// totals has none. The quote argument stands for what the data source quotes names with, and
// changing it turns an insertion into a refusal.
QueryContext SampleContext(std::string quote = "\"") {
  QueryContext context;
  context.naming.quote = std::move(quote);
  TableRecord sales;
  sales.name = "sales";
  for (const char* name : {"region", "my col", "amount"}) sales.columns.push_back({name, 'C', 12, false});
  TableRecord totals;
  totals.name = "totals";
  context.tables = {sales, totals};
  return context;
}

// Splits a list joined with bars into its entries. An empty text gives one empty entry, not an
// empty list.
std::vector<std::string> Items(std::string_view joined) {
  std::vector<std::string> items;
  for (std::size_t start = 0;;) {
    const std::size_t bar = joined.find('|', start);
    // After the last bar, find gives npos and the length becomes huge; substr cuts it to what is
    // left, so the last entry needs no case of its own.
    items.emplace_back(joined.substr(start, bar - start));
    if (bar == std::string_view::npos) return items;
    start = bar + 1;
  }
}

TEST(TextLines, SplitsAtEitherLineBreakAndKeepsAnUnfinishedLastLine) {
  EXPECT_EQ(TextLines("a\r\nb\nc"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(TextLines("a\r\n\r\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(TextLines("").empty());
}

TEST(WhereInsertion, EntriesInsertTheirTextAndColumnsTheirNameAsAStatementWritesIt) {
  const QueryContext context = SampleContext();
  const TableRecord* sales = &context.tables[0];
  struct Case {
    WhereList list;
    int item;
    std::optional<std::string> text;
  };
  // Items count from 0, so 37 is the last function and 38 is one past the end. Functions and
  // operators come with a blank on either side, column names without.
  const Case cases[] = {
      {WhereList::kFunctions, 0, " ABS() "},
      {WhereList::kFunctions, 37, " UCASE() "},
      {WhereList::kOperators, 4, " <= "},
      {WhereList::kOperators, 12, " OR "},
      {WhereList::kColumns, 0, "region"},
      {WhereList::kColumns, 1, "\"my col\""},
      {WhereList::kFunctions, 38, std::nullopt},
      {WhereList::kOperators, -1, std::nullopt},
      {WhereList::kColumns, 3, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<Insertion> insertion = WhereInsertion(c.list, c.item, sales, context.naming);
    ASSERT_EQ(insertion.has_value(), c.text.has_value()) << c.item;
    // An item outside its list has no insertion to look into, and its absence was already checked
    // above.
    if (!insertion) continue;
    EXPECT_EQ(insertion->text, *c.text);
    EXPECT_EQ(insertion->refusal, "");
  }
  EXPECT_FALSE(WhereInsertion(WhereList::kColumns, 0, nullptr, context.naming));
}

TEST(WhereInsertion, ANameTheDataSourceCannotQuoteIsRefusedWithItsMessage) {
  // A blank as quote character is how ODBC reports that a data source has no quoting.
  const QueryContext context = SampleContext(" ");
  const std::optional<Insertion> refused = WhereInsertion(WhereList::kColumns, 1, &context.tables[0], context.naming);
  // A refusal is still a result, with empty text and a message, unlike an item that does not
  // exist, which gives no result.
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->text, "");
  EXPECT_EQ(refused->refusal, "Error: The name my col cannot be written in a statement of this data source.");
  EXPECT_EQ(WhereInsertion(WhereList::kColumns, 0, &context.tables[0], context.naming)->text, "region");
}

TEST(WhereInsertion, TheListsShowTheirEntriesInOrder) {
  const std::vector<std::string> functions = Items(kWhereFunctionItems.View());
  // Must stop the test on a mismatch, since the loop below indexes the table by the list's length.
  ASSERT_EQ(functions.size(), std::size(kWhereFunctions));
  for (std::size_t i = 0; i < functions.size(); ++i) EXPECT_EQ(functions[i], kWhereFunctions[i].shown);
  EXPECT_EQ(Items(kWhereOperatorItems.View()),
            (std::vector<std::string>{"Equals =", "Not equals <>", "Less than <", "Greater than >", "Less or equal to",
                                      "Greater or equal to", "Addition +", "Subtraction -", "Multiplication *",
                                      "Division /", "Boolean Negation", "Boolean And", "Boolean Or"}));
}

TEST(WhereTextFrom, JoinsTheLinesOrGivesNothingForAnEmptyField) {
  // The leading WHERE goes and the line break becomes one blank, but the blanks inside the quoted
  // text must survive, or the condition would compare with another value.
  EXPECT_EQ(WhereTextFrom("WHERE  region = 'North   East'  and\r\n\"my col\" <= 3"),
            "region = 'North   East' and \"my col\" <= 3");
  EXPECT_EQ(WhereTextFrom(" \r\n  "), std::nullopt);
  EXPECT_EQ(WhereTextFrom(""), std::nullopt);
}

TEST(SelectedColumnsField, LinesAddedAtTheEndSelectTheColumnsTheyNameExactly) {
  std::string field = WithLineAdded("", "amount");
  field = WithLineAdded(field, "my col");
  field = WithLineAdded(field + "\r\n", "my col");  // a field ending in a line break gets no empty line
  EXPECT_EQ(field, "amount\r\nmy col\r\nmy col");
  QueryContext context = SampleContext();
  TableRecord& sales = context.tables[0];
  sales.columns[0].selected = true;
  // One match is enough for true: the repeated my col and the unknown names do no harm. The field
  // replaces the earlier selection, so region, selected just before, is dropped.
  EXPECT_TRUE(SelectNamedColumns(sales, field + "\r\nREGION\r\nnone"));
  EXPECT_FALSE(sales.columns[0].selected);  // differs in case only: no match
  EXPECT_TRUE(sales.columns[1].selected);
  EXPECT_TRUE(sales.columns[2].selected);
  // With no match the result is false, yet the old selection is cleared all the same.
  EXPECT_FALSE(SelectNamedColumns(sales, "Amount\r\n"));
  EXPECT_FALSE(sales.columns[2].selected);
}

TEST(EditedStatement, GivesTheTextBackExactlyOrNothingWhenItIsBlank) {
  // Only the line break changes, from CR LF to LF; uneven blanks stay, inside quotes and outside.
  EXPECT_EQ(EditedStatement("SELECT a,b ,  c\r\nFROM t WHERE x = 'a  b'"), "SELECT a,b ,  c\nFROM t WHERE x = 'a  b'");
  EXPECT_EQ(EditedStatement(" \r\n\t "), std::nullopt);
  EXPECT_EQ(EditedStatement(""), std::nullopt);
}

TEST(PrepareNameChoice, PutsTheCurrentTableAndColumnWithinTheLists) {
  QueryContext context = SampleContext();
  context.currentTable = 5;
  context.currentColumn = -1;
  ASSERT_TRUE(PrepareNameChoice(context, true));
  // Table 5 of two becomes the last one, 1. That is totals, which has no columns, so a current
  // column of 0 does not promise that a column exists.
  EXPECT_EQ(context.currentTable, 1);
  EXPECT_EQ(context.currentColumn, 0);
  context.currentTable = -3;
  context.currentColumn = 2;
  ASSERT_TRUE(PrepareNameChoice(context, false));
  EXPECT_EQ(context.currentTable, 0);
  // Without a column to choose, even the valid column 2 is reset to -1.
  EXPECT_EQ(context.currentColumn, -1);
  QueryContext none;
  EXPECT_FALSE(PrepareNameChoice(none, true));
}

TEST(DataSourceChoice, TheConnectionStringTakesTypedTextOnlyAsValues) {
  EXPECT_EQ(DataSourceLine({"sales", "SQLite3"}), "sales (SQLite3)");
  EXPECT_EQ(DataSourceLine({"stock; x", ""}), "stock; x");
  // A value holding a semicolon is wrapped in braces, so that it cannot end early and start
  // another keyword; ann needs none.
  EXPECT_EQ(ConnectionStringFor({"stock; x", ""}, "ann", "p;w"), "DSN={stock; x};UID=ann;PWD={p;w};");
  // An empty user name or password leaves its keyword out altogether.
  EXPECT_EQ(ConnectionStringFor({"sales", "SQLite3"}, "", ""), "DSN=sales;");
  // A user name that tries to add a driver stays one value.
  EXPECT_EQ(ConnectionStringFor({"sales", ""}, "x;DRIVER=/tmp/evil.so", "}"), "DSN=sales;UID={x;DRIVER=/tmp/evil.so};PWD={}}};");
}

}  // namespace
}  // namespace tolvar::odbcpull
