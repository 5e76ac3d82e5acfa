// The converter's detection of an input's type, and the reader it picks. The first byte is
// the length of the file's name (at most 64), the name follows, then the file. Detection must
// give the same type for the first 100 bytes as for the whole file (it looks no further); the
// signatures of files no family reads, and the first bytes as a message shows them, take any
// bytes. The reader of the detected type then reads the file (under its name in a private
// folder, so that no file beside it is found elsewhere): a read that succeeds leaves one value
// per row in every column.
// Seeds: every test file of the converter's formats under its own name (write_seeds.sh, by
// fuzz_seeds).
#include "fuzz/converter_fuzz_support.h"
#include "converter/core/detection.h"
#include "converter/core/errors.h"
#include "converter/core/state.h"
#include "converter/formats/formats.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

using namespace tolvar::converter;

namespace {

const FormatRegistry& Formats() {
  static const FormatRegistry formats = BuiltInFormats();
  return formats;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t nameLength = std::min<std::size_t>({data[0], 64, size - 1});
  const std::string name(reinterpret_cast<const char*>(data + 1), nameLength);
  const std::span<const std::uint8_t> file(data + 1 + nameLength, size - 1 - nameLength);

  (void)UnreadFormatOf(file);
  (void)FirstBytesText(file);
  const std::string path =
      name.empty() ? std::string() : (fuzz::WarningsPath().parent_path() / std::filesystem::path(name).filename()).string();
  const FileType type = Formats().DetectInputType(file, path);
  if (Formats().DetectInputType(file.first(std::min(file.size(), kDetectionBytes)), path) != type) std::abort();
  if (type == FileType::Unknown || type == FileType::NotFound) return 0;
  const InputFormat* reader = Formats().FindReader(type);
  if (reader == nullptr) return 0;  // a type refused by name

  std::ostringstream messages;
  ConverterState state(messages, fuzz::WarningsPath());
  state.formats = &Formats();
  const fuzz::ReadOutcome outcome = fuzz::RunRead(state, [&](ConverterState& s) { return reader->read(s, {path, file}); });
  if (!outcome.failed && !outcome.aborted && state.current != nullptr) fuzz::CheckShape(*state.current);
  return 0;
}
