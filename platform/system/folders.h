#pragma once
// The program's own folder, the user's special folders and the private temporary folder.
// Folders come back as UTF-8 text ending with "/", so that a file name can follow directly.

#include <stdexcept>
#include <string>

namespace tolvar::sys {

class FolderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Special-folder ids the callers use.
inline constexpr int kDocumentsFolderId = 5;        // the user's documents
inline constexpr int kUserSettingsFolderId = 26;    // the user's settings (XDG config home)
inline constexpr int kCommonSettingsFolderId = 35;  // settings shared by all users (XDG config dirs)

// The folder that holds the running program.
std::string ProgramFolder();

// The folder for one of the ids above; "" for an id it does not know or a folder it cannot name.
std::string SpecialFolder(int folderId);
std::string MyDocumentsFolder();
std::string AppDataFolder();
std::string CommonAppDataFolder();

// The user's private temporary folder: "tolvar" under $XDG_RUNTIME_DIR, or under the user's
// cache folder when there is no runtime folder. Created with mode 0700 when missing; an existing
// one must be a real folder owned by the user (a looser mode is tightened). Never the shared
// /tmp. Throws FolderError naming the folder and the reason.
std::string TempFolder();

// Makes sure that `folder` is a private folder of the user (see TempFolder); creates it and its
// missing parents. Throws FolderError.
void EnsurePrivateFolder(const std::string& folder);

// What the name of every work folder below starts with.
inline constexpr const char* kWorkFolderStart = "work-";

// A new folder of a name no one else holds inside the private folder `privateFolder` (made
// private first, see EnsurePrivateFolder), mode 0700, ending with "/": the place of a work file
// that nothing else names or replaces. Throws FolderError.
std::string NewPrivateWorkFolder(const std::string& privateFolder);

// `folder` with a "/" appended when it has none; "" stays "".
std::string WithTrailingSlash(std::string folder);

}  // namespace tolvar::sys
