#pragma once
// The chart dialogues' tests' table: R's warpbreaks (the engine's peer data) as worksheet
// columns, breaks (X1), wool (X2: A, B), tension (X3: L, M, H), laid out as wool x tension with
// margins and the statistics given of breaks, in a table window without a window; and a maker
// of graph windows that keeps the charts it is given.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/tables/graphs/table_charts.h"
#include "frontend/dialogues/tables/tests/table_fixtures.h"
#include "frontend/graphs/charts/graph_window_maker.h"
#include "frontend/graphs/charts/tests/memory_worksheet.h"
#include "frontend/tables/engine/statistics.h"
#include "frontend/tables/tests/table_test_support.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::tables::testing {

// The rows of warpbreaks that `keep` (breaks, wool code, tension code) keeps.
inline void AddWarpbreaks(tolvar::tables::MemoryColumnSource& ws,
                          const std::function<bool(double, double, double)>& keep = {}) {
  std::vector<double> breaks, wool, tension;
  for (const auto& r : tolvar::tables::testing::ReadPeerCsv("warpbreaks.csv")) {
    if (keep && !keep(conv::CDbl(r[0]), conv::CDbl(r[1]), conv::CDbl(r[2]))) continue;
    breaks.push_back(conv::CDbl(r[0]));
    wool.push_back(conv::CDbl(r[1]));
    tension.push_back(conv::CDbl(r[2]));
  }
  ws.AddVariate(1, "breaks", breaks);
  ws.AddFactor(2, "wool", wool, {"A", "B"});
  ws.AddFactor(3, "tension", tension, {"L", "M", "H"});
}

// The table window: wool in rows, tension in columns, margins, the statistics `codes` of breaks
// and, `withCount`, the count of rows (a statistic of no data column); the rows `keep` keeps.
struct WarpbreaksWindow : StandInWindow {
  explicit WarpbreaksWindow(const std::vector<std::int32_t>& codes, bool margins = true, bool withCount = false,
                            const std::function<bool(double, double, double)>& keep = {}) {
    table.ws.columns.clear();
    AddWarpbreaks(table.ws, keep);
    tolvar::tables::TablesBackend& e = table.Reset();
    e.AddFactors("X2 X3");
    for (const std::int32_t code : codes) e.AddStatistics("X1", code, "", -1, 0, false);
    if (withCount) e.AddStatistics("", tolvar::tables::kCount, "", -1, 0, false);
    e.NumColFac = 1;
    e.bMargins = margins;
    EXPECT_TRUE(e.FillTwoWayGrid(table.fg));
  }
};

// The graph windows a chart dialogue opens: each chart with its title and legend flag.
struct RecordingGraphWindows : graphs::charts::GraphWindowMaker {
  struct Shown {
    graphs::Chart chart;
    std::string title;
    int legendFlag = 0;
  };
  std::vector<Shown> shown;
  int presentationMode = 0;
  int PresentationMode() const override { return presentationMode; }
  void ShowChart(graphs::Chart chart, const std::string& title, int legendFlag) override {
    shown.push_back({std::move(chart), title, legendFlag});
  }
};

// A dialogue's values as the user leaves them: its design values with `changes`, the grid
// filled as the dialogue fills it for the category and By texts then standing, and the level
// `picks` (factor, level) made in its cells.
inline ControlValues OpenedValues(const DialogueForm& form, tolvar::tables::TablesBackend& engine, TableChartKind kind, dialogues::testing::Changes changes,
                           const std::map<std::string, std::string>& picks = {}) {
  if (!changes.count("cboCategory")) changes["cboCategory"] = FactorAt(engine, 1);
  if (!changes.count("cboCluster") && kind == TableChartKind::kSummaries) changes["cboCluster"] = FactorAt(engine, 2);
  ControlValues values = dialogues::testing::ValuesFrom(form, changes);
  SetFactorGridValues(engine, kind, values);
  for (std::int32_t r = 1; r < values.Rows("fg"); ++r)
    if (const auto pick = picks.find(values.Cell("fg", r, 0)); pick != picks.end()) values.SetCell("fg", r, 1, pick->second);
  return values;
}

// OK over the window: the outcome, its change carried out.
inline CommandOutcome PressOk(const DialogueForm& form, StandInWindow& window, RecordingGraphWindows& graphs,
                       const ControlValues& values) {
  graphs::charts::testing::MemoryWorksheetView view(window.table.ws);
  ProgramFacts facts;
  facts.table = &window;
  facts.graphWindows = &graphs;
  CommandOutcome outcome = dialogues::testing::BuildFromValues(form, values, view, facts);
  if (outcome.change) EXPECT_EQ(outcome.change(), std::nullopt);
  return outcome;
}

// Up to four decimals, trailing zeros dropped.
inline std::string Num(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", value);
  std::string s = text;
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}

}  // namespace tolvar::dialogues::tables::testing
