#pragma once
// The worksheets the join dates tests work on.

#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::manage {

// Year columns of 366 days, then free columns; the third missing-value code -99.5.
inline worksheet::Worksheet Years(int years, int freeColumns) {
  std::vector<dialogues::testing::ColumnSpec> columns(static_cast<std::size_t>(years), {"", 366});
  for (int i = 0; i < freeColumns; ++i) columns.push_back({"", 0});
  worksheet::Worksheet ws = dialogues::testing::WorksheetWithColumns(columns);
  ws.missingCodes[2] = -99.5;
  return ws;
}

}  // namespace tolvar::dialogues::manage
