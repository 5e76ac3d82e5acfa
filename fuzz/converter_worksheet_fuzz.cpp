// Feeds arbitrary bytes to the converter's worksheet file reader: plainly, and with the
// missing-value codes of option /m. A data set it reads is consistent, and one that the
// worksheet writer accepts reads back.
//
// Build with clang and run, seeded from worksheets the converter wrote and the front end's
// worksheet seeds:
//   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DTOLVAR_FUZZ=ON -DTOLVAR_GUI=OFF
//   cmake --build build-fuzz --target converter_worksheet_fuzz Sheetmill worksheet_seeds
//   corpus=$(mktemp -d) && build-fuzz/fuzz/worksheet_seeds "$corpus"
//   for f in converter/tests/data/*.csv; do build-fuzz/converter/Sheetmill "$f" "$corpus/$(basename "$f" .csv).wor"; done
//   build-fuzz/fuzz/converter_worksheet_fuzz "$corpus" -max_total_time=300 -rss_limit_mb=2048

#include "fuzz/converter_fuzz_support.h"
#include "converter/core/dataset.h"
#include "converter/core/errors.h"
#include "converter/core/state.h"
#include "converter/formats/worksheet/worksheet_format.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using namespace tolvar::converter;
using tolvar::converter::fuzz::WarningsPath;

// Every column holds one value per row.
void CheckShape(const DataSet& ds) {
  if (ds.rowCount <= 0) std::abort();
  for (const auto& column : ds.columns) {
    if (IsTextKind(column->kind)) continue;
    if (column->numbers.size() != static_cast<std::size_t>(ds.rowCount)) std::abort();
  }
}

void CheckWriteBack(ConverterState& state) {
  DataSet& ds = *state.current;
  MemorySink sink;
  if (!WriteWorksheetFile(state, ds, OutputTarget{"out.wor", FileType::Worksheet}, sink) || !sink.Close()) return;
  const std::string& written = sink.data();
  std::ostringstream messages;
  ConverterState back(messages, WarningsPath());
  const ByteSource again{"out.wor", {reinterpret_cast<const std::uint8_t*>(written.data()), written.size()}};
  if (!ReadWorksheetFile(back, again) || back.current == nullptr) std::abort();
  CheckShape(*back.current);
}

void Read(const ByteSource& input, bool givenCodes, bool writeBack) {
  std::ostringstream messages;
  ConverterState state(messages, WarningsPath());
  state.columnLimit = OutputTypeForName("out.wor").columnLimit;
  if (givenCodes) {
    state.options.worksheetMissing.codes = {-9.0, 0.0, 1.0};
    state.options.worksheetMissing.count = 3;
  }
  try {
    if (!ReadWorksheetFile(state, input)) return;
  } catch (const ConversionAbort&) {
    return;
  }
  if (state.current == nullptr) std::abort();  // success leaves a data set
  CheckShape(*state.current);
  if (!writeBack) return;
  try {
    CheckWriteBack(state);
  } catch (const ConversionAbort&) {
    // the writer refused what it was given
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ByteSource input{"fuzz.wor", {data, size}};
  Read(input, false, true);
  Read(input, true, false);
  return 0;
}
