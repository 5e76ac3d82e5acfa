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

TEST(TableDescription, AFactorTwiceOnOneSideIsRefused) {
  // Nested in itself a factor says nothing: the refusal names it, and no grid is made.
  for (const char* line : {"TABBEGIN;FAC Sex X1;FAC Site X2;FAC Site X2;STA X3 4;TABEND",
                           "TABBEGIN;FAC Site X2;FAC Sex X1;FAC Site X2;STA X3 4;COL 3;TABEND"}) {
    SCOPED_TRACE(line);
    testing::SmallTable t;
    TableStructure s;
    ASSERT_TRUE(ReadTableDescription(line, s));
    EXPECT_FALSE(t->SetupFromTableStructure(t.fg, s));
    EXPECT_EQ(t.fg.Rows(), grid::GridModel().Rows());  // as it was made
    ASSERT_EQ(t.services.messages.size(), 1u);
    EXPECT_NE(t.services.messages[0].find("The factor Site is used twice "), std::string::npos) << t.services.messages[0];
  }

  // Down the rows and across the columns it is cross-tabulated with itself.
  testing::SmallTable t;
  TableStructure s;
  ASSERT_TRUE(ReadTableDescription("TABBEGIN;FAC Site X2;FAC Site X2;STA X3 1;COL 1;TABEND", s));
  ASSERT_TRUE(t->SetupFromTableStructure(t.fg, s));
  EXPECT_EQ(t.At({{"Site", "b"}, {"Site1", "b"}, {"Summary", "Sum Yield"}}), "26");  // rows 3, 4, 9, 10
  EXPECT_EQ(t.At({{"Site", "b"}, {"Site1", "c"}, {"Summary", "Sum Yield"}}), "0");
  EXPECT_EQ(t.At({{"Site", "All"}, {"Site1", "All"}, {"Summary", "Sum Yield"}}), "78");
}

TEST(TableDescription, TheCellLimitHoldsBeforeTheGridIsMade) {
  // Sex by nine factors of three levels: 39,366 level combinations, but with the margins
  // 3 x 4^9 rows of 11 cells, past the limit.
  testing::SmallTable t;
  std::string line = "TABBEGIN;FAC Sex X1";
  for (std::int32_t column = 6; column <= 14; ++column) {
    std::vector<double> codes;
    for (std::int32_t r = 0; r < 12; ++r) codes.push_back(1 + (r + column) % 3);
    t.ws.AddFactor(column, "F" + std::to_string(column), codes, {"p", "q", "r"});
    line += ";FAC F X" + std::to_string(column);
  }
  TableStructure s;
  ASSERT_TRUE(ReadTableDescription(line + ";STA X3 4;TABEND", s));
  EXPECT_FALSE(t->SetupFromTableStructure(t.fg, s));
  EXPECT_EQ(t.fg.Rows(), grid::GridModel().Rows());  // as it was made
  ASSERT_EQ(t.services.messages.size(), 1u);
  EXPECT_NE(t.services.messages[0].find("more than 4000000 cells"), std::string::npos) << t.services.messages[0];
}

}  // namespace
}  // namespace tolvar::tables
