#pragma once
// Gridpad's start: its folders from the command line, what it reads of the main program's
// settings folder (it never writes there), and the recent files of its File menu.
//
//   GridpadFolders folders = FoldersFromArguments(arguments, DefaultFolders(programFolder));
//   GridpadSettings settings = ReadGridpadSettings(folders.settings);

#include <string>
#include <vector>

#include "frontend/core/config/configuration.h"
#include "frontend/worksheet/view/size_exchange.h"

namespace tolvar::gridpad {

// Each ends with "/".
struct GridpadFolders {
  std::string working;   // where the open and save boxes start
  std::string settings;  // the main program's "Tlvdata.dat" and "Tlvdata.bbc"
  std::string library;   // File > Open From Library
  std::string help;
};

// The folders of a start with `arguments` (the command line after the program's name): the
// working folder and the settings folder as two items (as the main program passes them), or
// the two in one item separated by a blank (split at its first blank); what is not given comes
// from `defaults`.
GridpadFolders FoldersFromArguments(const std::vector<std::string>& arguments, GridpadFolders defaults);

// The folders of a start without arguments: the main program's settings folder of this user
// (in the XDG config home, as the main program finds it), the working folder that its settings
// name (else "TolvarWorking" in the documents folder), and the worksheet library and help
// folders of the installation around `programFolder`.
GridpadFolders DefaultFolders(const std::string& programFolder);

struct GridpadSettings {
  std::vector<config::MenuListEntry> recentFiles;  // most recent first, at most four
  // A new worksheet's sizes and missing-value codes, and the largest sizes as limits.
  worksheet::SizeExchange newWorksheet;
  std::string workingFolder;  // as the configuration names it; "" when it does not
};

// Reads the settings folder's "Tlvdata.dat" (the recent files, the working folder) and
// "Tlvdata.bbc" (the sizes); a file that is missing or cannot be read leaves its part at the
// built-in defaults. Nothing is written or created.
GridpadSettings ReadGridpadSettings(const std::string& settingsFolder);

// The File menu's recent files. A file opened goes to the top; the same file (its whole path
// compared) moves up from where it was, a file of the same name in another folder is another
// entry; the fifth drops off.
class RecentFiles {
 public:
  explicit RecentFiles(std::vector<config::MenuListEntry> entries = {});
  void Add(const std::string& path);
  const std::vector<config::MenuListEntry>& Entries() const { return entries_; }

 private:
  std::vector<config::MenuListEntry> entries_;
};

}  // namespace tolvar::gridpad
