// Feeds arbitrary bytes to the reader of versioned column data files, which reads two files:
// the first two bytes give the descriptor's length (little-endian), the third chooses the
// options, the descriptor follows and the rest is the ".dat" file. A read that succeeds
// leaves a data set with one value per row in every column.
//
// Build with clang and run, seeded with the test's descriptor and data file joined that way
// (seeds/versioned_columns/): fuzz/run_fuzz.sh versioned_columns_fuzz 600

#include "fuzz/converter_fuzz_support.h"
#include "converter/core/dataset.h"
#include "converter/core/errors.h"
#include "converter/core/state.h"
#include "converter/formats/versioned_columns/versioned_columns_format.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>

using namespace tolvar::converter;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const std::size_t descriptorSize = std::min<std::size_t>(data[0] | data[1] << 8, size - 3);
  const std::uint8_t choice = data[2];
  const ByteSource descriptor{"fuzz.des", {data + 3, descriptorSize}};
  const ByteSource records{"fuzz.dat", {data + 3 + descriptorSize, size - 3 - descriptorSize}};
  std::ostringstream messages;
  ConverterState state(messages, fuzz::WarningsPath());
  state.settings.trimTexts = (choice & 1) == 0;
  if ((choice & 2) != 0) state.columnLimit = 3;
  try {
    if (ReadVersionedColumnFiles(state, descriptor, (choice & 4) != 0 ? nullptr : &records)) return 0;
  } catch (const ConversionAbort&) {
    return 0;
  }
  if (state.current == nullptr) return 0;
  const DataSet& ds = *state.current;
  if (ds.rowCount <= 0) std::abort();
  for (const auto& column : ds.columns)
    if (column->ValueCount() != ds.rowCount) std::abort();
  return 0;
}
