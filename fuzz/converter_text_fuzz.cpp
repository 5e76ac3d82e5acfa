// Feeds arbitrary bytes to the delimited text reader. The separator is the reader's own
// choice (a comma anywhere selects "," ";" "|" with quotes, else tabs); the first byte picks
// the reader's settings: the names-row options /y and /n, trimming (/k), the day count of
// dates and a small column limit. A data set it reads holds one value per row in every
// column.
//
// Build with clang and run, seeded from the converter's CSV files:
//   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DTOLVAR_FUZZ=ON -DTOLVAR_GUI=OFF
//   cmake --build build-fuzz --target converter_text_fuzz
//   corpus=$(mktemp -d) && for f in converter/tests/data/*.csv; do printf '\0' | cat - "$f" > "$corpus/$(basename "$f")"; done
//   build-fuzz/fuzz/converter_text_fuzz "$corpus" -max_total_time=300 -rss_limit_mb=2048

#include "fuzz/converter_fuzz_support.h"
#include "converter/core/dataset.h"
#include "converter/core/errors.h"
#include "converter/core/state.h"
#include "converter/formats/text/delimited_text.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

using namespace tolvar::converter;
using tolvar::converter::fuzz::WarningsPath;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  const ByteSource input{"fuzz.csv", {data + 1, size - 1}};
  std::ostringstream messages;
  ConverterState state(messages, WarningsPath());
  state.options.namesRow = (choice & 0x03) == 1;
  state.options.noNamesRow = (choice & 0x03) == 2;
  state.settings.trimTexts = (choice & 0x04) == 0;
  state.settings.dateBase = (choice & 0x08) != 0 ? 1 : 0;
  if ((choice & 0x10) != 0) state.columnLimit = 3;
  try {
    if (!ReadDelimitedText(state, input)) return 0;
  } catch (const ConversionAbort&) {
    return 0;
  }
  const DataSet* ds = state.current.get();
  if (ds == nullptr || ds->rowCount <= 0) std::abort();
  for (const auto& column : ds->columns) {
    const std::size_t count = IsTextKind(column->kind) ? column->texts.size() : column->numbers.size();
    if (count != static_cast<std::size_t>(ds->rowCount)) std::abort();
  }
  return 0;
}
