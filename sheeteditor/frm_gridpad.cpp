/*
 * Builds the frame's menus and toolbar from two constant tables and sends the choices by name to
 * RunMenu, so that a toolbar button and its menu item run the same branch. Worksheet windows come
 * from MakeWindow and are owned by windows_; an unloaded window stays in that list until the next
 * one is made, which is why Worksheets filters on IsLoaded. Editing commands go to the active
 * worksheet and also switch Undo and Paste on or off. The recent files are menu items rebuilt from
 * recent_ whenever OpenWorksheet succeeds with a named file.
 */
#include "sheeteditor/frm_gridpad.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

#include <algorithm>
#include <filesystem>

#include "frontend/core/config/configuration.h"
#include "frontend/dialogues/support/frame/window_arrangement.h"
#include "platform/ui/help.h"
#include "platform/ui/grid/flex_grid.h"
#include "platform/ui/menus.h"
#include "platform/ui/printing/print_service.h"
#include "platform/ui/prompts.h"
#include "platform/ui/toolbar.h"

namespace tolvar::gridpad {
namespace {

// One row of the menu table. The name is also the string that RunMenu and EditCommand compare, so
// a name changed here must be changed there too.
struct MenuEntry {
  const char* menu;  // the top-level menu it belongs to
  const char* name;
  const char* caption;
  const char* shortcut;
};

// Rows are added in this order. Matching is case-sensitive: the Edit menu itself is "mnuedit",
// while its items start with "mnuEdit", the prefix RunMenu tests for.
constexpr MenuEntry kMenus[] = {
    {"mnuFile", "mnuFileNewWorksheet", "New &Worksheet...", "Ctrl+N"},
    {"mnuFile", "mnuFileOpenWorksheet", "Open Worksheet...", "Ctrl+O"},
    {"mnuFile", "mnuFileOpenFromLibrary", "Open From &Library...", ""},
    {"mnuFile", "mnuSubmitInterruptMacro", "-", ""},
    {"mnuFile", "mnuFileClose", "&Close", ""},
    {"mnuFile", "mnuFileCloseall", "Clos&e All", ""},
    {"mnuFile", "mnuFileSave", "&Save", "Ctrl+S"},
    {"mnuFile", "mnuFileSaveAs", "Save &As...", ""},
    {"mnuFile", "mnuFileSaveAll", "Sa&ve All", ""},
    {"mnuFile", "mnuFileSep2", "-", ""},
    {"mnuFile", "mnuFilePrint", "&Print...", "Ctrl+P"},
    {"mnuFile", "mnuFilePrintPreview", "Print Previe&w...", ""},
    {"mnuFile", "mnuFileSep3", "-", ""},
    {"mnuFile", "mnuFileExit", "E&xit", ""},
    {"mnuedit", "mnuEditUndo", "&Undo", "Ctrl+Z"},
    {"mnuedit", "mnuEditCut", "Cu&t", "Ctrl+X"},
    {"mnuedit", "mnuEditCopy", "&Copy", "Ctrl+C"},
    {"mnuedit", "mnuEditPaste", "&Paste", "Ctrl+V"},
    {"mnuedit", "mnuEditClear", "Clea&r", "Del"},
    {"mnuedit", "mnuEditSelectAll", "Select &All", "Ctrl+A"},
    {"mnuedit", "mnuEditSep3", "-", ""},
    {"mnuedit", "mnuEditFind", "Dummy Find", ""},
    {"mnuedit", "mnuEditReplace", "Dummy Replace", ""},
    {"mnuedit", "mnuEditOptionsToolbar", "Hide &Toolbar", ""},
    {"mnuWindow", "mnuWindowCascade", "&Cascade", ""},
    {"mnuWindow", "mnuWindowTileVertical", "Tile &Vertical", "F2"},
    {"mnuWindow", "mnuWindowTileHorizontal", "Tile &Horizontal", "Shift+F2"},
    {"mnuWindow", "mnuWindowMinimiseAll", "&Minimise All", ""},
    {"mnuWindow", "mnuWindowRestoreAll", "&Restore All", ""},
    {"mnuWindow", "mnuWindowSep1", "-", ""},
    {"mnuWindow", "mnuWindowFullWidth", "Full &Width", ""},
    {"mnuWindow", "mnuWindowFullHeight", "Full &Height", ""},
    {"mnuWindow", "mnuWindowResetSize", "&Reset Size", ""},
};

// One row of the toolbar table. ClickToolbar finds the row again by its key, and runs every row
// that matches, so the keys of buttons must differ.
struct ToolbarEntry {
  const char* key;
  const char* toolTip;
  const char* menu;  // the menu item whose handler the button runs; "" for a separator
  const char* theme;
  QStyle::StandardPixmap fallback;
};

constexpr ToolbarEntry kToolbar[] = {
    {"New", "New Worksheet", "mnuFileNewWorksheet", "document-new", QStyle::SP_FileIcon},
    {"Open", "Open Worksheet", "mnuFileOpenWorksheet", "document-open", QStyle::SP_DialogOpenButton},
    {"Save", "Save current Window", "mnuFileSave", "document-save", QStyle::SP_DialogSaveButton},
    {"Print", "Print", "mnuFilePrint", "document-print", QStyle::SP_DriveFDIcon},
    {"Sep1", "", "", "", QStyle::SP_CustomBase},
    {"Cut", "Cut", "mnuEditCut", "edit-cut", QStyle::SP_DialogDiscardButton},
    {"Copy", "Copy", "mnuEditCopy", "edit-copy", QStyle::SP_FileDialogContentsView},
    {"Paste", "Paste", "mnuEditPaste", "edit-paste", QStyle::SP_DialogApplyButton},
    {"Delete", "Delete", "mnuEditClear", "edit-delete", QStyle::SP_TrashIcon},
    {"Sep2", "", "", "", QStyle::SP_CustomBase},
    {"Help", "Help", "mnuHelp", "help-contents", QStyle::SP_DialogHelpButton},
};

// The style's standard icon is used when the desktop's icon theme has none of that name.
QIcon ToolIcon(const ToolbarEntry& entry) {
  return QIcon::fromTheme(QString::fromLatin1(entry.theme), QApplication::style()->standardIcon(entry.fallback));
}

}  // namespace

// Members are initialised in the order the class declares them, so host_ exists before sizes_,
// which needs it. The lambda given to host_ only captures the frame and reaches sizes_ when a
// dialogue is asked for, by which time it is built. From host_ on, folders_ is used because the
// parameter has been moved from.
frmMain::frmMain(ui::Prompts& prompts, ui::Help& help, GridpadFolders folders, GridpadSettings settings)
    : MdiFrame("frmMain"),
      prompts_(prompts),
      help_(help),
      folders_(std::move(folders)),
      host_(prompts, folders_, settings.newWorksheet, [this](worksheet::SizeExchange& area) { sizes_.Show(area); }),
      sizes_(prompts, help, folders_, host_),
      print_(std::make_unique<ui::printing::PrintService>(prompts)),
      recent_(std::move(settings.recentFiles)) {
  SetHelpContextID(kGridpadHelp);
}

// Clearing in the body destroys the windows while the members they were given references to, host_
// and counters_, and the frame itself are still whole, whatever order the members are declared in.
frmMain::~frmMain() {
  // The children refer to the frame.
  windows_.clear();
}

// BuildMenus has to come before ShowRecentFiles and the Find calls, which use the items it adds
// without checking for null.
void frmMain::CreateControls() {
  SetCaption(std::string(kGridpadCaption));
  BuildMenus();
  BuildToolbar();
  Status().AddPanel("Panel1");
  ShowRecentFiles();
  // Nothing to undo or paste yet.
  Menus().Find("mnuEditUndo")->SetEnabled(false);
  Menus().Find("mnuEditPaste")->SetEnabled(false);
}

void frmMain::BuildMenus() {
  ui::MenuBar& menus = Menus();
  ui::MenuItem& file = menus.AddMenu(nullptr, "mnuFile", "&File");
  ui::MenuItem& edit = menus.AddMenu(nullptr, "mnuedit", "&Edit");
  ui::MenuItem& window = menus.AddMenu(nullptr, "mnuWindow", "&Window");
  for (const MenuEntry& entry : kMenus) {
    // A menu name other than the first two lands in the Window menu, so a row for a new top-level
    // menu needs a case here.
    ui::MenuItem& parent = std::string_view(entry.menu) == "mnuFile" ? file
                           : std::string_view(entry.menu) == "mnuedit" ? edit
                                                                         : window;
    ui::MenuItem& item = menus.AddItem(parent, entry.name, entry.caption, entry.shortcut);
    // The handler outlives this loop, so it captures its own copy of the name.
    const std::string name = entry.name;
    if (!item.IsSeparator()) item.OnClick = [this, name] { RunMenu(name); };
  }
  menus.Find("mnuFileSep3")->SetVisible(false);
  menus.Find("mnuEditFind")->SetVisible(false);
  menus.Find("mnuEditReplace")->SetVisible(false);
  // Element 0 of the mnuFileList array is the separator above the recent files, hidden until there
  // are any; the files themselves take the indexes from 1 up.
  menus.AddItem(file, "mnuFileList", "-", "", 0).SetVisible(false);
  // One handler serves the whole array and gets the index of the item chosen, which RunMenu passes
  // on to OpenRecentFile.
  menus.SetArrayHandler("mnuFileList", [this](int index) { RunMenu("mnuFileList", index); });
  AddWindowListMenu(window);
  // Help is a top-level item without a menu.
  ui::MenuItem& help = menus.AddMenu(nullptr, "mnuHelp", "&Help");
  help.OnClick = [this] { RunMenu("mnuHelp"); };
}

void frmMain::BuildToolbar() {
  ui::Toolbar& toolbar = ToolBar();
  for (const ToolbarEntry& entry : kToolbar) {
    // An empty menu name marks a separator, the same test that ClickToolbar uses to skip it.
    if (entry.menu[0] == '\0')
      toolbar.AddSeparator(entry.key);
    else
      toolbar.AddButton(entry.key, entry.toolTip, ToolIcon(entry));
  }
  toolbar.OnButtonClick = [this](ui::ToolbarButton& button) { ClickToolbar(button.Key()); };
}

// Turns a button key into the name of its menu item; an unknown key or a separator's key does
// nothing.
void frmMain::ClickToolbar(std::string_view key) {
  for (const ToolbarEntry& entry : kToolbar)
    if (key == entry.key && entry.menu[0] != '\0') RunMenu(entry.menu);
}

void frmMain::ShowRecentFiles() {
  ui::MenuBar& menus = Menus();
  const auto& entries = recent_.Entries();
  // The items of the previous list go first, so a shorter list leaves no stale entries behind.
  // Index 0 is kept because it is the separator.
  for (ui::MenuItem* item : menus.Array("mnuFileList"))
    if (item->Index() > 0) menus.UnloadArrayItem("mnuFileList", item->Index());
  menus.Find("mnuFileList", 0)->SetVisible(!entries.empty());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Entry i becomes item i + 1: three recent files fill the items 1 to 3.
    ui::MenuItem& item = menus.LoadArrayItem("mnuFileList", static_cast<int>(i + 1));
    item.SetCaption(entries[i].caption);
    // OpenRecentFile works out the path from the tag, so the caption is free to show something
    // else.
    item.SetTag(entries[i].tag);
    item.SetVisible(true);
  }
}

