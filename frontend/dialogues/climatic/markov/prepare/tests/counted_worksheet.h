#pragma once
// The rain worksheet as the Markov counts leave it for the preparation: 30 years of daily rain in
// X1-X30 (rain_worksheet.h) and, for each day of the year, the first-order counts in X31-X34
// (rain after rain, rain after dry, dry after rain, dry after dry; a rain day has more than
// 0.85 mm) and the rain totals with their sums of logs, given dry in X35 and X36 and given rain
// in X37 and X38. Days holding a code count for neither state. The columns as the counts
// dialogue hands them on: kCountedColumns.

#include <cmath>
#include <cstdint>
#include <optional>

#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"

namespace tolvar::dialogues::climatic::markov::testing {

using climatic::testing::RainWorksheet;
using climatic::testing::SheetView;

// Counts X31-X34, totals X35 and X37, sums of logs X36 and X38, in the order the counts command
// names them.
inline constexpr char kCountedColumns[] = "X31-X34X35X37X36X38";
inline constexpr double kRainThreshold = 0.85;

inline worksheet::Worksheet CountedWorksheet() {
  worksheet::Worksheet ws = RainWorksheet();
  const auto state = [&ws](std::size_t year, std::int32_t day) -> std::optional<bool> {
    const double value = ws.columns[year].values[static_cast<std::size_t>(day - 1)];
    if (value == climatic::testing::kMissingCode || value == climatic::testing::kNotADayCode) return std::nullopt;
    return value != climatic::testing::kTraceCode && value > kRainThreshold;
  };
  for (std::size_t c = 30; c < 38; ++c) {
    ws.columns[c].type = worksheet::kVariate;
    ws.columns[c].values.assign(366, 0.0);
  }
  for (std::int32_t day = 1; day <= 366; ++day) {
    const auto row = static_cast<std::size_t>(day - 1);
    for (std::size_t year = 0; year < 30; ++year) {
      // The day before the first is the last day of the year before (none for the first year).
      if (day == 1 && year == 0) continue;
      const std::optional<bool> today = state(year, day);
      const std::optional<bool> before = day == 1 ? state(year - 1, 366) : state(year, day - 1);
      if (!today || !before) continue;
      ws.columns[(*today ? 30 : 32) + (*before ? 0 : 1)].values[row] += 1;
      if (!*today) continue;
      const double rain = ws.columns[year].values[row];
      const std::size_t totals = *before ? 36 : 34;
      ws.columns[totals].values[row] += rain;
      ws.columns[totals + 1].values[row] += std::log(rain);
    }
  }
  return ws;
}

}  // namespace tolvar::dialogues::climatic::markov::testing
