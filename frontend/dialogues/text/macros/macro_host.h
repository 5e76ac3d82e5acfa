#pragma once
// What the macro dialogues reach of the main window beyond the services every dialogue has:
// the macro folders, the user macro items of its two menus, the text windows, and the text of
// the macro help window (one for the run, shared by the dialogues). The main window implements
// it; the tests over a recorder.

#include <string>
#include <vector>

#include "frontend/core/config/configuration.h"
#include "frontend/dialogues/text/macros/macro_commands.h"

namespace tolvar::dialogues::text {

struct MacroTextWindow {
  std::string path;
  std::string filter;   // "Name (*.ext)|*.ext"
  std::string caption;  // follows "Open " in the title of the open box
};

class MacroHost {
 public:
  virtual ~MacroHost() = default;
  // The folder of an optDirectory button, read at each call; ends with "/".
  virtual std::string MacroFolderOf(MacroFolder folder) const = 0;
  // The items of a menu's user macro array from item 1 on, hidden (removed) ones included;
  // UserMacrosChanged shows them in the menu. The configuration keeps them across runs.
  virtual std::vector<config::MenuListEntry>& UserMacros(UserMacroMenu menu) = 0;
  virtual void UserMacrosChanged(UserMacroMenu menu) = 0;
  // A text file in a new text window, for editing; the window keeps the filter and the title of
  // the box that would ask for its file.
  virtual void OpenTextWindow(const MacroTextWindow& window) = 0;
  // What the macro help window shows; kept when a help file cannot be read.
  virtual std::string& MacroHelpText() = 0;
};

}  // namespace tolvar::dialogues::text
