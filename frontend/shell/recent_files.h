#pragma once
// The recent-files list at the foot of the File menu: at most four worksheets, the most recent
// first. An entry's caption is the file's name in capitals; its tag is the full path followed by
// ":DED ON", or ":DED OFF" when the worksheet window was minimised as the entry was made.
// Entries are told apart by their full path, so two files of the same name in different folders
// keep an entry each.

#include <string>
#include <vector>

#include "frontend/core/config/configuration.h"

namespace tolvar::ui {
class MenuBar;
}

namespace tolvar::shell {

// Puts `path` at the top of `entries` (moving its entry up when it is there; dropping the
// oldest when four are there). Files in the transfer folder never enter; false then.
bool AddToRecentFiles(std::vector<config::MenuListEntry>& entries, const std::string& path, bool worksheetMinimised,
                      const std::string& transferFolder);

// The worksheet window closed: the first entry's tag ends with ":DED OFF" when the window was
// minimised, else ":DED ON", so that reopening it shows the worksheet as it was. False when the
// list is empty.
bool MarkRecentWorksheetDisplay(std::vector<config::MenuListEntry>& entries, bool worksheetMinimised);

// The File menu's items mnuFileList(1..n) follow the entries; the separator mnuFileList(0)
// shows once there are any.
void RefreshRecentFilesMenu(ui::MenuBar& menus, const std::vector<config::MenuListEntry>& entries);

// A text as a menu caption: "&" would mark an access key, so it is doubled.
std::string MenuCaptionOf(const std::string& text);

}  // namespace tolvar::shell
