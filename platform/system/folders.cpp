/*
 * Finds the program's and the user's folders and creates private ones. The special folders go
 * through SpecialFolder, which asks Qt and ends the answer with a slash. The private folders go
 * through EnsurePrivateFolder: TempFolder picks a base and has its subfolder checked, and
 * NewPrivateWorkFolder checks the folder it is given before making a fresh one inside. Lookups
 * report failure as an empty string, while the private-folder functions throw FolderError.
 */
#include "platform/system/folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace tolvar::sys {
namespace {

std::string FromQt(const QString& text) { return text.toStdString(); }

std::string SystemReason() { return std::strerror(errno); }

}  // namespace

// An empty name stays empty so that a failed lookup does not turn into "/", the root folder.
std::string WithTrailingSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string ProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return WithTrailingSlash(program.parent_path().string());
}

std::string SpecialFolder(int folderId) {
  switch (folderId) {
    case kDocumentsFolderId:
      return WithTrailingSlash(FromQt(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    case kUserSettingsFolderId:
      return WithTrailingSlash(FromQt(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)));
    case kCommonSettingsFolderId: {
      // The first configuration folder that is not the user's own (normally /etc/xdg).
      const QString own = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
      for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        if (folder != own) return WithTrailingSlash(FromQt(folder));
      return {};
    }
    default:
      return {};
  }
}

std::string MyDocumentsFolder() { return SpecialFolder(kDocumentsFolderId); }
std::string AppDataFolder() { return SpecialFolder(kUserSettingsFolderId); }
std::string CommonAppDataFolder() { return SpecialFolder(kCommonSettingsFolderId); }

void EnsurePrivateFolder(const std::string& folder) {
  // A trailing "/" would make lstat follow a link at the folder's own name.
  std::string name = folder;
  while (name.size() > 1 && name.back() == '/') name.pop_back();
  const std::filesystem::path path(name);
  std::error_code error;
  // A failure here is not reported at once: with the parent missing, the mkdir below fails and
  // gives the reason.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  // EEXIST is no failure, but it says nothing about what holds the name, so the checks below run
  // for new and old folders alike.
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
    throw FolderError("Cannot create the private folder " + folder + ": " + SystemReason());

  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0)
    throw FolderError("Cannot examine the private folder " + folder + ": " + SystemReason());
  if (!S_ISDIR(info.st_mode))
    throw FolderError("The private folder " + folder + " is not a folder (it may be a link); refusing to use it");
  if (info.st_uid != ::geteuid())
    throw FolderError("The private folder " + folder + " belongs to another user; refusing to use it");
  // 077 masks the group and other bits: mode 0755 gives 055 and is tightened to 0700, while 0700
  // gives 0 and is left alone.
  if ((info.st_mode & 077) != 0 && ::chmod(path.c_str(), 0700) != 0)
    throw FolderError("Cannot make the folder " + folder + " private: " + SystemReason());
}

std::string NewPrivateWorkFolder(const std::string& privateFolder) {
  EnsurePrivateFolder(privateFolder);
  std::string pattern = WithTrailingSlash(privateFolder) + kWorkFolderStart + "XXXXXX";
  // mkdtemp replaces the six X in place, so the pattern holds the real name afterwards.
  if (::mkdtemp(pattern.data()) == nullptr)
    throw FolderError("Cannot create a work folder in " + privateFolder + ": " + SystemReason());
  return pattern + "/";
}

std::string TempFolder() {
  std::string base;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/') {
    struct stat info {};
    // A runtime folder that is missing or owned by another user is passed over, and the cache
    // folder serves instead.
    if (::stat(runtime, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid()) base = runtime;
  }
  if (base.empty()) base = FromQt(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation));
  if (base.empty() || base.front() != '/')
    throw FolderError("There is neither a runtime folder nor a cache folder for temporary files");
  const std::string folder = WithTrailingSlash(base) + "tolvar";
  EnsurePrivateFolder(folder);
  return folder + "/";
}

}  // namespace tolvar::sys
