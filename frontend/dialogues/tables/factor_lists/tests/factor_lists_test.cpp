// The Factor lists and Level order dialogues without their forms: their grids as rows, the
// click and drag rules, and what Apply stores.

#include <gtest/gtest.h>

#include "frontend/dialogues/tables/factor_lists/factor_lists_command.h"
#include "frontend/dialogues/tables/level_order/level_order_command.h"
#include "frontend/tables/engine/statistics.h"
#include "frontend/dialogues/tables/tests/dialogue_tables.h"

namespace tolvar::dialogues::tables {
namespace {

using namespace tolvar::tables;

struct LaidOut : testing::LaidOutTable {
  LaidOut() : LaidOutTable({kSum}) {}
};

TEST(FactorLists, RowsRulesAndApply) {
  LaidOut o;
  std::vector<FactorListRow> rows = FactorListRows(o.Engine());
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[0].text, kRowFactorsHeading);
  const auto separator = std::find_if(rows.begin(), rows.end(), [](const FactorListRow& r) { return r.text == kColumnFactorsHeading; });
  ASSERT_NE(separator, rows.end());
  EXPECT_FALSE(FactorListMoveAllowed(0, 2));
  EXPECT_FALSE(FactorListMoveAllowed(3, 0));
  EXPECT_TRUE(FactorListMoveAllowed(3, 1));

  // Titles switch; Include only where the factor has margins (not the statistics factor).
  const std::size_t sex = 1;
  ASSERT_EQ(rows[sex].text, "Sex");
  ClickFactorListCell(rows, sex, 2);
  EXPECT_EQ(rows[sex].titles, "No");
  ClickFactorListCell(rows, sex, 1);
  EXPECT_EQ(rows[sex].include, "No");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].hasMargin) {
      const std::string before = rows[i].include;
      ClickFactorListCell(rows, i, 1);
      EXPECT_EQ(rows[i].include, before) << rows[i].text;
    }
  }
  // Every row factor below the separator: refused, and no switch applied either.
  std::vector<FactorListRow> allColumns = rows;
  std::rotate(allColumns.begin() + 1, allColumns.begin() + (separator - rows.begin()), allColumns.begin() + (separator - rows.begin()) + 1);
  EXPECT_EQ(ApplyFactorLists(o.Engine(), allColumns), kCouldNotOrderFactors);
  EXPECT_FALSE(o.Engine().Factor->Item("Sex")->Hidden);
  // The rows as they are: applied with the switches.
  EXPECT_EQ(ApplyFactorLists(o.Engine(), rows), "");
  EXPECT_TRUE(o.Engine().Factor->Item("Sex")->Hidden);
  EXPECT_TRUE(o.Engine().Factor->Item("Sex")->HideTitles);
}

TEST(LevelOrder, GridRulesAndApply) {
  LaidOut o;
  LevelGrid grid = LevelGridOf(o.Engine(), "Site");
  ASSERT_EQ(grid.rows.size(), 4u);  // a, b, c and the margin
  EXPECT_EQ(grid.rows[0].data, "Site,a");
  EXPECT_TRUE(grid.rows[3].hidden);
  EXPECT_TRUE(grid.excludeShown);
  const std::string margin = o.Engine().MarginName;
  EXPECT_EQ(grid.rows[3].name, margin);
  EXPECT_FALSE(LevelMoveAllowed(grid, 0, 3, margin));
  EXPECT_FALSE(LevelMoveAllowed(grid, 3, 0, margin));
  EXPECT_TRUE(LevelMoveAllowed(grid, 0, 2, margin));
  EXPECT_TRUE(LevelGridOf(o.Engine(), "Typed").rows.empty());

  // Exclude clears Visible; clearing Exclude leaves it cleared.
  ClickLevelCell(grid, 1, 1);
  EXPECT_TRUE(grid.rows[1].excluded);
  EXPECT_FALSE(grid.rows[1].visible);
  ClickLevelCell(grid, 1, 1);
  EXPECT_FALSE(grid.rows[1].excluded);
  EXPECT_FALSE(grid.rows[1].visible);
  ClickLevelCell(grid, 1, 1);

  std::swap(grid.rows[0], grid.rows[2]);  // c, b, a
  ASSERT_EQ(ApplyLevelOrder(o.Engine(), "Site", grid), "");
  const auto& levels = *o.Engine().Factor->Item("Site")->Level;
  EXPECT_EQ(levels.DisplayOrder, (std::vector<std::string>{"c", "b", "a", margin}));
  EXPECT_TRUE(levels.Item("b")->Excluded);
  EXPECT_TRUE(levels.Item("b")->Hidden);

  // The statistics factor offers no Exclude; an order with an unknown level stores nothing.
  LevelGrid stats = LevelGridOf(o.Engine(), o.Engine().Factor->Item(o.Engine().Factor->Count())->Name);
  EXPECT_FALSE(stats.excludeShown);
  LevelGrid unknown = LevelGridOf(o.Engine(), "Site");
  unknown.rows[0].name = "z";
  unknown.rows[1].visible = true;
  EXPECT_EQ(ApplyLevelOrder(o.Engine(), "Site", unknown), kCouldNotOrderLevels);
  EXPECT_TRUE(levels.Item("b")->Hidden);
}

}  // namespace
}  // namespace tolvar::dialogues::tables
