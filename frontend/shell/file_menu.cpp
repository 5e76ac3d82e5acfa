// The File menu: new and opened worksheets (the server works on a copy in the transfer folder),
// the recent files, the ODBC program, and Close, Save and Save As on the active window.

#include <algorithm>
#include <filesystem>

#include "frontend/core/link/server_link.h"
#include "frontend/core/link/transfer_files.h"
#include "frontend/shell/dialogue_registry.h"
#include "frontend/shell/error_box.h"
#include "frontend/shell/frm_main.h"
#include "frontend/shell/recent_files.h"
#include "frontend/shell/session_program.h"
#include "platform/conventions/ascii_case.h"
#include "platform/conventions/atomic_file.h"
#include "platform/system/processes.h"
#include "platform/system/server_paths.h"
#include "platform/ui/menus.h"
#include "platform/ui/prompts.h"

namespace tolvar::shell {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kForeignFilter =
    "Excel 2-5/95/97 (*.xls)|*.xls|Lotus (*.wk1)|*.wk1|Quattro (*.wq1/*.wb*)|*.wq1;*.wb*|dBase 2-5 (*.dbf)|*.dbf|"
    "Paradox 3-5 (*.db)|*.db|Morvask (*.mvs/*.mvc)|*.mvs;*.mvc|SAS PC 6.03-11 (*.sds)|*.sds|Minitab (*.mtw)|*.mtw|"
    "Systat|*.*|MStat (*.dat)|*.dat|Epi-Info (*.rec)|*.rec|SPSS/Win (*.sav)|*.sav|Gauss Data/Matrix (PC/Win/Unix)|*.*|"
    "MatLab|*.*|S+ (PC/Unix/Text) (*.sdd)|*.sdd|Stata 4-5|*.*|Comma separated ASCII (*.csv)|*.csv";
constexpr std::int32_t kOpenWorksheetHelp = 8798069;
constexpr std::int32_t kOpenExcelHelp = 8736569;
constexpr std::int32_t kOpenFromLibraryHelp = 8798076;
constexpr std::string_view kOdbcProgramName = "ODBCPULL";
constexpr std::string_view kWorksheetEditorName = "Gridpad";

// The extension from the last "." of the file's name (not of a folder's); "" without one.
std::string ExtensionOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return path.substr(dot);
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return a == b || fs::equivalent(a, b, error);
}

}  // namespace

bool frmMain::RunFileMenu(const std::string& name, int index) {
  if (name == "mnuFileNewWorksheet") mnuFileNewWorksheet_Click();
  else if (name == "mnuFileOpenWorksheet") mnuFileOpenWorksheet_Click();
  else if (name == "mnuFileOpenExcelSheet") mnuFileOpenExcelSheet_Click();
  else if (name == "mnuFileOpenFromLibrary") mnuFileOpenFromLibrary_Click();
  else if (name == "mnuFileCloseWorksheet") mnuFileCloseWorksheet_Click();
  else if (name == "mnuFileImpExp" && index == 1) RunOdbcProgram();
  else if (name == "mnuFileClose") mnuFileClose_Click();
  else if (name == "mnuFileSave") mnuFileSave_Click();
  else if (name == "mnuFileSaveAs") {
    if (ui::ChildForm* active = ActiveChild()) ui::Offer(active->Commands().SaveFormAs);
  } else if (name == "mnuFilePrint") mnuFilePrint_Click();
  else if (name == "mnuFilePrintPreview") mnuFilePrintPreview_Click();
  else if (name == "mnuFileExit") ShutDown();
  else if (name == "mnuFileList" && index > 0) mnuFileList_Click(index);
  else return false;
  return true;
}

void frmMain::mnuFileNewWorksheet_Click() {
  link::ServerLink* link = Link();
  if (!link) return;
  // The worksheet shown is replaced: its changes are saved first when the user wants.
  if (worksheet_ && !worksheet_->AskToSaveChanges()) return;
  SetAsideLeftUntitled();
  const std::string untitled = session_.UntitledWorksheetPath();
  std::error_code ignored;
  fs::remove(untitled, ignored);
  std::string path = untitled;
  try {
    if (const std::string serverForm = session_.Paths().ShortPathName(untitled, "", true); !serverForm.empty())
      path = serverForm;
  } catch (const std::exception&) {
    // The transfer folder is private and its name safe; the path as it is then.
  }
  const std::string replaced = link->CurrentWorksheetPath();
  link->SubmitCommand("CREate @" + path + ";TITle :DED ON", false);
  link->SetActiveWorksheetFile(std::string(startup::kUntitledWorksheetName));
  link->DiscardWorksheetCopy(replaced);
}

void frmMain::mnuFileOpenWorksheet_Click() {
  if (lastOpenExtension_.empty()) lastOpenExtension_ = ".wor";
  const std::string path = files_.ChooseInputFile(std::nullopt, 0, "", lastOpenExtension_, "Worksheets (*.wor)|*.wor|" + std::string(kForeignFilter),
                                                  1, "", kOpenWorksheetHelp);
  OpenWorksheetFile(path, false, false);
}

