// Feeds arbitrary bytes to the reader of the server's table descriptions (TAB messages): each
// line is one message; a description that ends with TABEND is built into a table over a small
// worksheet of two factors and three variates, as the table window does.

#include "frontend/tables/engine/table_structure.h"
#include "frontend/tables/tests/table_test_support.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace tolvar::tables;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  TableStructure record;
  int built = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!ReadTableDescription(line, record) || built++ >= 2) continue;
    testing::SmallTable table;
    table->SetupFromTableStructure(table.fg, record);
  }
  return 0;
}