// ---- the worksheet windows ---------------------------------------------------------------------

worksheet::frmWorksheet* frmMain::MakeWindow() {
  // Windows closed earlier go now, outside their own events.
  std::erase_if(windows_, [](const std::unique_ptr<worksheet::frmWorksheet>& w) { return !w->IsLoaded(); });
  // Each window is held by its own pointer, so growing or pruning the vector doesn't move it. The
  // plain pointer returned stays valid until the window has been unloaded and another is made.
  windows_.push_back(std::make_unique<worksheet::frmWorksheet>(*this, host_, counters_));
  worksheet::frmWorksheet* window = windows_.back().get();
  // File > Print and Print Preview: the grid that shows, as the main program prints it.
  window->Commands().PrintThisForm = [this, window](bool preview) {
    // The grid is looked up when printing starts, not when the window is made, so it is the one
    // then showing; with no grid nothing is printed.
    if (const ui::FlexGrid* grid = window->GridControl(window->Model().CurrentGridIndex()))
      print_->PrintTable(grid->Model(), grid->View().Look(), preview);
  };
  return window;
}

// Returns a separate list of pointers, so a caller can unload windows while going through it.
std::vector<worksheet::frmWorksheet*> frmMain::Worksheets() const {
  std::vector<worksheet::frmWorksheet*> open;
  for (const auto& w : windows_)
    if (w->IsLoaded()) open.push_back(w.get());
  return open;
}