void frmMain::mnuFileOpenExcelSheet_Click() {
  const std::string path = files_.ChooseInputFile(
      std::nullopt, 0, "", ".xls", "Excel 2-5/95/97 (*.xls)|*.xls|Tolvar (*.wor)|*.wor|" + std::string(kForeignFilter), 1, "",
      kOpenExcelHelp);
  OpenWorksheetFile(path, false, false);
}

void frmMain::mnuFileOpenFromLibrary_Click() {
  if (lastOpenExtension_.empty()) lastOpenExtension_ = ".wor";
  const std::string path =
      files_.ChooseInputFile(std::nullopt, 0, session_.Config().libraryFolder.current, lastOpenExtension_,
                             "Worksheets (*.wor)|*.wor|" + std::string(kForeignFilter), 1, "", kOpenFromLibraryHelp);
  OpenWorksheetFile(path, false, true);
}

void frmMain::OpenWorksheetFile(std::string path, bool noRecent, bool asUntitled) {
  link::ServerLink* link = Link();
  if (path.empty() || !link) return;
  if (path.front() != '/') path = session_.Config().workingFolder.saved + path;
  lastOpenExtension_ = ExtensionOf(path);
  if (!conv::EqualsIgnoreCase(lastOpenExtension_, ".wor")) {
    // A foreign data file becomes a worksheet through the import dialogue and the converter,
    // which hands back the converted worksheet's path ("" when nothing was converted).
    ui::Form* import = nullptr;
    try {
      import = dialogues_.Instance("dlg_Import");
    } catch (const std::exception& error) {
      ReportUnexpectedError("in Import", ErrorReportOf(error));
      return;
    }
    if (!import) {
      ShowNotAvailable("File > Open Worksheet > Import");
      return;
    }
    dialogues::DataExchange& exchange = Program().Exchange();
    exchange.importFilePath = path;
    ShowDialogue(*import, true);
    // From here on the new worksheet opens exactly as a worksheet file the user chose.
    path = exchange.importFilePath;
    if (path.empty()) return;
    lastOpenExtension_ = ExtensionOf(path);
  }
  std::error_code error;
  if (!fs::is_regular_file(path, error)) {
    services_.prompts.MessageBox("The specified worksheet does not exist");
    return;
  }
  if (worksheet_ && !worksheet_->AskToSaveChanges()) return;
  const std::string copy = CopyWorksheetToTemp(path, asUntitled);
  if (copy.empty()) return;
  if (session_.Config().backupOnOpen.current) {
    const std::string backup = path.substr(0, path.size() - lastOpenExtension_.size()) + ".bak";
    try {
      conv::CopyFileAtomically(path, backup);
    } catch (const conv::FileWriteError&) {
      // A failed backup is not reported.
    }
  }
  const std::string replaced = link->CurrentWorksheetPath();
  OpenTransferCopy(*link, copy);
  link->DiscardWorksheetCopy(replaced);
  if (!noRecent) {
    const std::string real = session_.Paths().LongPathName(path);
    AddToRecentFiles(real.empty() ? path : real);
  }
}

std::string frmMain::CopyWorksheetToTemp(const std::string& path, bool asUntitled) {
  link::ServerLink& link = *Link();
  // A file of the transfer folder (a worksheet left there by an earlier run) opens where it lies.
  const std::string inPlace = link.TransferFolder() + fs::path(path).filename().string();
  if (SameFile(inPlace, path)) {
    link.SetActiveWorksheetFile(std::string(startup::kUntitledWorksheetName));
    return inPlace;
  }
  const std::string copy = TransferCopyName(fs::path(path).filename().string(), false);
  // The copy appears only whole: one that cannot be written (the disk full, a file-size limit)
  // leaves nothing for the next start to offer, and an older copy of that name as it was.
  try {
    conv::CopyFileAtomically(path, copy);
  } catch (const conv::FileWriteError& error) {
    services_.prompts.MessageBox("Could not copy the worksheet into the temporary folder. \r\n" +
                                 std::string(error.what()));
    return {};
  }
  // A file that may not be written is named all the same: the worksheet window opens it
  // untitled and, asked to save it, says why before it asks for another name.
  link.SetActiveWorksheetFile(asUntitled ? std::string(startup::kUntitledWorksheetName) : path);
  // Should this run not end normally, the copy reopens at the next start as this worksheet.
  link::RecordCopyOrigin(copy, link.ActiveWorksheetFile());
  return copy;
}

std::string frmMain::TransferCopyName(const std::string& fileName, bool noFileThere) {
  link::ServerLink& link = *Link();
  const std::string current = link.CurrentWorksheetPath();
  const auto taken = [&](const std::string& copy) {
    std::error_code error;
    if (noFileThere && fs::exists(fs::symlink_status(copy, error))) return true;
    if (!current.empty() && SameFile(copy, current)) return true;
    return std::any_of(leftWorksheets_.begin(), leftWorksheets_.end(),
                       [&](const LeftWorksheet& left) { return SameFile(copy, left.path); });
  };
  const fs::path name(fileName);
  std::string copy = link.TransferFolder() + fileName;
  for (int n = 2; taken(copy); ++n)
    copy = link.TransferFolder() + name.stem().string() + "_" + std::to_string(n) + name.extension().string();
  return copy;
}

