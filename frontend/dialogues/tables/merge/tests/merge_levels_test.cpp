// The Merge levels dialogue without its form: lists, the merge list, merging and deleting.

#include <gtest/gtest.h>

#include "frontend/dialogues/tables/merge/merge_levels_command.h"
#include "frontend/tables/engine/statistics.h"
#include "frontend/dialogues/tables/tests/dialogue_tables.h"

namespace tolvar::dialogues::tables {
namespace {

using namespace tolvar::tables;

TEST(MergeLevels, ListsMergesAndDeletions) {
  testing::LaidOutTable table({kSum});
  tolvar::tables::testing::SmallTable& t = table.t;
  TablesBackend& e = table.Engine();
  const std::vector<std::string> factors = MergeableFactors(e);
  ASSERT_EQ(factors, (std::vector<std::string>{"Sex", "Site"}));  // not the statistics factor
  EXPECT_EQ(LevelLists(e, "Site").original, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(LevelLists(e, "Site").merged.empty());
  EXPECT_TRUE(LevelLists(e, "Typed").original.empty());

  std::vector<std::string> terms;
  AddToMergeList(terms, {"a", "b"});
  AddToMergeList(terms, {"b"});
  EXPECT_EQ(terms, (std::vector<std::string>{"a", "b"}));

  const ControlValues unnamed{{"TxtNewName", "  "}, {"chkHide", "1"}, {"chkVisible", "1"}};
  EXPECT_EQ(ApplyMerge(e, "Site", terms, unnamed).message, kMergeNeedsAName);
  EXPECT_TRUE(ApplyMerge(e, "Site", {}, unnamed).ok);  // nothing to merge: OK closes
  EXPECT_TRUE(LevelLists(e, "Site").merged.empty());

  const ControlValues named{{"TxtNewName", " ab "}, {"chkHide", "1"}, {"chkVisible", "1"}};
  ASSERT_TRUE(ApplyMerge(e, "Site", terms, named).ok);
  EXPECT_EQ(LevelLists(e, "Site").merged, (std::vector<std::string>{" ab "}));
  EXPECT_EQ(MergedComponents(e, "Site", " ab "), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(e.Factor->Item("Site")->Level->Item("a")->Hidden);
  // The merged level in the laid-out table: the sum over sites a and b.
  ASSERT_TRUE(e.MakeTwoWayGrid(t.fg));
  std::int32_t r = 0, c = 0;
  ASSERT_TRUE(e.FindCell(t.fg, {{"Sex", "M"}, {"Site", " ab "}, {"Summary", "Sum Yield"}}, r, c));
  EXPECT_EQ(e.GetTotalValue(t.fg.CellData(r, c)).number, 1 + 2 + 3 + 4);

  // The same name again (any letter case) is refused by the engine, which says so.
  const MergeResult again = ApplyMerge(e, "Site", {"c"}, {{"TxtNewName", " AB "}, {"chkHide", "0"}});
  EXPECT_FALSE(again.ok);
  EXPECT_EQ(t.services.messages.back(), " AB  is already a Level. Please use a different name");
  EXPECT_FALSE(ApplyMerge(e, "Site", {"z"}, named).ok);

  EXPECT_FALSE(DeleteMerge(e, "Site", "a", named));  // no merged level
  ASSERT_TRUE(DeleteMerge(e, "Site", " ab ", named));
  EXPECT_TRUE(LevelLists(e, "Site").merged.empty());
  EXPECT_FALSE(e.Factor->Item("Site")->Level->Item("a")->Hidden);
}

}  // namespace
}  // namespace tolvar::dialogues::tables
