#pragma once
// Table windows without a window, for the table dialogues' tests (no Qt): a laid-out table of
// the engine's small test worksheet (Sex x Site), a TableHost over such a table, a
// TableWindowMaker of them, and R's esoph as worksheet columns.

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "frontend/dialogues/support/model/outside_names.h"
#include "frontend/tables/engine/statistics.h"
#include "frontend/tables/tests/table_test_support.h"
#include "frontend/tables/window/model/table_host.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::tables::testing {

// Column `col` of a dialogue grid's rows below its header.
inline std::vector<std::string> GridColumn(const grid::GridModel& g, std::int32_t col) {
  std::vector<std::string> texts;
  for (std::int32_t r = 1; r < g.Rows(); ++r) texts.push_back(g.TextMatrix(r, col));
  return texts;
}

// Sex (X1) x Site (X2) with the given statistics of Yield (X3), laid out with one column factor.
inline void LayOutSmallTable(tolvar::tables::testing::SmallTable& t, const std::vector<std::int32_t>& codes,
                             bool margins = true, const char* factors = "X1 X2") {
  tolvar::tables::TablesBackend& e = *t;
  e.AddFactors(factors);
  for (const std::int32_t code : codes) e.AddStatistics("X3", code, "", -1, 0, false);
  e.NumColFac = 1;
  e.bMargins = margins;
  EXPECT_TRUE(e.FillTwoWayGrid(t.fg));
}
struct LaidOutTable {
  tolvar::tables::testing::SmallTable t;
  explicit LaidOutTable(const std::vector<std::int32_t>& codes, bool margins = true, const char* factors = "X1 X2") {
    LayOutSmallTable(t, codes, margins, factors);
  }
  tolvar::tables::TablesBackend& Engine() { return *t; }
};

// A table window without a window: an engine over the small table of the engine's tests.
struct StandInWindow : TableHost {
  tolvar::tables::testing::SmallTable table;
  std::string caption;
  bool shown = false;
  int resized = 0;
  bool HasEngine() const override { return true; }
  tolvar::tables::TablesBackend& Engine() override { return *table; }
  grid::GridModel& Grid() override { return table.fg; }
  // The text of the body cell at the levels as the window shows it: "<none>" when the table
  // has no such cell, "<hidden>" when its row or column is hidden.
  std::string Shown(const tolvar::tables::KeyValueList& levels) {
    std::int32_t r = 0, c = 0;
    if (!table->FindCell(table.fg, levels, r, c)) return "<none>";
    return table.fg.RowHidden(r) || table.fg.ColHidden(c) ? "<hidden>" : table.fg.TextMatrix(r, c);
  }
  void SetCaption(const std::string& text) override { caption = text; }
  void AdjustWindowSizeToTable() override { ++resized; }
  void ShowTable() override { shown = true; }
  void RestartTableNumbers() override { table.counter = {}; }
  // Each level sort asked for: the factor, the levels the others are read at, the sort type.
  struct SortCall {
    std::string factor;
    std::vector<std::pair<std::string, std::string>> levels;
    int sortType = 0;
  };
  std::vector<SortCall> sorts;
  bool cancelled = false;
  void SetCancelled(bool value) override { cancelled = value; }
  void SortSeriesByFactor(const std::string& factor, const std::vector<std::pair<std::string, std::string>>& levels,
                          int sortType) override {
    sorts.push_back({factor, levels, sortType});
  }
};

// The maker of such windows, keeping every window made and counting the dropped ones. With
// `columns`, a new window's engine reads the columns it puts there instead of the small table's.
struct StandInWindows : TableWindowMaker {
  std::list<StandInWindow> windows;
  int dropped = 0;
  std::function<void(tolvar::tables::MemoryColumnSource&)> columns;
  TableHost& NewTableWindow() override {
    StandInWindow& window = windows.emplace_back();
    if (columns) {
      window.table.ws.columns.clear();
      columns(window.table.ws);
      window.table.Reset();
    }
    return window;
  }
  void DropTableWindow(TableHost& window) override {
    ++dropped;
    windows.remove_if([&](const StandInWindow& w) { return &w == &window; });
  }
};

// R's esoph (the engine's peer data, frontend/tables/tests/data): agegp (X2) and alcgp (X3),
// factors, and the frequency weight (X4) of its 88 rows.
inline void AddEsoph(tolvar::tables::MemoryColumnSource& ws) {
  std::vector<double> age, alcohol, weight;
  for (const auto& r : tolvar::tables::testing::ReadPeerCsv("esoph.csv")) {
    age.push_back(conv::CDbl(r[1]));
    alcohol.push_back(conv::CDbl(r[2]));
    weight.push_back(conv::CDbl(r[3]));
  }
  ws.AddFactor(2, "agegp", age, {"25-34", "35-44", "45-54", "55-64", "65-74", "75+"});
  ws.AddFactor(3, "alcgp", alcohol, {"0-39g/day", "40-79", "80-119", "120+"});
  ws.AddVariate(4, "weight", weight);
}

}  // namespace tolvar::dialogues::tables::testing
