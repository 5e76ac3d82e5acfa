// Feeds arbitrary bytes to the stand-in server's readers of its start file "Start.tra" (first
// byte even) and of its fixture file (first byte odd). A fixture file's rules are matched
// against a few commands and against their own patterns. Graph files are looked for in a
// private folder that holds one; inputs that name a file elsewhere are skipped.

#include "server/fixtures.h"
#include "server/start_file.h"
#include "server/text.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

using namespace tolvar::standin;

namespace {

const std::filesystem::path& GraphFolder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "standin-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    static const std::filesystem::path made = pattern;
    std::ofstream(made / "scatter.tgr", std::ios::binary) << "SERIES 1\r\nPOINTS 3\r\n";
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(made, ignored);
    });
    return made;
  }();
  return folder;
}

void ReadStartFile(std::string_view bytes) {
  try {
    const StartFile start = ParseStartFile(FromTransferText(bytes));
    if (start.workingFolder.empty() || start.programFolder.empty() || start.temporaryFolder.empty() ||
        start.memoryMegabytes < 0)
      std::abort();
  } catch (const StartFileError&) {
  }
}

void ReadFixtures(std::string_view bytes) {
  if (bytes.find('/') != std::string_view::npos) return;  // no file outside the folder
  try {
    const Fixtures fixtures = Fixtures::Parse(bytes, "fuzz.txt", GraphFolder());
    for (const char* command : {"PLOt X1 X2", "TABle X1;STA", "OPEn @file.wor;TEMP", "x"})
      (void)fixtures.Match(command);
    for (const FixtureRule& rule : fixtures.Rules()) {
      if (rule.actions.empty() && rule.pattern.empty()) std::abort();
      (void)fixtures.Match(rule.pattern);
    }
  } catch (const FixtureError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if ((data[0] & 1) == 0)
    ReadStartFile(bytes);
  else
    ReadFixtures(bytes);
  return 0;
}
