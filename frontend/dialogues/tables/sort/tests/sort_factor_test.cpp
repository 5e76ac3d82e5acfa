// The Factor level sorting dialogue without its form.

#include <gtest/gtest.h>

#include "frontend/dialogues/tables/sort/sort_factor_command.h"
#include "frontend/tables/engine/statistics.h"
#include "frontend/dialogues/tables/tests/dialogue_tables.h"

namespace tolvar::dialogues::tables {
namespace {

using namespace tolvar::tables;

TEST(SortFactor, FactorsLevelsAndTheSortArguments) {
  testing::LaidOutTable table({kSum, kMean});
  TablesBackend& e = table.Engine();
  const std::string all = e.MarginName;
  const std::vector<std::string> factors = SortableFactors(e);
  ASSERT_EQ(factors.size(), 3u);  // Sex, Site and the statistics
  const std::string stats = factors[2];

  // The sorted factor is left out (letter case and blanks aside); margins, else the first level.
  EXPECT_EQ(OtherFactorLevels(e, " site "),
            (std::vector<std::pair<std::string, std::string>>{{"Sex", all}, {stats, "Sum Yield"}}));
  // A level picked stands in for the default; an empty pick does not.
  EXPECT_EQ(OtherFactorLevels(e, "Sex", {{"Site", "b"}, {stats, ""}}),
            (std::vector<std::pair<std::string, std::string>>{{"Site", "b"}, {stats, "Sum Yield"}}));
  EXPECT_EQ(LevelPickList(e, "Site"), "a|b|c|" + all);
  EXPECT_EQ(LevelPickList(e, "Typed"), "");

  // A choice is read for the factor it was made for.
  EXPECT_EQ(SortLevelTable(e, {{stats, "Mean Yield"}, {"Sex", ""}}),
            (std::vector<std::pair<std::string, std::string>>{{"Sex", all}, {"Site", all}, {stats, "Mean Yield"}}));
  EXPECT_EQ(SortType({{"optAscending", "1"}, {"optDescending", "0"}}), 0);
  EXPECT_EQ(SortType({{"optAscending", "0"}, {"optDescending", "1"}}), 1);
}

}  // namespace
}  // namespace tolvar::dialogues::tables
