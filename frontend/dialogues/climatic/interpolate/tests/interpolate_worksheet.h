#pragma once
// The interpolation tests' worksheets: summary values beside a few years of daily rain.

#include <cstddef>

#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"

namespace tolvar::dialogues::climatic::testing {

// X1-X4 four years of daily rain; X5 twelve monthly values; X6 "dekads" 36 values of ten-day
// periods; X7 "days" 36 period lengths; X8 to X40 empty.
inline worksheet::Worksheet Summaries() {
  worksheet::Worksheet ws = RainWorksheet({.years = 4, .columns = 40});
  auto fill = [&ws](std::size_t index, std::size_t count, const char* name) {
    worksheet::Column& column = ws.columns[index];
    column.type = worksheet::kVariate;
    column.name = name;
    for (std::size_t i = 0; i < count; ++i) column.values.push_back(static_cast<double>(10 + i));
  };
  fill(4, 12, "");
  fill(5, 36, "dekads");
  fill(6, 36, "days");
  return ws;
}

// Every column in use but X8 and X9.
inline worksheet::Worksheet Crowded() {
  worksheet::Worksheet ws = RainWorksheet({.years = 40, .columns = 40});
  ws.columns[7].values.clear();
  ws.columns[8].values.clear();
  return ws;
}

}  // namespace tolvar::dialogues::climatic::testing
