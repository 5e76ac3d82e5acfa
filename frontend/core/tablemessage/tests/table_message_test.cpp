// The server's table description read from its TAB message.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/core/tablemessage/table_message.h"
#include "testing/locales.h"

namespace tolvar::tables {
namespace {

// One position variable is carried through the calls, as the reader does it. The two blanks after
// FAC must not give an empty token between them.
TEST(TableDescription, QuotedTokens) {
  std::int32_t position = 1;
  const std::string text = "FAC  \"Age group\" 4";
  EXPECT_EQ(NextQuotedToken(text, position), "FAC");
  EXPECT_EQ(NextQuotedToken(text, position), "Age group");
  EXPECT_EQ(NextQuotedToken(text, position), "4");
  EXPECT_EQ(position, 0);
  position = 1;
  // Without a closing quote the blank splits again, and the opening quote stays in its token.
  const std::string open = "say \"hello there";
  EXPECT_EQ(NextQuotedToken(open, position), "say");
  EXPECT_EQ(NextQuotedToken(open, position), "\"hello");
  EXPECT_EQ(NextQuotedToken(open, position), "there");
}

TEST(TableDescription, ReadsTheItemsOfTheMessage) {
  TableStructure s;
  EXPECT_TRUE(ReadTableDescription("TABBEGIN;FAC Sex X3;STA X5 1;TABEND", s));
  ASSERT_EQ(s.Factors.size(), 1u);
  EXPECT_EQ(s.Factors[0].Name, "Sex");
  EXPECT_EQ(s.Factors[0].Column, 3);
  ASSERT_EQ(s.Statistics.size(), 1u);
  EXPECT_EQ(s.Statistics[0].Columns, "X5");
  EXPECT_EQ(s.Statistics[0].TotalType, 1);
  // The item has no factor word, so the entry's default remains.
  EXPECT_EQ(s.Statistics[0].FactorIndex, -1);

  TableStructure t;
  // Keywords are matched without regard to case, TABEND included.
  EXPECT_TRUE(ReadTableDescription("TABBEGIN;fac Sex X3;tabend", t));
  EXPECT_EQ(t.Factors.size(), 1u);

  TableStructure u;
  // False because the line has no TABEND, yet its items are all read into the record.
  EXPECT_FALSE(ReadTableDescription(
      "TABBEGIN;FAC \"Age group\" X4;FAC Region;FAC Region Y;STA X5 1 2.5 3;CELL 1500 300 10;NOMARGIN;FILTER X0;"
      "FILTER abc;FIX 2;COL 2;HIDE X4 1 0 2;MERGE X4 Young -1 0,1;SORT X4 -1",
      u));
  ASSERT_EQ(u.Factors.size(), 3u);
  EXPECT_EQ(u.Factors[0].Name, "Age group");
  EXPECT_EQ(u.Factors[0].Column, 4);
  EXPECT_EQ(u.Factors[1].Column, -1);
  // Y carries no usable column number, which counts the same as giving no column.
  EXPECT_EQ(u.Factors[2].Column, -1);
  EXPECT_EQ(u.Statistics[0].RequiredValue, 2.5);
  // The third factor of the message is index 2 in the record.
  EXPECT_EQ(u.Statistics[0].FactorIndex, 2);
  EXPECT_TRUE(u.ColumnWidthSet && u.RowHeightSet && u.FontSizeSet);
  EXPECT_EQ(u.ColumnWidth, 1500);
  EXPECT_EQ(u.FontSize, 10);
  // NOMARGIN stands without a word here, and that changes nothing.
  EXPECT_FALSE(u.NoMargins);
  // Neither X0 nor abc names a column from 1 up, so both FILTER items are passed over.
  EXPECT_FALSE(u.FilterSet);
  EXPECT_EQ(u.Decimals, "2");
  EXPECT_EQ(u.ColumnFactorCount, 2);
  ASSERT_EQ(u.Hides.size(), 1u);
  EXPECT_EQ(u.Hides[0].HideType, 1);
  EXPECT_EQ(u.Hides[0].Levels, (std::vector<std::string>{"0", "2"}));
  ASSERT_EQ(u.Merges.size(), 1u);
  // The column number alone is kept as text, without the X.
  EXPECT_EQ(u.Merges[0].Factor, "4");
  EXPECT_TRUE(u.Merges[0].Flag);
  EXPECT_EQ(u.Merges[0].Levels, "0,1");
  EXPECT_TRUE(u.Sorts[0].Flag);

  TableStructure v;
  // The refused width must not stop the height behind it from being read.
  ReadTableDescription("CELL -1 300;NOMARGIN 1", v);
  EXPECT_FALSE(v.ColumnWidthSet);
  EXPECT_TRUE(v.RowHeightSet);
  EXPECT_TRUE(v.NoMargins);
  // A second line goes into the same record, and TABBEGIN clears the flags left by the first.
  ReadTableDescription("TABBEGIN", v);
  EXPECT_FALSE(v.NoMargins || v.RowHeightSet);

  // Sizes beyond whole numbers of 32 bits are not given (the table would set them as integers).
  ReadTableDescription("CELL 1E50 300 1E12", v);
  EXPECT_FALSE(v.ColumnWidthSet || v.FontSizeSet);
  EXPECT_EQ(v.RowHeight, 300);
}

// Upper-casing must not depend on the locale: under Turkish rules the i in Filter, nomargin, fix
// and hide would not become a plain I, and those keywords would go unrecognised.
TEST(TableDescription, KeywordsIgnoreLetterCaseWhateverTheLocale) {
  testkit::UnderEachLocale([] {
    TableStructure s;
    EXPECT_TRUE(ReadTableDescription("tabbegin;fac Site X2;Filter X1;nomargin 1;fix 2;hide X2 1 0;TabEnd", s));
    EXPECT_EQ(s.Factors.size(), 1u);
    EXPECT_TRUE(s.FilterSet);
    EXPECT_TRUE(s.NoMargins);
    EXPECT_EQ(s.Decimals, "2");
    EXPECT_EQ(s.Hides.size(), 1u);
  });
}

}  // namespace
}  // namespace tolvar::tables
