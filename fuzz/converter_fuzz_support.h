#pragma once
// Shared by the converter's fuzz targets.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace tolvar::converter::fuzz {

// The warnings file of texts read as numbers, in a private folder removed at exit.
inline const std::filesystem::path& WarningsPath() {
  static const std::filesystem::path path = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "converter-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    static const std::filesystem::path folder = pattern;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    });
    return folder / "TxtToNum.ERR";
  }();
  return path;
}

}  // namespace tolvar::converter::fuzz
