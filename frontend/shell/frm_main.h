#pragma once
// The main window frmMain: the program's first and last window. Its load runs the start-up
// (one instance only, folders, configuration, the server started and waited for, the stored
// settings sent, a first worksheet opened, the splash window); its unload stops the server and
// writes the configuration back. It holds the menu bar of every dialogue, the toolbar, the status
// bar with the panels "server", "ws" and "warn", and the timer `Polling` that reads the
// server's answers.
//
// The handlers live in separate files by menu: file_menu.cpp, edit_menu.cpp, window_menu.cpp,
// help_menu.cpp (with the toolbar), text_windows.cpp (the command and text windows and the
// Submit menu's items that send their text); start-up and shutdown in frm_main.cpp.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/core/link/link_interfaces.h"
#include "frontend/core/link/recording_windows.h"
#include "frontend/core/startup/program_session.h"
#include "frontend/graphs/window/graph_windows.h"
#include "frontend/dialogues/support/frame/dialogue_services.h"
#include "frontend/shell/dialogue_registry.h"
#include "frontend/shell/error_box.h"
#include "frontend/dialogues/support/frame/file_choosers.h"
#include "frontend/shell/last_dialogues_menu.h"
#include "frontend/shell/session_program.h"
#include "frontend/shell/window_families.h"
#include "frontend/shell/worksheet_window_hook.h"
#include "frontend/worksheet/model/worksheet_host.h"
#include "platform/ui/mdi.h"

namespace tolvar::sys {
class Desktop;
class Processes;
}  // namespace tolvar::sys
namespace tolvar::ui {
class Help;
class Prompts;
class Timer;
class Toolbar;
class ToolbarButton;
}  // namespace tolvar::ui
namespace tolvar::ui::printing {
class PrintService;
}  // namespace tolvar::ui::printing
namespace tolvar::link {
class FormPollingTimer;
class ServerLink;
struct LinkTiming;
}  // namespace tolvar::link

namespace tolvar::dialogues::text {
class MacroHost;
class dlg_Replace;
}  // namespace tolvar::dialogues::text
namespace tolvar::ui {
class RichTextBox;
}

