#include <gtest/gtest.h>

#include "frontend/tables/engine/table_structure.h"
#include "frontend/tables/tests/table_test_support.h"
#include "testing/locales.h"

namespace tolvar::tables {
namespace {

TEST(TableDescription, ReadsTheItemsOfTheMessage) {
  TableStructure s;
  EXPECT_TRUE(ReadTableDescription("TABBEGIN;FAC Sex X3;STA X5 1;TABEND", s));
  ASSERT_EQ(s.Factors.size(), 1u);
  EXPECT_EQ(s.Factors[0].Name, "Sex");
  EXPECT_EQ(s.Factors[0].Column, 3);
  ASSERT_EQ(s.Statistics.size(), 1u);
  EXPECT_EQ(s.Statistics[0].Columns, "X5");
  EXPECT_EQ(s.Statistics[0].TotalType, 1);
  EXPECT_EQ(s.Statistics[0].FactorIndex, -1);

  TableStructure t;
  EXPECT_TRUE(ReadTableDescription("TABBEGIN;fac Sex X3;tabend", t));
  EXPECT_EQ(t.Factors.size(), 1u);

  TableStructure u;
  EXPECT_FALSE(ReadTableDescription(
      "TABBEGIN;FAC \"Age group\" X4;FAC Region;FAC Region Y;STA X5 1 2.5 3;CELL 1500 300 10;NOMARGIN;FILTER X0;"
      "FILTER abc;FIX 2;COL 2;HIDE X4 1 0 2;MERGE X4 Young -1 0,1;SORT X4 -1",
      u));
  ASSERT_EQ(u.Factors.size(), 3u);
  EXPECT_EQ(u.Factors[0].Name, "Age group");
  EXPECT_EQ(u.Factors[0].Column, 4);
  EXPECT_EQ(u.Factors[1].Column, -1);
  EXPECT_EQ(u.Factors[2].Column, -1);
  EXPECT_EQ(u.Statistics[0].RequiredValue, 2.5);
  EXPECT_EQ(u.Statistics[0].FactorIndex, 2);
  EXPECT_TRUE(u.ColumnWidthSet && u.RowHeightSet && u.FontSizeSet);
  EXPECT_EQ(u.ColumnWidth, 1500);
  EXPECT_EQ(u.FontSize, 10);
  EXPECT_FALSE(u.NoMargins);
  EXPECT_FALSE(u.FilterSet);
  EXPECT_EQ(u.Decimals, "2");
  EXPECT_EQ(u.ColumnFactorCount, 2);
  ASSERT_EQ(u.Hides.size(), 1u);
  EXPECT_EQ(u.Hides[0].HideType, 1);
  EXPECT_EQ(u.Hides[0].Levels, (std::vector<std::string>{"0", "2"}));
  ASSERT_EQ(u.Merges.size(), 1u);
  EXPECT_EQ(u.Merges[0].Factor, "4");
  EXPECT_TRUE(u.Merges[0].Flag);
  EXPECT_EQ(u.Merges[0].Levels, "0,1");
  EXPECT_TRUE(u.Sorts[0].Flag);

  TableStructure v;
  ReadTableDescription("CELL -1 300;NOMARGIN 1", v);
  EXPECT_FALSE(v.ColumnWidthSet);
  EXPECT_TRUE(v.RowHeightSet);
  EXPECT_TRUE(v.NoMargins);
  ReadTableDescription("TABBEGIN", v);
  EXPECT_FALSE(v.NoMargins || v.RowHeightSet);

  // Sizes beyond whole numbers of 32 bits are not given (the table would set them as integers).
  ReadTableDescription("CELL 1E50 300 1E12", v);
  EXPECT_FALSE(v.ColumnWidthSet || v.FontSizeSet);
  EXPECT_EQ(v.RowHeight, 300);
}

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

TEST(TableDescription, BuildsTheTableItDescribes) {
  testing::SmallTable t;
  TableStructure s;
  ASSERT_TRUE(ReadTableDescription("TABBEGIN;FAC Sex X1;FAC Site X2;STA X3 1;STA X3 4;FIX 2;TABEND", s));
  ASSERT_TRUE(t->SetupFromTableStructure(t.fg, s));
  EXPECT_EQ(t->Title, "Table1: Sum Yield and Mean Yield");
  EXPECT_EQ(t->DecPlace, "###.##");
  EXPECT_EQ(t.At({{"Sex", "F"}, {"Site", "All"}, {"Summary", "Mean Yield"}}), "9.5");
  EXPECT_EQ(t.fg.DisplayedText(t.fg.Rows() - 1, t.fg.Cols() - 1), "6.5");

  // Hides and merges given by the original level numbers.
  testing::SmallTable u;
  TableStructure h;
  ASSERT_TRUE(ReadTableDescription("TABBEGIN;FAC Site X2;STA X3 1;MERGE X2 ab 0 0,1;HIDE X2 1 2;TABEND", h));
  ASSERT_TRUE(u->SetupFromTableStructure(u.fg, h));
  EXPECT_EQ(u.At({{"Site", "ab"}, {"Summary", "Sum Yield"}}), "44");  // sites a (18) and b (26)
  std::int32_t r = 0, c = 0;
  ASSERT_TRUE(u->FindCell(u.fg, {{"Site", "c"}, {"Summary", "Sum Yield"}}, r, c));
  EXPECT_TRUE(u.fg.RowHidden(r));

  // Without statistics, or with a specification that fails validation, nothing is built.
  testing::SmallTable w;
  TableStructure none;
  ASSERT_TRUE(ReadTableDescription("TABBEGIN;FAC Sex X1;TABEND", none));
  EXPECT_FALSE(w->SetupFromTableStructure(w.fg, none));
  TableStructure bad;
  ASSERT_TRUE(ReadTableDescription("TABBEGIN;FAC Yield X3;STA X4 1;TABEND", bad));
  EXPECT_FALSE(w->SetupFromTableStructure(w.fg, bad));
}

}  // namespace
}  // namespace tolvar::tables
