// Everything that asks the user goes through the prompt service: no code outside platform/ui
// may show Qt's message, input, file, colour, font, print or page-setup boxes itself.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "testing/source_files.h"

namespace tolvar::ui::test {
namespace {

namespace fs = std::filesystem;

TEST(PromptUseCheck, NoCodeOutsideThePlatformLayerShowsQtsBoxes) {
  const fs::path root(TOLVAR_SOURCE_DIR);
  const std::regex box(R"(\bQ(MessageBox|FileDialog|InputDialog|ColorDialog|FontDialog|ErrorMessage|PrintDialog|PageSetupDialog)\b)");
  std::vector<std::string> offenders;
  std::size_t checked = 0;
  for (const fs::path& relative : testkit::SourceFiles(root)) {
    if (relative.generic_string().rfind("platform/ui/", 0) == 0) continue;
    ++checked;
    std::ifstream in(root / relative);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
      if (line.find_first_not_of(" \t") != line.find("//") && std::regex_search(line, box))
        offenders.push_back(relative.string() + ":" + std::to_string(number) + ": " + line);
  }
  EXPECT_GT(checked, 0u);
  EXPECT_TRUE(offenders.empty()) << "Use the prompt service (platform/ui/prompts.h) instead:\n"
                                 << [&] {
                                      std::string all;
                                      for (const std::string& offender : offenders) all += offender + "\n";
                                      return all;
                                    }();
}

}  // namespace
}  // namespace tolvar::ui::test
