#pragma once
// The main window's macro services for the dialogue tests: four macro folders in a folder of
// the test, the user macro lists, and the text windows asked for.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/dialogues/text/macros/macro_host.h"

namespace tolvar::dialogues::text::testing {

class RecordingMacroHost final : public MacroHost {
 public:
  // The folders <root>/work/ (Current), loclib/, tlvlib/ and climlib/, made here.
  explicit RecordingMacroHost(const std::filesystem::path& root) {
    const char* names[] = {"work", "loclib", "tlvlib", "climlib"};
    for (std::size_t i = 0; i < folders.size(); ++i) {
      folders[i] = (root / names[i]).string() + "/";
      std::filesystem::create_directories(folders[i]);
    }
  }
  std::string MacroFolderOf(MacroFolder folder) const override { return folders[static_cast<std::size_t>(folder)]; }
  std::vector<config::MenuListEntry>& UserMacros(UserMacroMenu menu) override {
    return menu == UserMacroMenu::kClimatic ? climatic : submit;
  }
  void UserMacrosChanged(UserMacroMenu menu) override { changed.push_back(menu); }
  void OpenTextWindow(const MacroTextWindow& window) override {
    opened.push_back(window.path);
    openedAs.push_back(window.caption + " | " + window.filter);
  }
  std::string& MacroHelpText() override { return helpText; }

  std::array<std::string, 4> folders;
  std::vector<config::MenuListEntry> submit, climatic;
  std::vector<UserMacroMenu> changed;
  std::vector<std::string> opened;
  std::vector<std::string> openedAs;  // "caption | filter" of each
  std::string helpText;
};

}  // namespace tolvar::dialogues::text::testing
