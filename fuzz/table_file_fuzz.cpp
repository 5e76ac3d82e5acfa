// Feeds arbitrary bytes to the table window's table file reader (".ttb"). A file it reads must
// write back as a file that reads the same: written, read and written again, the texts agree.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "frontend/tables/window/model/table_file.h"

using namespace tolvar::tables::window;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    const auto grid = ReadTableFileText(bytes);
    const std::string once = TableFileText(*grid);
    const std::string twice = TableFileText(*ReadTableFileText(once));
    if (once != twice) std::abort();
    (void)GridToCsvText(*grid);
    (void)SelectionText(*grid);
  } catch (const TableFileError&) {
  }
  return 0;
}
