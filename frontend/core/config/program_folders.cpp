/*
 * Derives the folders by joining fixed names to two given paths, without looking at the disk. The
 * program folder gets its closing "/" first; its parent then serves as the installation folder.
 */
#include "frontend/core/config/program_folders.h"

namespace tolvar::config {
namespace {

std::string WithSlash(std::string_view folder) {
  std::string result(folder);
  // An empty path stays empty, since "/" would mean the root.
  if (!result.empty() && result.back() != '/') result += '/';
  return result;
}

// The folder that holds `folder`: "/opt/tolvar/Tolvar/" gives "/opt/tolvar/".
std::string Parent(const std::string& folder) {
  // Trailing slashes go first, or rfind would return the folder itself. "/" is kept and is its own
  // parent.
  std::string trimmed = folder;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  const std::size_t slash = trimmed.rfind('/');
  // A bare "Tolvar/" has an empty parent, which makes "Utility/" a relative path.
  if (slash == std::string::npos) return {};
  return trimmed.substr(0, slash + 1);
}

}  // namespace

ProgramFolders SetProgramFolders(std::string_view programFolder, std::string_view tempFolder) {
  ProgramFolders f;
  f.programFolder = WithSlash(programFolder);
  const std::string installation = Parent(f.programFolder);
  f.utilityFolder = installation + "Utility/";
  f.worksheetLibraryFolder = installation + "Tolvarws/";
  f.tempFolderPath = WithSlash(tempFolder);
  f.helpFolder = installation + "Help/";
  f.localLibraryFolder = f.programFolder + "Loclib/";
  f.climaticLibraryFolder = f.programFolder + "Climlib/";
  f.macroLibraryFolder = f.programFolder + "Tlvlib/";
  f.settingsFolder = f.programFolder;
  return f;
}

std::string ApplicationHelpFile(const ProgramFolders& folders) { return folders.helpFolder + "Tolvar.hlp"; }

}  // namespace tolvar::config
