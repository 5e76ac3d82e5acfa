#pragma once
// The worksheet the Select tests work on.

#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::manage {

// X1, X2 variates of 10 values, X3 a factor of 10 values with 3 levels, X4 of 5 values, X5 to
// X14 free.
inline worksheet::Worksheet SelectSample() {
  std::vector<dialogues::testing::ColumnSpec> columns = {{"", 10}, {"", 10}, {"Site", 10, 0, worksheet::kFactor}, {"", 5}};
  for (int i = 0; i < 10; ++i) columns.push_back({"", 0});
  worksheet::Worksheet ws = dialogues::testing::WorksheetWithColumns(columns);
  ws.columns[2].degreesOfFreedom = 2;
  for (double& v : ws.columns[2].values) v = 1 + static_cast<int>(v) % 3;
  return ws;
}

}  // namespace tolvar::dialogues::manage
