#pragma once
// The worksheets the split dates tests work on.

#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::manage {

// Rain in X1 and Date in X2, `rows` rows each, then free columns.
inline worksheet::Worksheet Daily(int rows, int freeColumns) {
  std::vector<dialogues::testing::ColumnSpec> columns = {{"Rain", rows}, {"Date", rows}};
  for (int i = 0; i < freeColumns; ++i) columns.push_back({"", 0});
  return dialogues::testing::WorksheetWithColumns(columns);
}

}  // namespace tolvar::dialogues::manage
