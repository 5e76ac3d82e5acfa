// Feeds arbitrary bytes to a reader of the converter's format registry. Built with
// CONVERTER_FUZZ_FAMILY set to a family's name, it runs that family's reader; without, the
// first byte picks the family. The next byte picks input options, applied through the
// registry's option table as the command line applies them (names row /y or /n, /k, the
// worksheet's missing codes /m, the trait layout /l, /t, /x), a day count of dates and a
// small column limit.
//
// What is checked: a read that succeeds leaves a data set with one value per row in every
// column; a reader's error has a message or a code of its own. When the family also writes
// its type, the data set is written, read back (with the same settings) and written again:
// the read must succeed with a consistent data set and the second writing must succeed.
// Comma text of a single column is left out: without a comma the reader takes no quotes.
// When the reader has a stream function, it is run on the same bytes in blocks of 3 rows (or
// of 1) as the driver runs it (see CheckStreamGivesWholeRead): the gathered blocks, its
// error or none, its messages and warnings file must be those of the whole read.
//
// Build with clang and run, seeded from the family's test files:
//   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DTOLVAR_FUZZ=ON -DTOLVAR_GUI=OFF -DTOLVAR_TESTS=OFF
//   cmake --build build-fuzz --target converter_text_fuzz
//   corpus=$(mktemp -d) && for f in converter/formats/text/tests/testdata/*.csv; do printf '\0' | cat - "$f" > "$corpus/$(basename "$f")"; done
//   build-fuzz/fuzz/converter_text_fuzz "$corpus" -max_total_time=300 -rss_limit_mb=2048
// (converter_reader_fuzz takes one more leading byte: the family.) Quattro Pro notebooks are
// fuzzed as their notebook stream: converter_quattro_pro_fuzz is seeded with the
// "NativeContent_MAIN" streams of converter/formats/quattro_pro/tests/testdata/*.qpw, which
// fuzz_seeds takes out of them (fuzz/write_seeds.sh). With CONVERTER_FUZZ_SIBLING (dBase:
// ".dbt") the input also holds the file beside the one read (see WithSibling). The Lotus and Quattro
// targets (converter_lotus_fuzz, converter_quattro_fuzz) are seeded the same way from
// converter/formats/lotus/tests/testdata/ and converter/formats/quattro/tests/testdata/.

#include "fuzz/converter_fuzz_support.h"
#include "converter/core/dataset.h"
#include "converter/core/errors.h"
#include "converter/core/row_stream.h"
#include "converter/core/state.h"
#include "converter/formats/formats.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using namespace tolvar::converter;
using tolvar::converter::fuzz::CheckShape;
using tolvar::converter::fuzz::WarningsPath;

const FormatRegistry& Formats() {
  static const FormatRegistry formats = BuiltInFormats();
  return formats;
}

const OptionTable& Options() {
  static const OptionTable options = Formats().Options();
  return options;
}

constexpr std::array<std::string_view, 8> kOptionTexts = {
    "", "/y", "/n/k", "/m=-9,0,1", "/l", "/l=2/y", "/t=0/x=NA", "/m=*/f",
};

// The writing of the data set, or nothing when the writer refused it.
std::optional<std::string> Write(ConverterState& state, const OutputFormat& writer) {
  MemorySink sink;
  try {
    if (!writer.write(state, *state.current, OutputTarget{"out.csv", writer.type}, sink) || !sink.Close())
      return std::nullopt;
  } catch (const ConversionAbort&) {
    return std::nullopt;
  }
  return sink.data();
}

void CheckWriteReadWrite(ConverterState& state, const InputFormat& reader, const OutputFormat& writer) {
  const std::optional<std::string> first = Write(state, writer);
  if (!first) return;
  // Delimited text is read with quotes only when a comma appears anywhere: a comma file of
  // one text column cannot keep its quotes, by the format's own rule.
  if (reader.type == FileType::DelimitedText && first->find(',') == std::string::npos) return;
  std::ostringstream messages;
  ConverterState back(messages, WarningsPath());
  back.formats = &Formats();
  back.columnLimit = writer.columnLimit;
  // Read back as the first reading was (trimming, day count, names row).
  back.settings = state.settings;
  back.options = state.options;
  const ByteSource again{"out", {reinterpret_cast<const std::uint8_t*>(first->data()), first->size()}};
  if (reader.read(back, again) || back.current == nullptr) std::abort();
  CheckShape(*back.current);
  // What was read back can be written again.
  if (!Write(back, writer)) std::abort();
}