namespace tolvar::shell {

class frmInput;
class frmOutput;
class ProgramTableWindows;
class ProgramGraphWindows;
class MainMacroHost;
class dlg_Splash;
struct DisplayFileOptions;

struct ProgramServices {
  ui::Prompts& prompts;
  ui::Help& help;
  sys::Processes& processes;
  const sys::Desktop& desktop;
};

// The end of the program: the application's event loop ends with exit code 0. Unlike a quit
// request, this cannot be refused while windows are still open, so every road that unloads the
// main window ends the process.
std::function<void()> ProgramEndHandler();

// The zoom box's percentage: its text without surrounding blanks and a last "%", as a 16-bit
// whole number above 0; nothing for any other text.
std::optional<int> ZoomPercent(std::string_view text);

// A worksheet left in the transfer folder by an earlier run, and why it does not read as a
// worksheet ("" when it does: then it may be offered for re-opening).
struct LeftWorksheet {
  std::string path;
  std::string unreadable;
};

struct MainWindowOptions {
  std::string commandLine;                      // the worksheet to open first
  WorksheetWindowFactory worksheetWindowFactory;  // none: no worksheet window is shown
  const link::LinkTiming* timing = nullptr;     // the link's intervals (tests shorten them)
  bool showSplash = true;
};

class frmMain final : public ui::MdiFrame,
                      public link::LinkEvents,
                      public link::TextWindows,
                      public dialogues::DialogueEvents {
 public:
  frmMain(ProgramServices services, startup::SessionEnvironment environment, MainWindowOptions options = {});
  ~frmMain() override;

  // Runs when the program ends: the main window has unloaded, or start-up stopped. It ends the
  // event loop (ProgramEndHandler); tests put their own in its place.
  std::function<void()> OnProgramEnd = ProgramEndHandler();
  // Start-up stopped (another instance runs, no working folder, the server not wanted): the
  // program ends without showing its window.
  bool StartupStopped() const { return startupStopped_; }

  // ---- What the rest of the program reaches through the main window ----
  ui::Prompts& Prompts() const { return services_.prompts; }
  ui::Help& HelpService() const { return services_.help; }
  startup::ProgramSession& Session() { return session_; }
  link::ServerLink* Link() { return session_.Link(); }
  config::Configuration& Config() { return session_.Config(); }
  frmOutput& OutputForm() { return *output_; }
  DialogueRegistry& Dialogues() { return dialogues_; }
  LastDialogues& LastDialogueList() { return lastDialogues_; }
  WindowFamilies& Families() { return families_; }
  dialogues::FileChoosers& Files() { return files_; }
  WorksheetWindowHost* WorksheetWindow() { return worksheet_.get(); }
  // Presentation mode is on (Edit > Flags): graph windows enlarge their texts.
  bool PresentationModeFlag() const { return presentationMode_; }
  // The table windows (table_windows_host.cpp).
  ProgramTableWindows& TableWindows() { return *tableWindows_; }
  // Printing, preview and page setup for every document window (their PrintThisForm).
  ui::printing::PrintService& Printing() { return *print_; }
  graphs::GraphWindowFamily& GraphWindows() { return *graphs_; }
  // The server's current worksheet file; "" for none.
  std::string CurrentWorksheetPath() const;

  // Shows a dialogue: the dialogue help file for F1, recorded as the last dialogue, modally or
  // not. An error while it is shown (its load included) ends in the unexpected-error box.
  void ShowDialogue(ui::Form& dialogue, bool modal);
  // The dialogue a menu item names: its one instance, or the box saying it is not there yet.
  void ShowDialogueByName(std::string_view name, std::string_view menuPath);
  ui::Form* LastDialogueForm() const { return lastDialogueForm_; }
  // A dialogue completed (its OK saved its state): it goes to the front of the last
  // dialogues, and Recall and the toolbar's dialogue buttons are enabled.
  void DialogueCompleted(ui::Form& dialogue) override;
  // What the dialogues reach outside themselves; there once start-up has made the server link
  // and the worksheet window (throws std::logic_error before).
  dialogues::DialogueServices& DialogueServicesFor();
  // The program as the dialogues see it: folders, options, exchange areas.
  SessionProgram& Program();
  // The unexpected-error box; Yes closes the program.
  void ReportUnexpectedError(std::string_view context, const ErrorReport& report);
  // The box of a menu item whose work comes later.
  void ShowNotAvailable(std::string_view menuPath);
  // The worksheet sizes dialogue, modal, over the program's exchange area with the configured
  // maximum sizes as limits: `request`'s sizes and codes go in and come back as OK wrote them;
  // Cancel (or a dialogue that cannot show) sets its `cancelled`.
  void ShowSizesDialogue(worksheet::SizeExchange& request);
  // The calendar picker of the climatic dialogues: the day number it gives, "" for none.
  std::string PickDayNumber();
  // A dialogue of the catalogue that another dialogue's button opens (OpensDialogue): handed
  // `input`, shown modally over it; false, after the not-available box or the error box, when it
  // is not there or failed.
  bool ShowDialogueFor(std::string_view name, const std::string& input);
  // A text file in a text window of its own (`path` "": a new, empty command window); a
  // read-only window shows the file and refuses edits.
  void OpenTextWindow(const std::string& path, bool readOnly);
  // A new command or text window, loaded but not shown: its DisplayFile or DisplayText fills
  // and shows it.
  frmInput& NewTextWindow();
  // The text windows loaded now, in the order they were opened.
  std::vector<frmInput*> TextWindows() const;

  // Macros and find and replace (macro_menus.cpp): what the macro dialogues reach of the main
  // window; running the user macro item `index` of a user macro array; the find and replace
  // dialogue (Find, or Replace with `replace`) over the active window's rich text box.
  dialogues::text::MacroHost& Macros();
  void RunUserMacro(std::string_view array, int index);
  void mnuEditFind_Click(bool replace);
  dialogues::text::dlg_Replace* ReplaceDialogue() { return replaceDialogue_.get(); }

  // File menu
  void mnuFileNewWorksheet_Click();
  void mnuFileOpenWorksheet_Click();
  void mnuFileOpenExcelSheet_Click();
  void mnuFileCloseWorksheet_Click();
  void mnuFileSave_Click();
  void mnuFilePrint_Click();
  void mnuFilePrintPreview_Click();
  void mnuFileList_Click(int index);
  void OpenWorksheetFile(std::string path, bool noRecent, bool asUntitled);
  void AddToRecentFiles(const std::string& path);
  // Edit menu
  void EditRecallDialog();
  void ShowLastDialoguesPopup();
  // Worksheet-dependent menus
  void EnableWorksheetMenus();
  void DisableWorksheetMenus();
  // Unloads the main window, which ends the program (after the running event handler).
  void ShutDown();

  // ---- LinkEvents ----
  void OnStatusPanel(link::StatusPanel panel, const std::string& text) override;
  void OnServerState(link::ServerState state) override;
  void OnInterruptMacroEnabled(bool enabled) override;
  void OnWorksheetMenusEnabled(bool enabled) override;
  void OnWorkingFolderChanged(const std::string& folder) override;
  void OnSaveFocus() override;
  void OnRestoreFocus() override;
  void OnReopenWorksheet(const std::string& worksheetCopy) override;
  void OnShutDown() override;
  void OnExitRequested() override;
  void OnUnexpectedError(const std::string& context, std::int32_t number, const std::string& description) override;

  // ---- TextWindows (text_windows.cpp): the server's EDI and VIE ----
  void DisplayFileInCommandWindow(const link::DisplayFileRequest& request) override;
  void DisplayFileInNewWindow(const link::DisplayFileRequest& request) override;
  void DisplayTextInNewWindow(const std::string& text, const std::string& caption, bool readOnly) override;

 protected:
  void CreateControls() override;
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  // While the splash shows, the main window stays hidden.
  void ShowWindowWidget() override;
  // Find and Replace are for text: off while the worksheet window is active.
  void ActiveChildChanged(ui::ChildForm* child) override;
  void Form_Resize() override;
  void Form_QueryUnload(bool& cancel, ui::UnloadMode mode) override;
  void Form_Unload(bool& cancel) override;
  void Form_HandlerError(const ui::Control* control, const std::exception& error) override;

 private:
  // Start-up
  bool RunStartup();
  void OpenFirstWorksheet();
  // Asks whether to re-open a worksheet left in the transfer folder: Yes re-opens it (true), No
  // deletes it; Esc or the close box keeps it for the next start.
  bool OfferLeftWorksheet(std::string file);
  // New Worksheet makes the untitled worksheet's file anew: one left by an earlier run and kept
  // takes a free name, under which a later start offers it (or says that it cannot be read).
  void SetAsideLeftUntitled();
  void ApplyConfigurationToWindow();
  // The Options dialogue applied settings: toolbar, status bar and Climatic menu as they say.
  void ShowAppliedSettings();
  void EndStartup();
  // Shutdown: the server's current worksheet, when the window holds no unsaved changes (the link
  // deletes it when it is a working copy); "" otherwise.
  std::string WorksheetCopyToDiscard();
  // Shutdown after the server died: the working copy it had, when the worksheet is saved in its
  // file; otherwise "" and the copy is kept for the next start, holding what the window shows.
  std::string CopyLeftByDeadServer();
  // Menus (edit_menu.cpp, file_menu.cpp, window_menu.cpp, help_menu.cpp)
  void ConnectMenus();
  void MenuChosen(const ui::MenuItem& item, std::string_view dialogue);
  bool RunMenuHandler(const std::string& name, int index);
  bool RunFileMenu(const std::string& name, int index);
  bool RunEditMenu(const std::string& name, int index);
  bool RunWindowMenu(const std::string& name, int index);
  bool RunHelpMenu(const std::string& name, int index);
  bool RunMacroMenu(const std::string& name, int index);
  bool RunTableMenu(const std::string& name, int index);
  ui::RichTextBox* ActiveRichTextBox();
  void mnuFileOpenFromLibrary_Click();
  void mnuFileClose_Click();
  void RunOdbcProgram();
  // Edit > Run Worksheet Editor: Gridpad, started with the working and settings folders.
  void RunWorksheetEditor();
  // Starts a program of the system from the program folder, else the utility folder, without
  // waiting; `failure` tells the user when it cannot.
  void StartUtility(std::string_view name, const std::vector<std::string>& arguments, std::string_view failure);
  // Help > Printable Guides: the guide in the desktop's viewer, or a message saying why not.
  void OpenPrintableGuide(const std::string& path);
  void ReopenLeftWorksheet(const std::string& copy);
  std::string CopyWorksheetToTemp(const std::string& path, bool asUntitled);
  // The transfer folder's name for a copy of a file called `fileName`: its own, else the first
  // free "<stem>_<n><ext>" from 2. A name is taken while the server works on its file, while a
  // worksheet left by an earlier run and kept has it, and (with `noFileThere`) while any file has it.
  std::string TransferCopyName(const std::string& fileName, bool noFileThere);
  void OpenTransferCopy(link::ServerLink& link, const std::string& copy);
  void EditOnActiveWindow(std::string_view action);
  void mnuEditOutputFont_Click();
  void mnuEditFlags_Click(int index);
  void PresentationMode(bool on);
  void mnuEditRecall_Click(int index);
  void mnuEditLogView_Click();
  void mnuEditSpoolView_Click();
  void mnuLastDialogItem_Click(int index);
  void mnuLastDialoguesClear_Click();
  void mnuManageInformation_Click();
  void mnuManageResize_Click();
  // Text windows and the Submit menu (text_windows.cpp)
  bool RunSubmitMenu(const std::string& name, int index);
  void mnuEditText_Click(int index);
  void mnuSubmitText_Click(std::string_view item);
  void mnuSubmitInteractive_Click();
  void mnuSubmitInterruptMacro_Click();
  void SubmitText(std::string_view text);
  void TextWindowActivated(frmInput& window, bool active);
  void mnuWindowSaveWindowPositions_Click();
  void ArrangeWindows(std::string_view how);
  // Toolbar and status bar
  void BuildToolbar();
  void Toolbar1_ButtonClick(ui::ToolbarButton& button);
  void AddZoomBox(ui::Toolbar& toolbar);
  void cmbZoom_Click();
  void ShowZoomBoxFor(const ui::ChildForm* child);
  void SetPanel(std::string_view key, const std::string& text);

  ProgramServices services_;
  MainWindowOptions options_;
  startup::ProgramSession session_;
  dialogues::FileChoosers files_;
  WindowFamilies families_;
  DialogueRegistry dialogues_;
  LastDialogues lastDialogues_;
  ui::Form* lastDialogueForm_ = nullptr;
  std::string lastDialogueTag_;
  std::unique_ptr<ui::printing::PrintService> print_;
  std::unique_ptr<frmOutput> output_;
  std::vector<std::unique_ptr<frmInput>> textWindows_;  // unloaded ones go at the next opening
  int openTextWindows_ = 0;
  frmInput* commandWindow_ = nullptr;  // the window the server's EDI loads macros into
  std::string lastTextFolder_;
  std::string lastLibraryTextFolder_;
  std::unique_ptr<MainMacroHost> macroHost_;
  std::unique_ptr<dialogues::text::dlg_Replace> replaceDialogue_;
  std::unique_ptr<dialogues::CommandSink> commandSink_;
  std::unique_ptr<dialogues::DialogueServices> dialogueServices_;
  std::unique_ptr<SessionProgram> program_;
  worksheet::WorksheetFlags worksheetFlags_;
  bool presentationMode_ = false;  // Edit > Flags > Presentation Mode; graph windows enlarge their texts
  std::unique_ptr<dlg_Splash> splash_;
  WorksheetWindowSlot worksheetSlot_;
  std::unique_ptr<WorksheetWindowHost> worksheet_;
  std::unique_ptr<ProgramTableWindows> tableWindows_;
  // The graph windows (graph_windows_host.cpp).
  std::unique_ptr<graphs::GraphWindowFamily> graphs_;
  std::unique_ptr<ProgramGraphWindows> graphMaker_;  // the table windows' charts go there
  void CreateGraphWindows();
  void ToolbarForGraph(bool active);
  void ArrangeGraphWindows(graphs::GraphArrangement how);
  bool RunGraphMenu(const std::string& name);
  std::unique_ptr<link::FormPollingTimer> pollingTimer_;
  ui::Timer* Polling = nullptr;

  bool loading_ = false;
  bool startupStopped_ = false;
  // Worksheets left in the transfer folder by earlier runs and kept for a later start, those that
  // do not read as worksheets among them: no copy of this run takes their names.
  std::vector<LeftWorksheet> leftWorksheets_;
  bool firstActivationDone_ = false;
  bool splashShown_ = false;
  bool quietHelp_ = false;  // a help call that has another to fall back on
  bool shutDownPending_ = false;
  bool ended_ = false;
  bool autoCascadeGraphs_ = true;
  int optionsTab_ = 0;
  // The start-up's own commands (the first worksheet) have not ended yet: their output does not
  // count as the user's at exit.
  bool startupOutputPending_ = false;
  std::string lastOpenExtension_;
  QPointer<QWidget> savedFocus_;
};

}  // namespace tolvar::shell
