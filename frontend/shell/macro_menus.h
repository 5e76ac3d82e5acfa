#pragma once
// The main window's side of macros and the text windows' dialogues: the macro services the
// macro dialogues reach (folders, the user macro items kept in the configuration, text windows,
// the macro help text), the user macro items shown in the Submit and Climatic menus, and
// running one of them.

#include <string>
#include <string_view>
#include <vector>

#include "frontend/core/config/configuration.h"
#include "frontend/dialogues/text/macros/macro_host.h"

namespace tolvar::ui {
class MenuBar;
}

namespace tolvar::shell {

class frmMain;

// Shows the items of a user macro array from item 1 on as the list holds them (loading the
// items it lacks); the separator, item 0, shows while any item does.
void ShowUserMacroMenu(ui::MenuBar& menus, std::string_view array, const std::vector<config::MenuListEntry>& items);

class MainMacroHost final : public dialogues::text::MacroHost {
 public:
  explicit MainMacroHost(frmMain& main) : main_(main) {}
  std::string MacroFolderOf(dialogues::text::MacroFolder folder) const override;
  std::vector<config::MenuListEntry>& UserMacros(dialogues::text::UserMacroMenu menu) override;
  void UserMacrosChanged(dialogues::text::UserMacroMenu menu) override;
  void OpenTextWindow(const dialogues::text::MacroTextWindow& window) override;
  std::string& MacroHelpText() override { return macroHelpText_; }

 private:
  frmMain& main_;
  std::string macroHelpText_;
};

}  // namespace tolvar::shell
