// Everything that asks the user goes through the prompt service: no code outside platform/ui
// may show Qt's message, input, file, colour or font boxes itself.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace tolvar::ui::test {
namespace {

namespace fs = std::filesystem;

bool IsSource(const fs::path& path) {
  const std::string extension = path.extension().string();
  return extension == ".cpp" || extension == ".h" || extension == ".hpp" || extension == ".cc";
}

// Folders that are no code of ours: build trees and the like.
bool Skipped(const fs::path& relative) {
  const std::string first = relative.begin()->string();
  return first.rfind("build", 0) == 0 || first.front() == '.' || relative.string().rfind("platform/ui/", 0) == 0;
}

TEST(PromptUseCheck, NoCodeOutsideThePlatformLayerShowsQtsBoxes) {
  const fs::path root(TOLVAR_SOURCE_DIR);
  const std::regex box(R"(\bQ(MessageBox|FileDialog|InputDialog|ColorDialog|FontDialog|ErrorMessage)\b)");
  std::vector<std::string> offenders;
  std::size_t checked = 0;
  for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied);
       it != fs::recursive_directory_iterator(); ++it) {
    const fs::path relative = fs::relative(it->path(), root);
    if (it->is_directory() && Skipped(relative)) {
      it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file() || !IsSource(it->path()) || Skipped(relative)) continue;
    ++checked;
    std::ifstream in(it->path());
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
