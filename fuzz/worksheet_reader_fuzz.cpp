// Feeds arbitrary bytes to the worksheet file reader and to the worksheet window's reader of
// the attribute area (the column names it shows). A file the file reader accepts is written
// back and read again: the writer either refuses it with a message or writes a file that reads
// back and writes again to the same bytes, and whose attribute area names every column as the
// file reader does.

#include "frontend/worksheet/file/worksheet_file.h"
#include "frontend/worksheet/model/attribute_area.h"
#include "platform/conventions/codepage.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace tolvar::worksheet;

// The attribute area as the window reads it, and the names it gives the columns.
std::vector<std::string> WindowColumnNames(std::span<const std::uint8_t> bytes) {
  const WorksheetFileReader reader(bytes);
  const Worksheet& structure = reader.Structure();
  const AttributeArea area = ReadAttributeArea(bytes, structure);
  std::vector<std::string> names;
  for (std::size_t n = 1; n <= structure.columns.size(); ++n)
    names.push_back(ColumnNameOf(area, static_cast<std::int32_t>(n)));
  return names;
}

void CheckWriteBack(const Worksheet& read) {
  std::vector<std::uint8_t> written;
  try {
    written = WriteWorksheet(read);
  } catch (const WorksheetFileError&) {
    return;
  }
  try {
    const ReadResult again = ReadWorksheet(written);
    if (!again.warnings.empty() || WriteWorksheet(again.worksheet) != written) std::abort();
    const std::vector<std::string> names = WindowColumnNames(written);
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] != tolvar::conv::Cp1252ToUtf8(again.worksheet.columns[i].name)) std::abort();
  } catch (const WorksheetFileError&) {
    std::abort();  // our own file must read back, and what it holds must be writable
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const ReadResult read = ReadWorksheet({data, size});
    (void)WindowColumnNames({data, size});
    CheckWriteBack(read.worksheet);
  } catch (const WorksheetFileError&) {
  }
  return 0;
}
