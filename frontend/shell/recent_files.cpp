/*
 * Keeps the recent worksheets as captions and tags in a list, and copies that list into a menu
 * array. AddToRecentFiles and MarkRecentWorksheetDisplay change only the list, so
 * RefreshRecentFilesMenu has to run afterwards for the menu to show the change. Captions are
 * stored plain and have their "&" doubled only on the way into the menu.
 */
#include "frontend/shell/recent_files.h"

#include <algorithm>
#include <filesystem>

#include "platform/conventions/ascii_case.h"
#include "platform/ui/menus.h"

namespace tolvar::shell {
namespace {

constexpr std::string_view kRecentArray = "mnuFileList";

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

std::string MenuCaptionOf(const std::string& text) {
  std::string caption;
  for (char c : text) {
    caption += c;
    if (c == '&') caption += '&';
  }
  return caption;
}

bool AddToRecentFiles(std::vector<config::MenuListEntry>& entries, const std::string& path, bool worksheetMinimised,
                      const std::string& transferFolder) {
  const std::string folder = FolderOf(path);
  // The comparison is on normalised text and keeps FolderOf's final slash, so the transfer folder
  // must end in "/" to match. A file in a subfolder of it still enters the list.
  if (!folder.empty() && !transferFolder.empty() &&
      std::filesystem::path(folder).lexically_normal() == std::filesystem::path(transferFolder).lexically_normal())
    return false;
  const auto same = std::find_if(entries.begin(), entries.end(),
                                 [&](const config::MenuListEntry& entry) { return config::RecentFilePath(entry.tag) == path; });
  // An entry already present is removed, not counted as an extra, so re-adding a file to a full
  // list drops no other file.
  if (same != entries.end())
    entries.erase(same);
  else if (entries.size() >= config::kMaxRecentFiles)
    entries.pop_back();
  const std::size_t slash = path.rfind('/');
  config::MenuListEntry entry;
  entry.caption = conv::AsciiUpper(slash == std::string::npos ? path : path.substr(slash + 1));
  entry.tag = path + (worksheetMinimised ? ":DED OFF" : ":DED ON");
  entries.insert(entries.begin(), std::move(entry));
  return true;
}

bool MarkRecentWorksheetDisplay(std::vector<config::MenuListEntry>& entries, bool worksheetMinimised) {
  if (entries.empty()) return false;
  std::string& tag = entries.front().tag;
  if (const std::size_t display = tag.find(":DED"); display != std::string::npos) tag.resize(display);
  tag += worksheetMinimised ? ":DED OFF" : ":DED ON";
  return true;
}

void RefreshRecentFilesMenu(ui::MenuBar& menus, const std::vector<config::MenuListEntry>& entries) {
  if (ui::MenuItem* separator = menus.Find(kRecentArray, 0); separator && !entries.empty()) separator->SetVisible(true);
  int index = 1;
  for (const config::MenuListEntry& entry : entries) {
    ui::MenuItem* item = menus.Find(kRecentArray, index);
    if (!item) item = &menus.LoadArrayItem(kRecentArray, index);
    item->SetCaption(MenuCaptionOf(entry.caption));
    item->SetTag(entry.tag);
    item->SetVisible(true);
    ++index;
  }
  // With two entries index ends at 3, so items 3 and up are unloaded; item 0, the separator, is
  // never reached.
  for (ui::MenuItem* item : menus.Array(kRecentArray))
    if (item->Index() >= index) menus.UnloadArrayItem(kRecentArray, item->Index());
}

}  // namespace tolvar::shell