// The family's first reader, or with CONVERTER_FUZZ_INPUT the reader of that input type.
const InputFormat* Reader(const FormatFamily& family) {
#ifdef CONVERTER_FUZZ_INPUT
  for (const InputFormat& input : family.inputs)
    if (static_cast<int>(input.type) == CONVERTER_FUZZ_INPUT) return &input;
  std::abort();  // built for a type the family does not read
#else
  return family.inputs.empty() ? nullptr : &family.inputs.front();
#endif
}

// Sets a state for a reading as the choice byte says.
void Configure(ConverterState& state, std::uint8_t choice) {
  state.formats = &Formats();
  ApplyOptions(kOptionTexts[choice & 0x07], ArgumentSide::Input, state, Options());
  state.settings.dateBase = (choice & 0x08) != 0 ? 1 : 0;
  if ((choice & 0x10) != 0) state.columnLimit = 3;
  // As if the bytes were a stream that the Excel reader handed on from a compound file.
  if ((choice & 0x20) != 0) state.sourceNames = {"container", "container", "container", "container"};
}

void Run(const FormatFamily& family, std::uint8_t choice, const ByteSource& input) {
  const InputFormat* chosen = Reader(family);
  if (chosen == nullptr) return;
  const InputFormat& reader = *chosen;
  std::ostringstream messages;
  ConverterState state(messages, WarningsPath());
  Configure(state, choice);
  std::error_code ignored;
  std::filesystem::remove(WarningsPath(), ignored);
  fuzz::ReadOutcome whole = fuzz::RunRead(state, [&](ConverterState& s) { return reader.read(s, input); });
  whole.messages = messages.str();
  whole.warnings = fuzz::TakeWarnings(state);
  // The same bytes in blocks that the data's rows run across (of 3 rows, or of 1), the
  // survey run stopped after its first block or not.
  if (reader.stream != nullptr) {
    fuzz::CheckStreamGivesWholeRead(
        whole, state.current.get(), [&](ConverterState& s) { Configure(s, choice); },
        [&](ConverterState& s, RowSink& sink) { return reader.stream(s, input, sink); }, (choice & 0x80) != 0 ? 1 : 3,
        (choice & 0x40) != 0);
  }
  if (whole.aborted) return;
  if (whole.failed) {
    if (whole.message.empty() && whole.code != ExitCode::ReadFailed) std::abort();
    return;
  }
  if (state.current == nullptr) return;  // no data in the file
  CheckShape(*state.current);
  for (const OutputFormat& writer : family.outputs)
    if (writer.type == reader.type || (reader.type == FileType::DelimitedText && writer.type == FileType::Text))
      CheckWriteReadWrite(state, reader, writer);
}

#ifdef CONVERTER_FUZZ_SIBLING
// The input is a file and the file beside it that the reader looks for (CONVERTER_FUZZ_SIBLING
// its ending), split at the first "\n--\n"; no split, no file beside it. The file is read
// from memory under a name in a private folder, where the second is written.
ByteSource WithSibling(std::string_view all) {
  static const std::filesystem::path folder = fuzz::WarningsPath().parent_path();
  static const std::string main = (folder / "fuzz.in").string();
  const std::filesystem::path sibling = folder / ("fuzz" CONVERTER_FUZZ_SIBLING);
  const std::size_t split = all.find("\n--\n");
  if (split == std::string_view::npos) {
    std::error_code ignored;
    std::filesystem::remove(sibling, ignored);
  } else {
    std::ofstream(sibling, std::ios::binary) << all.substr(split + 4);
  }
  const std::string_view first = all.substr(0, split);
  return ByteSource{main, {reinterpret_cast<const std::uint8_t*>(first.data()), first.size()}};
}
#endif

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& families = Formats().families();
#ifdef CONVERTER_FUZZ_FAMILY
  const FormatFamily* family = nullptr;
  for (const FormatFamily& f : families)
    if (f.name == CONVERTER_FUZZ_FAMILY) family = &f;
  if (family == nullptr) std::abort();  // built for a family the registry lacks
#else
  if (size == 0) return 0;
  const FormatFamily* family = &families[data[0] % families.size()];
  ++data;
  --size;
#endif
  if (size == 0) return 0;
#ifdef CONVERTER_FUZZ_SIBLING
  Run(*family, data[0], WithSibling({reinterpret_cast<const char*>(data + 1), size - 1}));
#else
  Run(*family, data[0], ByteSource{"fuzz", {data + 1, size - 1}});
#endif
  return 0;
}
