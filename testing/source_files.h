#pragma once
// The C++ sources of the tree (.cpp, .cc, .h, .hpp) for tests that check the code itself,
// without build trees ("build*") and hidden folders, as paths relative to the source root.

#include <filesystem>
#include <string>
#include <vector>

namespace tolvar::testkit {

inline std::vector<std::filesystem::path> SourceFiles(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  const auto isSource = [](const fs::path& path) {
    const std::string extension = path.extension().string();
    return extension == ".cpp" || extension == ".h" || extension == ".hpp" || extension == ".cc";
  };
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied);
       it != fs::recursive_directory_iterator(); ++it) {
    const fs::path relative = fs::relative(it->path(), root);
    const std::string first = relative.begin()->string();
    if (it->is_directory() && (first.rfind("build", 0) == 0 || first.front() == '.')) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file() && isSource(relative)) files.push_back(relative);
  }
  return files;
}

}  // namespace tolvar::testkit
