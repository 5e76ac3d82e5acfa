/*
 * Turns paths into forms that commands can carry and back again. ShortPathName makes a path
 * absolute, and if its characters do not pass, AliasFor puts a symbolic link in its place;
 * LongPathName finds the real path again through the second of two maps that AliasFor fills
 * together. The alias folder carries the process id in its name, is created at the first alias and
 * goes with the object, so an alias path is of use only while this object lives. Set the working
 * folder before passing relative paths, since Absolute puts it in front of them.
 */
#include "platform/system/server_paths.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/conventions/ascii_case.h"
#include "platform/conventions/command_text_checks.h"
#include "platform/system/folders.h"

namespace tolvar::sys {
namespace {

namespace fs = std::filesystem;

// symlink_status looks at the link itself, so a link whose target is gone still counts as
// existing.
bool Exists(const std::string& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

bool FolderOfExists(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  std::error_code error;
  return !parent.empty() && fs::is_directory(parent, error);
}

std::string StripTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string SafeName(const std::string& name) {
  std::string result;
  // Each refused byte becomes one underscore: "my data.csv" gives "my_data.csv".
  for (char c : name) result += (c != '/' && conv::IsSafeForServer(std::string_view(&c, 1))) ? c : '_';
  return result.empty() ? std::string("_") : result;
}

// Alias folders of earlier runs whose process has gone.
void RemoveStaleAliasFolders(const std::string& privateFolder) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(privateFolder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("alias-", 0) != 0) continue;
    const long pid = std::strtol(name.c_str() + 6, nullptr, 10);
    // Signal 0 only tests for the process. ESRCH alone proves it gone, so one that may not be
    // signalled keeps its folder. A name without a number gives 0 and is removed as well.
    if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) {
      std::error_code ignored;
      fs::remove_all(entry.path(), ignored);  // removes the links, never what they point at
    }
  }
}

}  // namespace

ServerPaths::ServerPaths(std::string privateFolder) : privateFolder_(WithTrailingSlash(std::move(privateFolder))) {}

ServerPaths::~ServerPaths() {
  if (aliasFolder_.empty()) return;
  std::error_code ignored;
  fs::remove_all(aliasFolder_, ignored);
}

void ServerPaths::SetWorkingFolder(std::string folder) { workingFolder_ = WithTrailingSlash(std::move(folder)); }

bool ServerPaths::IsSafeForServer(std::string_view path) { return conv::IsSafeForServer(path); }

std::string ServerPaths::Absolute(std::string_view path) const {
  std::string result(path);
  if (result.empty() || result.front() != '/') result = workingFolder_ + result;
  const bool folder = !result.empty() && result.back() == '/';
  // Works on the text alone: "/work/a/../b.csv" becomes "/work/b.csv" without a look at the disk
  // or its links.
  std::string normal = fs::path(result).lexically_normal().string();
  if (folder) normal = WithTrailingSlash(normal);
  return normal;
}

void ServerPaths::EnsureAliasFolder() {
  if (!aliasFolder_.empty()) return;
  if (!IsSafeForServer(privateFolder_))
    throw UnsafePathError("The private temporary folder " + privateFolder_ +
                          " holds characters that commands cannot carry, so no safe alias can be made there");
  RemoveStaleAliasFolders(privateFolder_);
  const std::string folder = privateFolder_ + "alias-" + std::to_string(::getpid());
  try {
    EnsurePrivateFolder(folder);
  } catch (const FolderError& error) {
    throw UnsafePathError(error.what());
  }
  aliasFolder_ = folder + "/";
}

std::string ServerPaths::AliasFor(const std::string& target) {
  if (const auto known = aliasOfTarget_.find(target); known != aliasOfTarget_.end()) return known->second;
  EnsureAliasFolder();
  // The number keeps apart targets whose cleaned names agree: "/x/a b" and "/y/a b" become "1_a_b"
  // and "2_a_b".
  const std::string name =
      std::to_string(aliasOfTarget_.size() + 1) + "_" + SafeName(fs::path(target).filename().string());
  const std::string alias = aliasFolder_ + name;
  std::error_code error;
  fs::create_symlink(target, alias, error);
  if (error)
    throw UnsafePathError("Cannot make a safe alias for " + target + ": " + error.message());
  // Recorded only once the link exists, so a failed attempt leaves no entry behind.
  aliasOfTarget_[target] = alias;
  targetOfAlias_[alias] = target;
  return alias;
}

std::string ServerPaths::ShortPathName(std::string_view path, std::string_view defaultExtension, bool keepFullPath) {
  std::string given(path);
  if (!defaultExtension.empty() && given.find('.') == std::string::npos) given += defaultExtension;
  const std::string full = Absolute(given);
  const bool isFolder = full.size() > 1 && full.back() == '/';
  const std::string bare = StripTrailingSlash(full);
  if (!Exists(bare) && !FolderOfExists(bare)) return {};

  std::string result;
  if (IsSafeForServer(full)) {
    result = full;
  } else {
    const fs::path asPath(bare);
    const std::string name = asPath.filename().string();
    if (IsSafeForServer(name) && !isFolder && FolderOfExists(bare)) {
      // As the first alias, "/x/my data/t.csv" becomes "1_my_data/t.csv" inside the alias folder.
      result = AliasFor(asPath.parent_path().string()) + "/" + name;
    } else {
      result = AliasFor(bare) + (isFolder ? "/" : "");
    }
  }
  // The result must be strictly longer, so the working folder itself never shrinks to an empty
  // text, which would read as not found.
  const bool insideWorkingFolder =
      workingFolder_.size() < result.size() && result.compare(0, workingFolder_.size(), workingFolder_) == 0;
  if (!keepFullPath && insideWorkingFolder) result.erase(0, workingFolder_.size());
  return result;
}

std::string ServerPaths::LongPathName(std::string_view path, std::string_view defaultExtension) const {
  std::string given(path);
  if (!defaultExtension.empty() && !conv::EndsWithIgnoreCase(given, defaultExtension)) given += defaultExtension;
  std::string full = Absolute(given);
  // The alias is the first part of the path behind the alias folder.
  if (!aliasFolder_.empty() && full.compare(0, aliasFolder_.size(), aliasFolder_) == 0) {
    // The search starts behind the alias folder's own slash: "1_my_data/t.csv" splits into
    // "1_my_data" and "/t.csv". Without a further slash the whole path is the alias.
    const std::size_t end = full.find('/', aliasFolder_.size());
    const std::string alias = full.substr(0, end);
    if (const auto target = targetOfAlias_.find(alias); target != targetOfAlias_.end())
      full = target->second + (end == std::string::npos ? std::string() : full.substr(end));
  }
  const std::string bare = StripTrailingSlash(full);
  if (!Exists(bare) && !FolderOfExists(bare)) return {};
  return full;
}

}  // namespace tolvar::sys
