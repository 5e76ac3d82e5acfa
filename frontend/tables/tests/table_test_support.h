#pragma once
// Shared helpers of the table engine tests: a recording service object and a small engine
// over an in-memory worksheet.

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/tables/engine/tables_backend.h"
#include "platform/grid/grid_model.h"

namespace tolvar::tables::testing {

class RecordingServices : public TableServices {
 public:
  void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
  void AppendOutput(std::string_view text) override { output.emplace_back(text); }
  std::vector<std::string> messages;
  std::vector<std::string> output;
};

// A worksheet with Sex (X1: M, F), Site (X2: a, b, c), Yield (X3), Rain (X4) and Weight (X5)
// over 12 rows, and an engine over it.
struct SmallTable {
  MemoryColumnSource ws;
  RecordingServices services;
  TableCounter counter;
  grid::GridModel fg;
  std::unique_ptr<TablesBackend> engine;

  SmallTable() {
    ws.AddFactor(1, "Sex", {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2}, {"M", "F"});
    ws.AddFactor(2, "Site", {1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3}, {"a", "b", "c"});
    ws.AddVariate(3, "Yield", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    ws.AddVariate(4, "Rain", {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120});
    ws.AddVariate(5, "Weight", {1, 1, 2, 2, 1, 1, 1, 1, 2, 2, 1, 3});
    Reset();
  }
  TablesBackend& Reset(TableSettings settings = {}) {
    engine = std::make_unique<TablesBackend>(ws, services, counter, std::move(settings));
    return *engine;
  }
  TablesBackend& operator*() { return *engine; }
  TablesBackend* operator->() { return engine.get(); }
  // The shown text of the body cell at the levels given as (factor key, level key) pairs.
  std::string At(const KeyValueList& levels) {
    std::int32_t r = 0, c = 0;
    if (!engine->FindCell(fg, levels, r, c)) return "<none>";
    return fg.TextMatrix(r, c);
  }
};

// The rows of a CSV file of the engine's peer data (frontend/tables/tests/data), without its
// header line; fields in double quotes may hold commas.
inline std::vector<std::vector<std::string>> ReadPeerCsv(const std::string& name) {
  std::string path = TOLVAR_SOURCE_DIR;
  path.append("/frontend/tables/tests/data/").append(name);
  std::ifstream in(path);
  EXPECT_TRUE(in) << name;
  std::vector<std::vector<std::string>> rows;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (char c : line) {
      if (c == '"') quoted = !quoted;
      else if (c == ',' && !quoted) fields.emplace_back();
      else if (c != '\r') fields.back() += c;
    }
    rows.push_back(std::move(fields));
  }
  return rows;
}

}  // namespace tolvar::tables::testing
