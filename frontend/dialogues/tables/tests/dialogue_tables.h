#pragma once
// Helpers of the table dialogues' tests: control values from a dialogue's design values with
// changes, and a laid-out table of the engine's small test worksheet (Sex x Site).

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "frontend/dialogues/support/model/control_values.h"
#include "frontend/tables/engine/statistics.h"
#include "frontend/tables/tests/table_test_support.h"

namespace tolvar::dialogues::tables::testing {

// The values with the changes made; a change of a control the values lack fails the test.
inline ControlValues Changed(ControlValues values, const std::map<std::string, std::string>& changes) {
  for (const auto& [key, value] : changes) {
    if (!values.Find(key)) ADD_FAILURE() << "the dialogue has no control " << key;
    values.Set(key, value);
  }
  return values;
}

// Sex (X1) x Site (X2) with the given statistics of Yield (X3), laid out with one column factor.
struct LaidOutTable {
  tolvar::tables::testing::SmallTable t;
  explicit LaidOutTable(const std::vector<std::int32_t>& codes, bool margins = true, const char* factors = "X1 X2") {
    tolvar::tables::TablesBackend& e = *t;
    e.AddFactors(factors);
    for (const std::int32_t code : codes) e.AddStatistics("X3", code, "", -1, 0, false);
    e.NumColFac = 1;
    e.bMargins = margins;
    EXPECT_TRUE(e.FillTwoWayGrid(t.fg));
  }
  tolvar::tables::TablesBackend& Engine() { return *t; }
};

}  // namespace tolvar::dialogues::tables::testing