// Null when no child is active or the active one is not a worksheet window; callers must check.
worksheet::frmWorksheet* frmMain::ActiveWorksheet() const {
  ui::ChildForm* active = ActiveChild();
  if (!active || active->Name() != "frmWorksheet") return nullptr;
  return dynamic_cast<worksheet::frmWorksheet*>(active);
}

worksheet::frmWorksheet* frmMain::NewWorksheet() {
  worksheet::frmWorksheet* window = MakeWindow();
  window->SetHelpContextID(kNewWorksheetHelp);
  if (!window->EditNew()) {
    // The window may not have loaded at all when the edit fails. Unloading doesn't destroy it
    // here; the next MakeWindow does.
    if (window->IsLoaded()) window->Unload();
    return nullptr;
  }
  return window;
}

worksheet::frmWorksheet* frmMain::OpenWorksheet(const std::string& path, const std::string& folder) {
  worksheet::frmWorksheet* window = MakeWindow();
  window->SetHelpContextID(kGridpadHelp);
  if (!window->EditExisting(path, folder)) {
    if (window->IsLoaded()) window->Unload();
    return nullptr;
  }
  // The path is read back from the window's model because the parameter is empty when the user
  // picks the file in a dialogue. A worksheet without a path is not listed.
  if (!window->Model().FilePath().empty()) {
    recent_.Add(window->Model().FilePath());
    ShowRecentFiles();
  }
  return window;
}

