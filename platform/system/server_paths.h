#pragma once
// The path forms handed to the statistics server. The server's command language gives blanks,
// ":", ";", quotes and line breaks a meaning, so a path goes into a command only when it holds
// letters, digits and "/ . _ + ~ -" alone. Any other path is handed over through an alias: a
// symbolic link with such a name in a private alias folder of this run, pointing at the real
// path. The aliases last for the run and are removed when this object goes.
//
// A path whose file name is safe but whose folders are not is aliased by its folder, so that
// programs that replace the file (write a new one and rename it) still reach the real folder.

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tolvar::sys {

// A path that cannot be made safe for the server; the message says which and why.
class UnsafePathError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ServerPaths {
 public:
  // `privateFolder` is the user's private temporary folder (TempFolder()); the aliases of this
  // run go into a folder of their own inside it, created when the first alias is needed.
  explicit ServerPaths(std::string privateFolder);
  ~ServerPaths();
  ServerPaths(const ServerPaths&) = delete;
  ServerPaths& operator=(const ServerPaths&) = delete;

  // The working folder in the form used in commands (itself a ShortPathName result); relative
  // paths are taken relative to it. A "/" is appended when missing.
  void SetWorkingFolder(std::string folder);
  const std::string& WorkingFolder() const { return workingFolder_; }

  // The form of `path` to put into a command:
  // 1. when `defaultExtension` is not empty and the path holds no "." at all, it is appended;
  // 2. a relative path is taken relative to the working folder;
  // 3. a path of safe characters stays as it is; any other is replaced by its alias;
  // 4. unless `keepFullPath`, a result inside the working folder is made relative to it.
  // Gives "" when neither the path nor its folder exists. Throws UnsafePathError when an alias
  // is needed and cannot be made.
  std::string ShortPathName(std::string_view path, std::string_view defaultExtension = {},
                            bool keepFullPath = false);

  // The real path behind a path from ShortPathName (an alias is mapped back):
  // `defaultExtension` is appended when the path does not already end with it (letter case
  // ignored); a relative path is taken relative to the working folder; never made relative.
  // Gives "" when neither the path nor its folder exists.
  std::string LongPathName(std::string_view path, std::string_view defaultExtension = {}) const;

  // True when every character of `path` is a letter, a digit or one of "/ . _ + ~ -"
  // (conv::IsSafeForServer).
  static bool IsSafeForServer(std::string_view path);

 private:
  std::string Absolute(std::string_view path) const;
  std::string AliasFor(const std::string& target);  // the alias path of a real path
  void EnsureAliasFolder();

  std::string privateFolder_;
  std::string aliasFolder_;  // "" until the first alias
  std::string workingFolder_;
  std::map<std::string, std::string> aliasOfTarget_;  // real path -> alias path
  std::map<std::string, std::string> targetOfAlias_;  // alias path -> real path
};

}  // namespace tolvar::sys
