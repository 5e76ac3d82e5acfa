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

// A table past the cell limit is refused before its cells or grid are made, whether its level
// combinations pass the limit or only its laid-out grid does. The engine says nothing itself:
// the limit's message is left for the caller to show in place of its own.
TEST(TableDescription, TheCellLimitHoldsBeforeTheGridIsMade) {
  struct Case {
    const char* what;
    std::int32_t levels;  // of each of the factors added
    std::int32_t factors;
  };
  const Case cases[] = {
      // Sex by two factors of 2000 levels: 8,000,000 level combinations.
      {"level combinations", 2000, 2},
      // Sex by nine factors of three levels: 39,366 level combinations, but with the margins
      // 3 x 4^9 rows of 11 cells.
      {"laid-out grid", 3, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::SmallTable t;
    std::string line = "TABBEGIN;FAC Sex X1";
    std::vector<std::string> labels;
    for (std::int32_t l = 1; l <= c.levels; ++l) labels.push_back("L" + std::to_string(l));
    for (std::int32_t column = 6; column < 6 + c.factors; ++column) {
      std::vector<double> codes;
      for (std::int32_t r = 0; r < 12; ++r) codes.push_back(1 + (r + column) % 3);
      t.ws.AddFactor(column, "F" + std::to_string(column), codes, labels);
      line += ";FAC F X" + std::to_string(column);
    }
    TableStructure s;
    ASSERT_TRUE(ReadTableDescription(line + ";STA X3 4;TABEND", s));
    EXPECT_FALSE(t->SetupFromTableStructure(t.fg, s));
    EXPECT_EQ(t.fg.Rows(), grid::GridModel().Rows());  // as it was made
    EXPECT_EQ(t->TooLargeMessage, "The table would have more than 4000000 cells. Please use fewer factors or levels.");
    EXPECT_TRUE(t.services.messages.empty()) << t.services.messages[0];
  }
  // Any other failure leaves no such message.
  testing::SmallTable t;
  TableStructure none;
  ASSERT_TRUE(ReadTableDescription("TABBEGIN;FAC Sex X1;TABEND", none));
  EXPECT_FALSE(t->SetupFromTableStructure(t.fg, none));
  EXPECT_EQ(t->TooLargeMessage, "");
}

}  // namespace
}  // namespace tolvar::tables
