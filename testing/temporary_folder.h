#pragma once
// A folder of a test's own with a random name, made with mkdtemp under $TMPDIR (or /tmp), or
// under a folder the test names (the build tree, for tests that must not use the shared /tmp),
// and removed with its contents, read-only parts included, when the test is done.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace tolvar::testkit {

class TemporaryFolder {
 public:
  explicit TemporaryFolder(std::string_view prefix = "tolvar-test", const std::filesystem::path& parent = {}) {
    std::filesystem::path base = parent;
    if (base.empty()) {
      const char* tmp = std::getenv("TMPDIR");
      base = tmp && *tmp ? tmp : "/tmp";
    }
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder " + pattern);
    path_ = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
      if (it->is_directory(ignored))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }
  // The folder's path with a trailing "/", as the program keeps folder names.
  std::string Slash() const { return path_.string() + "/"; }

 private:
  std::filesystem::path path_;
};

// The system's temporary folder ($TMPDIR) is `folder` (made when missing) while this lives: for a
// test that looks at what a program keeps there.
class TemporaryFolderSetting {
 public:
  explicit TemporaryFolderSetting(std::filesystem::path folder) : folder_(std::move(folder)) {
    if (const char* old = std::getenv("TMPDIR")) previous_ = old;
    std::filesystem::create_directories(folder_);
    ::setenv("TMPDIR", folder_.c_str(), 1);
  }
  ~TemporaryFolderSetting() {
    if (previous_) ::setenv("TMPDIR", previous_->c_str(), 1);
    else ::unsetenv("TMPDIR");
  }
  TemporaryFolderSetting(const TemporaryFolderSetting&) = delete;
  TemporaryFolderSetting& operator=(const TemporaryFolderSetting&) = delete;

  const std::filesystem::path& Path() const { return folder_; }
  bool IsEmpty() const { return std::filesystem::is_empty(folder_); }

 private:
  std::filesystem::path folder_;
  std::optional<std::string> previous_;
};

}  // namespace tolvar::testkit
