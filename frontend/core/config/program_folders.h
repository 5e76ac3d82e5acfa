#pragma once
// The program's folders, derived from where the program lies. The program folder holds the
// program, the server `tlvstart` and the shipped settings files; the folder around it is the
// installation, which holds the utilities, the worksheet library and the help. Every folder ends
// with "/".
//
//   <installation>/Tolvar/     program folder: tolvar, tlvstart, Tlvdata.dat, Tlvdata.bbc,
//                              Loclib/, Climlib/, Tlvlib/ (macro libraries)
//   <installation>/Utility/    the other programs of the system, when not in the program folder
//   <installation>/Tolvarws/   worksheet library
//   <installation>/Help/       help files

#include <string>
#include <string_view>

namespace tolvar::config {

struct ProgramFolders {
  std::string programFolder;
  std::string utilityFolder;
  std::string worksheetLibraryFolder;
  std::string helpFolder;
  std::string localLibraryFolder;
  std::string climaticLibraryFolder;
  std::string macroLibraryFolder;
  std::string tempFolderPath;  // the user's private temporary folder
  std::string settingsFolder;  // the program folder until the configuration is loaded
};

ProgramFolders SetProgramFolders(std::string_view programFolder, std::string_view tempFolder);

// The application's help file, in the help folder.
std::string ApplicationHelpFile(const ProgramFolders& folders);

}  // namespace tolvar::config
