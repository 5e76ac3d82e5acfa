// Feeds arbitrary bytes to the worksheet file reader. A file it accepts is written back and
// read again: the writer either refuses it with a message or writes a file that reads back
// and writes again to the same bytes.

#include "frontend/worksheet/file/worksheet_file.h"

#include <cstdint>
#include <cstdlib>

namespace {

using namespace tolvar::worksheet;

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
  } catch (const WorksheetFileError&) {
    std::abort();  // our own file must read back, and what it holds must be writable
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const ReadResult read = ReadWorksheet({data, size});
    CheckWriteBack(read.worksheet);
  } catch (const WorksheetFileError&) {
  }
  return 0;
}
