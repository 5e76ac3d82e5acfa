// Feeds arbitrary bytes to the reader of the binary settings file "Tlvdata.bbc". A file it
// accepts is written back: the writer must take it, every byte outside the number fields must
// come back as it was, and the written file must read back and write again to the same bytes.

#include "frontend/core/settingsfile/settings_file.h"
#include "platform/conventions/number_word.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace tolvar::settings;

namespace {

// Whether `offset` lies in one of the number words that writing puts in its own form.
bool InNumberField(const SettingsFile& file, std::size_t offset) {
  const std::size_t flags = file.FlagOffset();
  return (offset >= flags && offset < flags + kFlagsSize) ||
         (offset >= kBlockOffset && offset < kBlockOffset + kBlockSize);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SettingsFile read;
  try {
    read = ReadSettingsFile({data, size});
  } catch (const SettingsFileError&) {
    return 0;
  }
  std::vector<std::uint8_t> written;
  try {
    written = EncodeSettingsFile(read);
  } catch (const SettingsFileError&) {
    std::abort();  // a file that reads must write
  }
  if (written.size() != size) std::abort();
  for (std::size_t i = 0; i < size; ++i)
    if (written[i] != data[i] && !InNumberField(read, i)) std::abort();
  try {
    const SettingsFile again = ReadSettingsFile(written);
    if (!(again.standardSizes == read.standardSizes) || !(again.maximumSizes == read.maximumSizes) ||
        again.echoFlag != read.echoFlag || again.warningsFlag != read.warningsFlag ||
        EncodeSettingsFile(again) != written)
      std::abort();
  } catch (const SettingsFileError&) {
    std::abort();
  }
  return 0;
}
