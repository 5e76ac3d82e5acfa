// Feeds arbitrary bytes to the reader of the configuration text "Tlvdata.dat", decoded as the
// loading decodes it. What it reads is written back; that text must read without problems and
// write again to the same text.

#include "frontend/core/config/config_store.h"
#include "frontend/core/config/config_text.h"
#include "frontend/core/config/configuration.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace tolvar::config;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = DecodeConfigurationBytes({reinterpret_cast<const char*>(data), size});
  const ConfigText sections(text);
  (void)sections.Value("System", "Tolvar", "none");
  (void)sections.Has("Directory", "Working");

  ReadOptions options;
  options.defaultLibraryFolder = "/library/";
  // Some recent files are there and some are not, the same ones every time.
  options.fileExists = [](const std::string& path) { return path.size() % 2 == 0; };
  ReadResult read = ReadConfiguration(text, options);
  // A saved height of 0 stands for the whole area; it is not written and reads back as that.
  for (WindowGeometry& g : read.config.savedWindowPositions)
    if (g.height == 0) g = WindowGeometry{};
  const std::string written = WriteConfiguration(read.config);
  const ReadResult again = ReadConfiguration(written, options);
  for (const std::string& problem : again.problems) {
    std::fprintf(stderr, "Our own text has a problem: %s\n", problem.c_str());
    std::abort();
  }
  const std::string rewritten = WriteConfiguration(again.config);
  if (rewritten != written) {
    std::fprintf(stderr, "Written:\n%s\nWritten again:\n%s\n", written.c_str(), rewritten.c_str());
    std::abort();
  }
  return 0;
}
