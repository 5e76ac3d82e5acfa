#pragma once
// What the factor chart and wind rose tests share: a message drawn into a fresh chart, and the
// peer answers that tests/data/make_factor_rose_fixtures.sh computes once (small CSV files of
// numbers, read as text fields; an empty field is a value the peer has not got).

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "frontend/graphs/charts/tests/memory_worksheet.h"
#include "frontend/graphs/model/house_style.h"

namespace tolvar::graphs::charts::testing {

inline Chart FreshChart() {
  Chart chart;
  SetDefaults(chart, false, 0);
  return chart;
}

struct Drawn {
  Chart chart = FreshChart();
  ChartOutcome outcome;
};

using ChartMaker = ChartOutcome (*)(std::string_view, const ChartSources&, const std::string&, Chart&);

// The message line drawn into a fresh chart of a window whose base caption is `baseCaption`.
inline Drawn DrawMessage(ChartMaker maker, const MemoryWorksheet& ws, const std::string& line,
                         const std::string& baseCaption) {
  Drawn d;
  d.outcome = maker(line, ws.Sources(), baseCaption, d.chart);
  return d;
}

// The rows of a CSV file of tests/data without its header line.
inline std::vector<std::vector<std::string>> ReadChartPeerCsv(const std::string& name) {
  std::ifstream in(std::string(TOLVAR_SOURCE_DIR) + "/frontend/graphs/charts/tests/data/" + name);
  EXPECT_TRUE(in) << name;
  std::vector<std::vector<std::string>> rows;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::vector<std::string> fields(1);
    for (const char c : line) {
      if (c == ',') fields.emplace_back();
      else if (c != '\r') fields.back() += c;
    }
    rows.push_back(std::move(fields));
  }
  return rows;
}

}  // namespace tolvar::graphs::charts::testing
