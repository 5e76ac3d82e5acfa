#pragma once
// Gridpad's main window frmMain: an MDI frame whose children are worksheet windows
// (frmWorksheet in its stand-alone mode, several at once, each with its own file), the File,
// Edit, Window and Help menus, the toolbar and the recent files. Every document command goes
// to the active worksheet window.
//
//   frmMain main(prompts, help, folders, ReadGridpadSettings(folders.settings));
//   main.Show();
//   main.OpenWorksheet("/home/ann/crops.wor");

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/worksheet/window/frm_worksheet.h"
#include "platform/ui/mdi.h"
#include "sheeteditor/gridpad_host.h"
#include "sheeteditor/gridpad_start.h"
#include "sheeteditor/sizes_dialogue.h"

namespace tolvar::ui {
class Help;
class Prompts;
namespace printing {
class PrintService;
}
}  // namespace tolvar::ui

namespace tolvar::gridpad {

inline constexpr std::string_view kGridpadCaption = "Gridpad";
inline constexpr std::int32_t kGridpadHelp = 869686982;
inline constexpr std::int32_t kNewWorksheetHelp = 869687078;
inline constexpr std::string_view kNoLongerExists = "The requested worksheet no longer exists";

class frmMain final : public ui::MdiFrame {
 public:
  frmMain(ui::Prompts& prompts, ui::Help& help, GridpadFolders folders, GridpadSettings settings);
  ~frmMain() override;

  // File > New Worksheet: a window over a new worksheet of the sizes the sizes dialogue gives;
  // nothing when cancelled.
  worksheet::frmWorksheet* NewWorksheet();
  // File > Open Worksheet (asks for the file when `path` is empty, starting in `folder`): a
  // window over the file, which joins the recent files; nothing when cancelled or unreadable.
  worksheet::frmWorksheet* OpenWorksheet(const std::string& path = "", const std::string& folder = "");
  // The menu item or toolbar button of that name, as the user chooses it.
  void RunMenu(std::string_view name, int index = -1);
  void ClickToolbar(std::string_view key);

  // The worksheet windows open now, in the order they opened.
  std::vector<worksheet::frmWorksheet*> Worksheets() const;
  const RecentFiles& Recent() const { return recent_; }
  const GridpadFolders& Folders() const { return folders_; }
  SizesDialogue& Sizes() { return sizes_; }
  GridpadHost& Host() { return host_; }

 protected:
  void CreateControls() override;
  void ActiveChildChanged(ui::ChildForm* child) override;

 private:
  void BuildMenus();
  void BuildToolbar();
  void ShowRecentFiles();
  worksheet::frmWorksheet* MakeWindow();
  worksheet::frmWorksheet* ActiveWorksheet() const;
  void EditCommand(std::string_view name);
  void OpenRecentFile(int index);
  void CloseAll();
  void ArrangeWindows(std::string_view how);
  void FullSize(bool width);

  ui::Prompts& prompts_;
  ui::Help& help_;
  GridpadFolders folders_;
  GridpadHost host_;
  SizesDialogue sizes_;
  std::unique_ptr<ui::printing::PrintService> print_;
  RecentFiles recent_;
  worksheet::WorksheetWindowCounters counters_;
  std::vector<std::unique_ptr<worksheet::frmWorksheet>> windows_;
};

}  // namespace tolvar::gridpad
