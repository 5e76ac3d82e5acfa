// Feeds arbitrary bytes to the readers of file pairs: a shapefile's main file with its
// attribute table (GEO_FUZZ_SHAPEFILE) or a MapInfo ".mif" file with its ".mid" file. The
// input is split at the first "\n--\n" into the two files (no split: no second file). A read
// that succeeds leaves a data set with one value per row in every column, and the pair read
// in blocks of 3 rows (of 1 when the first byte's top bit is set) gives what the whole read
// gives (see CheckStreamGivesWholeRead in converter_fuzz_support.h).
//
// Build with clang and run, seeded from the family's test files joined by the separator:
//   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DTOLVAR_FUZZ=ON -DTOLVAR_GUI=OFF -DTOLVAR_TESTS=OFF
//   cmake --build build-fuzz --target converter_shapefile_fuzz
//   corpus=$(mktemp -d); for f in converter/formats/shapefile/tests/testdata/*.shp; do
//     { cat "$f"; printf '\n--\n'; cat "${f%.shp}.dbf" 2>/dev/null; } > "$corpus/$(basename "$f")"; done
//   build-fuzz/fuzz/converter_shapefile_fuzz "$corpus" -max_total_time=600 -rss_limit_mb=2048

#include "fuzz/converter_fuzz_support.h"
#include "converter/core/dataset.h"
#include "converter/core/early_messages.h"
#include "converter/core/errors.h"
#include "converter/core/state.h"
#include "converter/formats/mapinfo/mapinfo_format.h"
#include "converter/formats/shapefile/shapefile_format.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>

using namespace tolvar::converter;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  const std::string_view all(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t split = all.find("\n--\n");
  const std::string_view first = all.substr(0, split);
  const std::string_view second = split == std::string_view::npos ? std::string_view() : all.substr(split + 4);
  auto source = [](std::string_view bytes, const char* name) {
    return ByteSource{name, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}};
  };
  const ByteSource main = source(first, "fuzz.shp");
  const ByteSource sibling = source(second, "fuzz.dbf");
  const ByteSource* pair = split == std::string_view::npos ? nullptr : &sibling;
  auto configure = [choice](ConverterState& state) {
    state.settings.dateBase = (choice & 1) != 0 ? 1 : 0;
    if ((choice & 2) != 0) state.columnLimit = 3;
  };
  // The pair read the whole way, and in blocks with its early messages kept back as the
  // registry's stream function keeps them.
  auto read = [&](ConverterState& state, RowSink* sink) {
    EarlyMessages say(state, sink != nullptr);
#ifdef GEO_FUZZ_SHAPEFILE
    return shapefile::ReadShapes(say, main, pair, sink);
#else
    return mapinfo::ReadMif(say, main, pair, sink);
#endif
  };
  std::ostringstream messages;
  ConverterState state(messages, fuzz::WarningsPath());
  configure(state);
  std::error_code ignored;
  std::filesystem::remove(fuzz::WarningsPath(), ignored);
  fuzz::ReadOutcome whole = fuzz::RunRead(state, [&](ConverterState& s) { return read(s, nullptr); });
  whole.messages = messages.str();
  whole.warnings = fuzz::TakeWarnings(state);
  fuzz::CheckStreamGivesWholeRead(
      whole, state.current.get(), configure, [&](ConverterState& s, RowSink& sink) { return read(s, &sink); },
      (choice & 0x80) != 0 ? 1 : 3, (choice & 0x40) != 0);
  if (whole.failed || whole.aborted || state.current == nullptr) return 0;
  const DataSet& ds = *state.current;
  if (ds.rowCount <= 0) std::abort();
  for (const auto& column : ds.columns) {
    const std::size_t count = IsTextKind(column->kind) ? column->texts.size() : column->numbers.size();
    if (count != static_cast<std::size_t>(ds.rowCount)) std::abort();
  }
  return 0;
}