void frmMain::OpenRecentFile(int index) {
  const ui::MenuItem* item = Menus().Find("mnuFileList", index);
  if (!item) return;
  const std::string path = config::RecentFilePath(item->Tag());
  // With an error code the check doesn't throw; a path that cannot be examined is then reported
  // like a missing file.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    prompts_.MessageBox(std::string(kNoLongerExists));
    return;
  }
  // Opening a recent file leaves the list as it is.
  worksheet::frmWorksheet* window = MakeWindow();
  window->SetHelpContextID(kGridpadHelp);
  if (!window->EditExisting(path) && window->IsLoaded()) window->Unload();
}

void frmMain::CloseAll() {
  // Unloading leaves windows_ itself unchanged; the objects are removed when the next window is
  // made.
  for (worksheet::frmWorksheet* window : Worksheets()) window->Unload();
}

// Nothing to keep in step here, since each command asks for the active child when it runs.
void frmMain::ActiveChildChanged(ui::ChildForm* /*child*/) {}

// ---- menus --------------------------------------------------------------------------------------

void frmMain::RunMenu(std::string_view name, int index) {
  // May be null, so each branch that uses it tests it first. Names are compared from top to bottom
  // and one that matches nothing is ignored. The mnuEdit prefix branch must leave out
  // mnuEditOptionsToolbar, or EditCommand would receive it and do nothing. The index matters only
  // for mnuFileList, where 0 is the separator and the default of -1 opens no file.
  ui::ChildForm* active = ActiveChild();
  if (name == "mnuFileNewWorksheet") NewWorksheet();
  else if (name == "mnuFileOpenWorksheet") OpenWorksheet();
  else if (name == "mnuFileOpenFromLibrary") OpenWorksheet("", folders_.library);
  else if (name == "mnuFileClose") {
    if (active) active->Unload();  // its unload asks whether to save first
  } else if (name == "mnuFileCloseall") CloseAll();
  else if (name == "mnuFileSave") {
    if (active) ui::Offer(active->Commands().SaveForm);
  } else if (name == "mnuFileSaveAs") {
    if (active) ui::Offer(active->Commands().SaveFormAs);
  } else if (name == "mnuFileSaveAll") {
    for (worksheet::frmWorksheet* window : Worksheets()) window->SaveForm();
  } else if (name == "mnuFilePrint" || name == "mnuFilePrintPreview") {
    // For a worksheet window this is the function MakeWindow installed; its argument is true for
    // the preview and false for printing.
    if (active) ui::Offer(active->Commands().PrintThisForm, name == "mnuFilePrintPreview");
  } else if (name == "mnuFileExit") Unload();
  else if (name == "mnuFileList" && index > 0) OpenRecentFile(index);
  else if (name.starts_with("mnuEdit") && name != "mnuEditOptionsToolbar") EditCommand(name);
  else if (name == "mnuEditOptionsToolbar") {
    ui::MenuItem* item = Menus().Find("mnuEditOptionsToolbar");
    // The caption holds the state: while it reads "Hide &Toolbar" the toolbar is showing. The
    // first choice therefore gives show = false, changes the caption to "Show &Toolbar" and hides
    // the bar; the next one reverses both. The strings here must equal the caption in kMenus.
    const bool show = item->Caption() != "Hide &Toolbar";
    item->SetCaption(show ? "Hide &Toolbar" : "Show &Toolbar");
    ToolBar().SetVisible(show);
  } else if (name == "mnuWindowCascade") ArrangeWindows("cascade");
  else if (name == "mnuWindowTileVertical") ArrangeWindows("vertical");
  else if (name == "mnuWindowTileHorizontal") ArrangeWindows("horizontal");
  else if (name == "mnuWindowMinimiseAll" || name == "mnuWindowRestoreAll") {
    const ui::WindowState state = name == "mnuWindowMinimiseAll" ? ui::WindowState::Minimized : ui::WindowState::Normal;
    for (ui::ChildForm* child : Children())
      if (child->IsLoaded()) child->SetWindowState(state);
  } else if (name == "mnuWindowFullWidth") FullSize(true);
  else if (name == "mnuWindowFullHeight") FullSize(false);
  else if (name == "mnuWindowResetSize") {
    if (active && active->GetWindowState() == ui::WindowState::Normal) ui::Offer(active->Commands().ResetSize);
  } else if (name == "mnuHelp") help_.ShowContext(folders_.help + "Dialogue.hlp", kGridpadHelp);
}