void frmMain::AddToRecentFiles(const std::string& path) {
  link::ServerLink* link = Link();
  const bool minimised = worksheet_ && worksheet_->IsMinimised();
  if (shell::AddToRecentFiles(session_.Config().fileList, path, minimised, link ? link->TransferFolder() : ""))
    RefreshRecentFilesMenu(Menus(), session_.Config().fileList);
}

void frmMain::mnuFileList_Click(int index) {
  const ui::MenuItem* item = Menus().Find("mnuFileList", index);
  if (!item) return;
  const std::string path = config::RecentFilePath(item->Tag());
  std::error_code error;
  if (fs::is_regular_file(path, error))
    OpenWorksheetFile(path, false, false);
  else
    services_.prompts.MessageBox("The requested worksheet no longer exists");
}

// After a restart the new server opens the working copy the old one had: it holds every change
// made since the worksheet was opened, saved or not, and is the worksheet the window shows (the
// first recent file may be another worksheet, or the same one before those changes).
void frmMain::OnReopenWorksheet(const std::string& worksheetCopy) {
  link::ServerLink* link = Link();
  if (!link) return;
  std::error_code error;
  if (!fs::is_regular_file(worksheetCopy, error)) {
    services_.prompts.MessageBox("The worksheet " + fs::path(worksheetCopy).filename().string() +
                                 " could not be opened again after the restart of the server: its working copy " +
                                 worksheetCopy + " no longer exists.");
    worksheetSlot_.Unload();
    return;
  }
  // The new server starts from the worksheet the window shows, with the edits the stopped server
  // never carried out (sent to it as it died, or still waiting in the window).
  if (worksheet_) worksheet_->KeepForRestart(worksheetCopy);
  OpenTransferCopy(*link, worksheetCopy);
}

// The server opens a worksheet copy in the transfer folder as a temporary worksheet.
void frmMain::OpenTransferCopy(link::ServerLink& link, const std::string& copy) {
  std::string serverForm = copy;
  try {
    if (const std::string shortForm = session_.Paths().ShortPathName(copy); !shortForm.empty()) serverForm = shortForm;
  } catch (const std::exception&) {
    // The transfer folder is private and its names are safe; the path as it is then.
  }
  link.SubmitCommand("OPEn @" + serverForm + ";TEMP:DED ON", false);
}

void frmMain::mnuFileCloseWorksheet_Click() {
  if (CurrentWorksheetPath().empty()) return;
  if (worksheet_)
    worksheet_->Close();
  else
    ShowNotAvailable("File > Close Worksheet");
}

void frmMain::mnuFileClose_Click() {
  ui::ChildForm* active = ActiveChild();
  if (!active) return;
  try {
    if (active->Name() == "frmWorksheet") {
      mnuFileCloseWorksheet_Click();
    } else if (active->Commands().CloseForm && active->Commands().CloseForm()) {
      active->Unload(ui::UnloadMode::Code);
    }
  } catch (const std::exception&) {
    // Closing goes no further.
  }
}

void frmMain::mnuFileSave_Click() {
  if (ui::ChildForm* active = ActiveChild()) ui::Offer(active->Commands().SaveForm);
}

void frmMain::mnuFilePrint_Click() {
  if (ui::ChildForm* active = ActiveChild()) ui::Offer(active->Commands().PrintThisForm, false);
}

void frmMain::mnuFilePrintPreview_Click() {
  if (ui::ChildForm* active = ActiveChild()) ui::Offer(active->Commands().PrintThisForm, true);
}

void frmMain::RunOdbcProgram() { StartUtility(kOdbcProgramName, {}, "Could not load the ODBC program"); }

void frmMain::RunWorksheetEditor() {
  // The working folder and the settings folder, each an argument of its own.
  StartUtility(kWorksheetEditorName, {session_.Config().workingFolder.saved, session_.SettingsFolder()},
               "Could not load Worksheet Editor");
}

void frmMain::StartUtility(std::string_view name, const std::vector<std::string>& arguments,
                           std::string_view failure) {
  const config::ProgramFolders& folders = session_.Folders();
  std::string program = folders.programFolder + std::string(name);
  std::error_code error;
  if (!fs::is_regular_file(program, error)) program = folders.utilityFolder + std::string(name);
  try {
    if (!fs::is_regular_file(program, error)) throw sys::ProcessStartError(program);
    services_.processes.StartProgram(program, arguments, sys::WindowStyle::NormalFocus);  // not waited for
  } catch (const std::exception&) {
    services_.prompts.MessageBox(std::string(failure));
  }
}

}  // namespace tolvar::shell
