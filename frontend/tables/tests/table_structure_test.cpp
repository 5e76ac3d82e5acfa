#include <gtest/gtest.h>

#include "frontend/core/tablemessage/table_message.h"
#include "frontend/tables/tests/table_test_support.h"

namespace tolvar::tables {
namespace {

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