// Cut, Paste and Clear leave Undo enabled, while Undo, Copy and Select All disable it. Paste
// becomes enabled with the first Cut or Copy, and nothing here disables it again.
void frmMain::EditCommand(std::string_view name) {
  worksheet::frmWorksheet* window = ActiveWorksheet();
  if (!window) return;
  ui::MenuItem* undo = Menus().Find("mnuEditUndo");
  ui::MenuItem* paste = Menus().Find("mnuEditPaste");
  if (name == "mnuEditUndo") {
    window->Undo();
    undo->SetEnabled(false);
  } else if (name == "mnuEditCut") {
    window->Cut();
    paste->SetEnabled(true);
    undo->SetEnabled(true);
  } else if (name == "mnuEditCopy") {
    window->Copy();
    paste->SetEnabled(true);
    undo->SetEnabled(false);
  } else if (name == "mnuEditPaste") {
    window->Paste();
    undo->SetEnabled(true);
  } else if (name == "mnuEditClear") {
    window->Clear();
    undo->SetEnabled(true);
  } else if (name == "mnuEditSelectAll") {
    window->SelectAll();
    undo->SetEnabled(false);
  }
}

// Works on the loaded children of any type, not just worksheets. Any word but "cascade" tiles, and
// only "horizontal" passes true for the direction.
void frmMain::ArrangeWindows(std::string_view how) {
  std::vector<ui::ChildForm*> windows;
  for (ui::ChildForm* child : Children())
    if (child->IsLoaded()) windows.push_back(child);
  if (windows.empty()) return;
  if (how == "cascade")
    dialogues::CascadeWindows(windows, *this, prompts_);
  else
    dialogues::TileWindows(windows, *this, prompts_, how == "horizontal", false);
}

void frmMain::FullSize(bool width) {
  ui::ChildForm* active = ActiveChild();
  // A minimised or maximised window is left alone; only one in its normal state is resized.
  if (!active || active->GetWindowState() != ui::WindowState::Normal) return;
  // Only one axis changes. In a frame 1000 wide inside, a window at left 200, top 50 moves to left
  // 0 and becomes 1000 wide, with its top and height as before.
  if (width)
    active->Move(0, active->Top(), ScaleWidth(), active->Height());
  else
    active->Move(active->Left(), 0, active->Width(), ScaleHeight());
}

}  // namespace tolvar::gridpad
