// Feeds arbitrary bytes to the reader of the server's table descriptions (TAB messages): each
// line is one message; a description that ends with TABEND is built into a table over a small
// worksheet of two factors and three variates, as the table window does.

#include "frontend/tables/engine/column_source.h"
#include "frontend/core/tablemessage/table_message.h"
#include "frontend/tables/engine/tables_backend.h"
#include "platform/grid/grid_model.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace tolvar::tables;

namespace {

// Messages and output of the engine go nowhere.
class SilentServices : public TableServices {
 public:
  void ShowMessage(std::string_view) override {}
  void AppendOutput(std::string_view) override {}
};

// Sex (X1: M, F), Site (X2: a, b, c), Yield (X3), Rain (X4) and Weight (X5) over 12 rows.
const MemoryColumnSource& SmallWorksheet() {
  static const MemoryColumnSource ws = [] {
    MemoryColumnSource made;
    made.AddFactor(1, "Sex", {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2}, {"M", "F"});
    made.AddFactor(2, "Site", {1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3}, {"a", "b", "c"});
    made.AddVariate(3, "Yield", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    made.AddVariate(4, "Rain", {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120});
    made.AddVariate(5, "Weight", {1, 1, 2, 2, 1, 1, 1, 1, 2, 2, 1, 3});
    return made;
  }();
  return ws;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  TableStructure record;
  int built = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!ReadTableDescription(line, record) || built++ >= 2) continue;
    SilentServices services;
    TableCounter counter;
    tolvar::grid::GridModel grid;
    TablesBackend engine(SmallWorksheet(), services, counter, TableSettings{});
    engine.SetupFromTableStructure(grid, record);
  }
  return 0;
}
