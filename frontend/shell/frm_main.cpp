// The main window's life: its controls, the start-up in its load event, its activation and
// resizing, the shutdown in its unload event, and what the server link tells it.

#include "frontend/shell/frm_main.h"

#include "frontend/shell/graph_windows_host.h"
#include "frontend/shell/table_windows_host.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <optional>

#include "frontend/core/link/form_polling_timer.h"
#include "frontend/core/link/server_link.h"
#include "frontend/core/link/transfer_files.h"
#include "frontend/dialogues/support/frame/link_command_sink.h"
#include "frontend/dialogues/text/replace/dlg_replace.h"
#include "frontend/shell/dialogue_catalogue.h"
#include "frontend/shell/frm_input.h"
#include "frontend/shell/frm_output.h"
#include "frontend/shell/macro_menus.h"
#include "frontend/shell/menu_map.h"
#include "frontend/shell/not_available_yet.h"
#include "frontend/shell/recent_files.h"
#include "frontend/shell/dlg_about.h"
#include "frontend/shell/splash.h"
#include "frontend/shell/window_placement.h"
#include "frontend/worksheet/file/worksheet_file.h"
#include "platform/conventions/ascii_case.h"
#include "platform/conventions/atomic_file.h"
#include "platform/conventions/dates.h"
#include "platform/system/desktop.h"
#include "platform/system/folders.h"
#include "platform/system/processes.h"
#include "platform/ui/help.h"
#include "platform/ui/menus.h"
#include "platform/ui/printing/print_service.h"
#include "platform/ui/prompts.h"
#include "platform/ui/richtext/rich_text_box.h"
#include "platform/ui/timer.h"
#include "platform/ui/toolbar.h"

namespace tolvar::shell {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t MainRecord() { return static_cast<std::size_t>(config::WindowKind::Main); }
constexpr std::size_t OutputRecord() { return static_cast<std::size_t>(config::WindowKind::Output); }

// Panels of the status bar, with their least widths in twips.
constexpr int kServerPanelTwips = 2200;
constexpr int kWorksheetPanelTwips = 6000;
constexpr int kWarningsPanelTwips = 1800;

bool IsWorksheetFileName(const fs::path& path) {
  return conv::EqualsIgnoreCase(path.extension().string(), ".wor");
}

// Why a worksheet left in the transfer folder does not read as one; "" when it does. A copy cut
// short (a write that failed on a full disk or past a file-size limit) is not offered, and
// stays as it is.
std::string WhyNotAWorksheet(const fs::path& path) {
  try {
    worksheet::LoadWorksheetFile(path);
    return {};
  } catch (const std::exception& error) {
    const std::string why = error.what();
    return why.empty() ? std::string(worksheet::kNotAWorksheet) : why;
  }
}

// The note at start of the worksheets left in the transfer folder that do not read as worksheets.
std::string UnreadableLeftNote(const std::vector<LeftWorksheet>& left) {
  std::string list;
  std::size_t count = 0;
  for (const LeftWorksheet& copy : left) {
    if (copy.unreadable.empty()) continue;
    ++count;
    list += "\r\n" + copy.path + " (" + copy.unreadable + ")";
  }
  if (count == 0) return {};
  return (count == 1 ? "A worksheet left by an earlier run cannot be read, so it is not offered for re-opening. "
                       "It is kept where it is:"
                     : "Worksheets left by an earlier run cannot be read, so they are not offered for re-opening. "
                       "They are kept where they are:") +
         list;
}

// The note at start of the private copies of old bytes that a writer killed half-way through a
// write in place left in the temporary folder: they may be all that is left of those files.
std::string LeftOldContentsNote(const std::vector<conv::LeftOldContents>& left) {
  if (left.empty()) return {};
  std::string list;
  for (const conv::LeftOldContents& copy : left)
    list += "\r\n" + copy.copy.string() +
            (copy.file.empty() ? std::string() : " (the old contents of " + copy.file.string() + ")");
  return (left.size() == 1 ? "A program ended while it wrote over a file left a copy of the file's old contents. "
                             "It is kept where it is:"
                           : "Programs ended while they wrote over files left copies of the files' old contents. "
                             "They are kept where they are:") +
         list;
}

// The copies of old bytes left in the system's temporary folder, and in the work folders of the
// private temporary folder, where each converter run keeps its own (its TMPDIR).
std::vector<conv::LeftOldContents> LeftOldContents(const startup::SessionEnvironment& environment) {
  std::vector<conv::LeftOldContents> left;
  const auto add = [&left](const fs::path& folder) {
    for (conv::LeftOldContents& copy : conv::LeftOldContentsCopies(folder)) left.push_back(std::move(copy));
  };
  if (!environment.oldContentsFolder.empty()) add(environment.oldContentsFolder);
  std::error_code error;
  if (!environment.tempFolder.empty())
    for (fs::directory_iterator it(environment.tempFolder, error), end; !error && it != end; it.increment(error)) {
      if (it->path().filename().string().starts_with(sys::kWorkFolderStart) && it->is_directory(error))
        add(it->path());
    }
  return left;
}

// The question for a worksheet left in the transfer folder; when the file it was copied from
// changed after the copy, what changed and when.
std::string ReopenQuestion(const std::string& name, const std::optional<link::CopyOriginChange>& change) {
  const std::string question = "Do you want to re-open the worksheet " + name + "?";
  if (!change) return question;
  const auto when = [](std::time_t moment) { return conv::GeneralDate(conv::LocalTimeSerial(moment)); };
  return "The file " + change->origin + " was changed on " + when(change->originWritten) +
         ", after this copy of it was last changed on " + when(change->copyWritten) +
         ". The re-opened worksheet is not saved into that file unless you choose its name again.\r\n\r\n" + question;
}

}  // namespace

std::function<void()> ProgramEndHandler() { return ui::EndProgram; }

frmMain::frmMain(ProgramServices services, startup::SessionEnvironment environment, MainWindowOptions options)
    : MdiFrame("frmMain"),
      services_(services),
      options_(std::move(options)),
      session_(startup::SessionServices{services.prompts, services.processes}, std::move(environment)),
      files_(services.prompts, [this] { return session_.Config().workingFolder.saved; }),
      print_(std::make_unique<ui::printing::PrintService>(services.prompts)) {
  RegisterProgramDialogues(dialogues_, *this);
  dialogues_.Register("dlg_About", [this] {
    return std::make_unique<dlg_About>(session_.Config().versionText, session_.Folders().helpFolder, services_.help);
  });
}

frmMain::~frmMain() {
  // Children first: they refer to the frame; the dialogues refer to the services.
  dialogues_ = DialogueRegistry();
  splash_.reset();
  worksheetSlot_.Attach(nullptr);
  worksheet_.reset();
  replaceDialogue_.reset();
  textWindows_.clear();
  output_.reset();
}

std::string frmMain::CurrentWorksheetPath() const {
  const link::ServerLink* link = const_cast<frmMain*>(this)->session_.Link();
  return link ? link->CurrentWorksheetPath() : std::string();
}

// ---- Controls ---------------------------------------------------------------------------------

void frmMain::CreateControls() {
  SetCaption(std::string(startup::kProgramCaption));
  BuildMainMenus(Menus());
  ConnectMenus();
  lastDialogues_.OnChanged = [this] { RefreshLastDialogueMenu(Menus(), lastDialogues_); };
  if (ui::MenuItem* window = Menus().Find("mnuWindow")) AddWindowListMenu(*window);
  BuildToolbar();
  Status().AddPanel("server", "", kServerPanelTwips);
  Status().AddPanel("ws", "No Current Worksheet ", kWorksheetPanelTwips);
  Status().AddPanel("warn", "", kWarningsPanelTwips);
  Polling = &Add<ui::Timer>("Polling");
  pollingTimer_ = std::make_unique<link::FormPollingTimer>(*Polling);
}

void frmMain::SetPanel(std::string_view key, const std::string& text) {
  if (ui::StatusPanel* panel = Status().Panel(key)) panel->SetText(text);
}

// ---- Start-up ---------------------------------------------------------------------------------

void frmMain::Form_Load() {
  loading_ = true;
  bool started = false;
  try {
    started = RunStartup();
  } catch (const std::exception& error) {
    ReportUnexpectedError("when starting the program", ErrorReportOf(error));
    started = IsLoaded() && !shutDownPending_;
  }
  loading_ = false;
  if (!started || shutDownPending_) {
    EndStartup();
    return;
  }
  // The rest of the first activation runs once the window shows, whether or not the window
  // system activates it.
  QTimer::singleShot(0, Window(), [this] { Form_Activate(); });
}

bool frmMain::RunStartup() {
  const startup::SessionEnvironment& environment = session_.Environment();
  if (environment.tempFolder.empty()) {
    services_.prompts.MessageBox("Tolvar+ has no private folder for its temporary files:\r\n" +
                                     environment.tempFolderProblem,
                                 ui::MessageButtons::Ok, ui::MessageIcon::Critical);
    return false;
  }
  if (!session_.ClaimSingleInstance()) {
    services_.prompts.MessageBox(std::string(startup::kAlreadyRunningMessage), ui::MessageButtons::Ok,
                                 ui::MessageIcon::Critical);
    return false;
  }
  SetCaption(std::string(startup::kProgramCaption));
  autoCascadeGraphs_ = true;
  if (!session_.LoadConfiguration()) return false;
  services_.help.SetApplicationHelpFile(config::ApplicationHelpFile(session_.Folders()));
  AttachHelp(&services_.help);
  services_.help.OnNothingOpened = [this](const ui::Help::Call& call) {
    if (quietHelp_) return;
    services_.prompts.MessageBox(ui::HelpNotInstalledText(call), ui::MessageButtons::Ok, ui::MessageIcon::Information,
                                 Caption());
  };
  ApplyConfigurationToWindow();
  print_->SetHelp([this](const ui::Form& window) {
    dialogues::ShowDialogueHelp(services_.help, session_.Folders().helpFolder, window);
  });

  OutputWindowServices outputServices{services_.prompts,
                                      services_.help,
                                      files_,
                                      families_,
                                      session_.Config(),
                                      session_.Folders().helpFolder,
                                      [this](std::string_view command) {
                                        if (link::ServerLink* link = Link()) link->SubmitCommand(command, false);
                                      },
                                      [this](bool active) {
                                        if (ui::MenuItem* item = Menus().Find("mnuEditCopySpecial"))
                                          item->SetEnabled(active);
                                      }};
  output_ = std::make_unique<frmOutput>(*this, std::move(outputServices));
  output_->Commands().PrintThisForm = [this](bool preview) {
    if (ui::RichTextBox* box = output_->OutputBox()) print_->PrintRichText(*box, preview);
  };

  tableWindows_ = std::make_unique<ProgramTableWindows>(*this);
  CreateGraphWindows();
  link::ServerLink& link = session_.CreateLink({worksheetSlot_, *output_, *graphs_, tableWindows_->List(), *this},
                                               *this, *pollingTimer_, static_cast<std::int64_t>(Window()->winId()),
                                               options_.timing);
  pollingTimer_->Connect(link);
  if (options_.worksheetWindowFactory) {
    worksheet_ = options_.worksheetWindowFactory(
        WorksheetWindowContext{*this, session_.Config(), link, services_.prompts, session_.Paths(), families_,
                               worksheetFlags_, [this](worksheet::SizeExchange& area) { ShowSizesDialogue(area); },
                               [this](const std::string& name) {
                                 return files_.ChooseOutputFile(0, "", name, ".wor", "Worksheets (*.wor)|*.wor", 1,
                                                                "Save Worksheet As", 0);
                               },
                               [this](const std::string& path) { AddToRecentFiles(path); },
                               [this](bool minimised) {
                                 if (MarkRecentWorksheetDisplay(session_.Config().fileList, minimised))
                                   RefreshRecentFilesMenu(Menus(), session_.Config().fileList);
                               },
                               print_.get()});
    if (worksheet_) worksheetSlot_.Attach(&worksheet_->LinkWindow(), worksheet_.get());
  }
  link.SetWarningStatus();

  const startup::ServerStart start = session_.StartServer();
  if (start == startup::ServerStart::EndProgram || shutDownPending_) return false;
  if (start == startup::ServerStart::WithoutServer) SetPanel("server", "Server not running");
  if (start == startup::ServerStart::Ready) {
    OpenFirstWorksheet();
    startupOutputPending_ = link.State() == link::ServerState::Busy;
  }

  PlaceMainWindow(*this, session_.Config().windowPositions[MainRecord()]);
  // The splash window shows in place of the main window, which shows when the splash closes.
  if (options_.showSplash) {
    splash_ = std::make_unique<dlg_Splash>(session_.Config().versionText, Window());
    splash_->OnClose = [this] {
      if (IsLoaded()) MdiFrame::ShowWindowWidget();
    };
  }
  link.SetWarningStatus();
  lastDialogues_.Clear();
  return true;
}

void frmMain::ApplyConfigurationToWindow() {
  config::Configuration& config = session_.Config();
  ui::MenuBar& menus = Menus();
  if (ui::MenuItem* climatic = menus.Find("mnuClimatic")) climatic->SetVisible(config.showClimaticMenu.current);
  RefreshRecentFilesMenu(menus, config.fileList);
  ShowUserMacroMenu(menus, dialogues::text::kSubmitUserMacroArray, config.macroList);
  ShowUserMacroMenu(menus, dialogues::text::kClimaticUserMacroArray, config.climaticList);
  if (ui::MenuItem* warnings = menus.Find("mnuEditFlags", 0))
    warnings->SetCaption(config.warningsOn.current ? "Disable &Warnings" : "Enable &Warnings");
}

void frmMain::OpenFirstWorksheet() {
  try {
    // Worksheets left in the transfer folder, for instance by a run that did not end normally.
    // Those that do not read as worksheets are kept all the same: they may be all that is left of
    // an edit.
    leftWorksheets_.clear();
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(Link()->TransferFolder(), error))
      if (entry.is_regular_file(error) && IsWorksheetFileName(entry.path()))
        leftWorksheets_.push_back({entry.path().string(), WhyNotAWorksheet(entry.path())});
    std::sort(leftWorksheets_.begin(), leftWorksheets_.end(),
              [](const LeftWorksheet& a, const LeftWorksheet& b) { return a.path < b.path; });
    const auto offered = std::find_if(leftWorksheets_.begin(), leftWorksheets_.end(),
                                      [](const LeftWorksheet& left) { return left.unreadable.empty(); });
    if (!options_.commandLine.empty())
      OpenWorksheetFile(startup::StripPathQuotes(options_.commandLine), false, false);
    else if (offered == leftWorksheets_.end() || !OfferLeftWorksheet(offered->path))
      mnuFileNewWorksheet_Click();
  } catch (const std::exception&) {
    // A first worksheet that cannot be opened is no reason to stop; the user opens one.
  }
  // Said once the first worksheet has its file: a left untitled worksheet moved aside is named
  // where it now lies.
  if (const std::string note = UnreadableLeftNote(leftWorksheets_); !note.empty())
    services_.prompts.MessageBox(note, ui::MessageButtons::Ok, ui::MessageIcon::Exclamation);
  if (const std::string note = LeftOldContentsNote(LeftOldContents(session_.Environment())); !note.empty())
    services_.prompts.MessageBox(note, ui::MessageButtons::Ok, ui::MessageIcon::Exclamation);
}

// The copy may hold an edit that is in no other file: only No deletes it.
bool frmMain::OfferLeftWorksheet(std::string file) {
  const std::optional<link::CopyOriginChange> change = link::CopyOriginChangedSince(file);
  ui::MessageRequest question;
  question.text = ReopenQuestion(fs::path(file).filename().string(), change);
  question.buttons = ui::MessageButtons::YesNo;
  question.tellDismissed = true;
  const ui::Reply reply = services_.prompts.MessageBox(question);
  if (reply == ui::Reply::Dismissed) return false;
  std::erase_if(leftWorksheets_, [&](const LeftWorksheet& left) { return left.path == file; });
  if (reply != ui::Reply::Yes) {
    Link()->DiscardWorksheetCopy(file);
    return false;
  }
  // The file holds what the copy does not: the copy saves under a name the user gives.
  if (change) link::RecordCopyOrigin(file, std::string(startup::kUntitledWorksheetName));
  ReopenLeftWorksheet(file);
  return true;
}

void frmMain::SetAsideLeftUntitled() {
  const std::string untitled = session_.UntitledWorksheetPath();
  const auto left = std::find_if(leftWorksheets_.begin(), leftWorksheets_.end(), [&](const LeftWorksheet& file) {
    return fs::path(file.path).filename() == fs::path(untitled).filename();
  });
  if (left == leftWorksheets_.end()) return;
  const std::string aside = TransferCopyName(fs::path(untitled).filename().string(), true);
  std::error_code error;
  fs::rename(untitled, aside, error);
  if (error) return;
  // Its record goes with it: without one it still saves under a name the user gives.
  const std::string origin = link::CopyOrigin(untitled);
  link::ForgetCopyOrigin(untitled);
  link::RecordCopyOrigin(aside, origin.empty() ? std::string(startup::kUntitledWorksheetName) : origin);
  left->path = aside;
}

// The copy opens where it lies, kept out of the recent files. It holds changes that no file
// holds, so the worksheet window takes it for a changed worksheet of the file it was copied from.
void frmMain::ReopenLeftWorksheet(const std::string& copy) {
  link::ServerLink& link = *Link();
  link.SetActiveWorksheetFile(copy);
  OpenTransferCopy(link, copy);
}

void frmMain::EndStartup() {
  startupStopped_ = true;
  if (IsLoaded()) Unload(ui::UnloadMode::Code);
  if (OnProgramEnd) OnProgramEnd();
}

// ---- Window events ----------------------------------------------------------------------------

void frmMain::Form_Activate() {
  if (!IsLoaded() || loading_) return;
  if (!firstActivationDone_) {
    firstActivationDone_ = true;
    const config::Configuration& config = session_.Config();
    ToolBar().SetVisible(config.showToolbar.current);
    Status().SetVisible(config.showStatusbar.current);
    if (ui::MenuItem* undo = Menus().Find("mnuEditUndo")) undo->SetEnabled(false);
    try {
      if (worksheet_ && !CurrentWorksheetPath().empty()) worksheet_->Window().Show();
    } catch (const std::exception&) {
      // The output window comes up all the same.
    }
    if (output_) {
      output_->Show();
      PlaceChildWindow(*output_, *this, session_.Config().windowPositions[OutputRecord()], 0);
    }
  }
  if (link::ServerLink* link = Link(); link && !shutDownPending_) link->RestartPolling();
}

void frmMain::ShowWindowWidget() {
  if (splash_ && !splashShown_) {
    splashShown_ = true;
    splash_->Show();
    if (QWidget* window = splash_->Window()) window->raise();
    return;
  }
  MdiFrame::ShowWindowWidget();
}

void frmMain::ActiveChildChanged(ui::ChildForm* child) {
  ShowZoomBoxFor(child);
  const bool worksheet = child && child->Name() == "frmWorksheet";
  for (const char* name : {"mnuEditFind", "mnuEditReplace"})
    if (ui::MenuItem* item = Menus().Find(name)) item->SetEnabled(!worksheet);
}

void frmMain::Form_Deactivate() {
  ui::ChildForm* active = ActiveChild();
  if (active && active->Name() == "frmWorksheet") ui::Offer(active->Commands().Deactivate);
}

void frmMain::Form_Resize() {
  if (GetWindowState() == ui::WindowState::Minimized || loading_ || !firstActivationDone_) return;
  for (ui::ChildForm* child : Children())
    if (child->IsLoaded() && child->GetWindowState() == ui::WindowState::Normal) ui::Offer(child->Commands().ResetSize);
}

void frmMain::Form_QueryUnload(bool& /*cancel*/, ui::UnloadMode /*mode*/) {
  // The graph windows then ask once whether to save graphs, as they close.
  if (graphs_) graphs_->askToSaveGraphs = true;
}

void frmMain::Form_Unload(bool& /*cancel*/) {
  if (Polling) Polling->SetEnabled(false);
  if (splash_ && splash_->IsLoaded()) splash_->Unload();
  link::ServerLink* link = Link();
  // A server that has gone never lets go of its copies: they are settled here.
  const bool serverGone = link && !link->IsServerRunning();
  if (link) link->DiscardWorksheetCopy(serverGone ? CopyLeftByDeadServer() : WorksheetCopyToDiscard());
  session_.ShutDown();
  // Left behind, the copies would be offered for re-opening at the next start as if this run had
  // not ended normally.
  if (link && (session_.QuitSent() || serverGone)) link->DeleteWaitingCopies();
  ended_ = true;
  if (OnProgramEnd && !startupStopped_) OnProgramEnd();
}

std::string frmMain::WorksheetCopyToDiscard() {
  if (!worksheet_ || worksheet_->HasUnsavedChanges()) return {};
  return CurrentWorksheetPath();
}

// An older copy left beside a saved file would be offered at the next start and, saved, undo
// the save. A copy kept holds the edits that went to the dead server or still waited.
std::string frmMain::CopyLeftByDeadServer() {
  const std::string copy = CurrentWorksheetPath();
  if (!worksheet_ || copy.empty() || !Link()->IsWorkingCopy(copy)) return {};
  if (worksheet_->IsSavedInItsFile()) return copy;
  worksheet_->KeepForNextStart(copy);
  return {};
}

void frmMain::Form_HandlerError(const ui::Control* /*control*/, const std::exception& error) {
  ReportUnexpectedError("in " + Caption(), ErrorReportOf(error));
}

void frmMain::ShutDown() {
  if (shutDownPending_ || !IsLoaded()) return;
  shutDownPending_ = true;
  if (loading_) return;  // start-up stops and ends the program itself
  // Not inside the handler that asked: the link may be in the middle of a polling tick.
  QTimer::singleShot(0, Window(), [this] {
    if (!IsLoaded() || Unload(ui::UnloadMode::Code)) return;
    shutDownPending_ = false;  // the user cancelled: the link reads the server again
    if (link::ServerLink* link = Link()) {
      link->CancelShutDown();
      link->RestartPolling();
    }
  });
}

// ---- Dialogues and the error box --------------------------------------------------------------

void frmMain::ShowDialogue(ui::Form& dialogue, bool modal) {
  try {
    services_.help.SetApplicationHelpFile(session_.Folders().helpFolder + "Dialogue.hlp");
    lastDialogueForm_ = &dialogue;
    dialogue.AttachHelp(&services_.help);
    if (modal)
      dialogue.ShowModal();
    else
      dialogue.Show();
  } catch (const std::exception& error) {
    ReportUnexpectedError("in " + dialogue.Caption(), ErrorReportOf(error));
  }
}

void frmMain::ShowDialogueByName(std::string_view name, std::string_view menuPath) {
  ui::Form* dialogue = dialogues_.Instance(name);
  if (!dialogue) {
    ShowNotAvailable(menuPath);
    return;
  }
  ShowDialogue(*dialogue, name != "dlg_About");
}

void frmMain::ShowSizesDialogue(worksheet::SizeExchange& request) {
  request.cancelled = true;
  ui::Form* dialogue = dialogues_.Instance("dlg_Resize");
  if (!dialogue) {
    ShowNotAvailable("Manage > Resize Worksheet");
    return;
  }
  // The dialogue exchanges its values through the program's area; the limits are the
  // configuration's maximum sizes.
  worksheet::SizeExchange& area = Program().Exchange().sizes;
  const settings::WorksheetSizes& maximum = session_.Config().maximumSizes.current;
  area.sizes = request.sizes;
  area.missingCodes = request.missingCodes;
  area.limits.number = maximum.number;
  area.limits.length = maximum.length;
  area.cancelled = false;
  try {
    dialogue->AttachHelp(&services_.help);
    dialogue->ShowModal();
  } catch (const std::exception& error) {
    ReportUnexpectedError("in " + dialogue->Caption(), ErrorReportOf(error));
    return;
  }
  request.sizes = area.sizes;
  request.missingCodes = area.missingCodes;
  request.cancelled = area.cancelled;
  area.cancelled = false;  // read and cleared by the one who showed it
}

std::string frmMain::PickDayNumber() {
  ui::Form* calendar = dialogues_.Instance("dlg_Calendar");
  if (!calendar) return {};
  try {
    calendar->AttachHelp(&services_.help);
    calendar->ShowModal();
  } catch (const std::exception& error) {
    ReportUnexpectedError("in " + calendar->Caption(), ErrorReportOf(error));
    return {};
  }
  return Program().Exchange().answer;
}

bool frmMain::ShowDialogueFor(std::string_view name, const std::string& input) {
  auto* dialogue = dynamic_cast<dialogues::Dialogue*>(dialogues_.Instance(name));
  if (!dialogue) {
    ShowNotAvailable(name);
    return false;
  }
  try {
    dialogue->SetOpenerInput(input);
    dialogue->AttachHelp(&services_.help);
    dialogue->ShowModal();
  } catch (const std::exception& error) {
    ReportUnexpectedError("in " + dialogue->Caption(), ErrorReportOf(error));
    return false;
  }
  return true;
}

void frmMain::ShowNotAvailable(std::string_view menuPath) {
  services_.prompts.MessageBox(NotAvailableText(menuPath), ui::MessageButtons::Ok, ui::MessageIcon::Information,
                               std::string(link::kProgramTitle));
}

void frmMain::DialogueCompleted(ui::Form& /*dialogue*/) {
  if (!lastDialogueForm_) return;
  lastDialogues_.Add(*lastDialogueForm_, lastDialogueForm_->Caption(), lastDialogueForm_->Tag());
  lastDialogueTag_ = lastDialogueForm_->Tag();
  if (ui::MenuItem* recall = Menus().Find("mnuEditRecall", 1)) recall->SetEnabled(true);
  for (const char* key : {"Last10Dlgs", "EditLastDlg"})
    if (ui::ToolbarButton* button = ToolBar().Button(key)) button->SetEnabled(true);
}

SessionProgram& frmMain::Program() {
  if (!program_) {
    program_ = std::make_unique<SessionProgram>(
        session_, files_,
        MainWindowSettingsCalls{[this] { ShowAppliedSettings(); },
                                [this](worksheet::SizeExchange& request) { ShowSizesDialogue(request); },
                                [this] { return PickDayNumber(); },
                                [this](std::string_view name, const std::string& input) {
                                  return ShowDialogueFor(name, input);
                                }});
    // Copy Special copies the output window's selection and leaves Paste to do, nothing to undo.
    program_->outputSelection = [this] {
      ui::RichTextBox* box = output_ ? output_->OutputBox() : nullptr;
      return box ? box->SelDocument() : ui::richtext::RichDocument{};
    };
    program_->clipboardFilled = [this] {
      if (ui::MenuItem* paste = Menus().Find("mnuEditPaste")) paste->SetEnabled(true);
      if (ui::MenuItem* undo = Menus().Find("mnuEditUndo")) undo->SetEnabled(false);
    };
  }
  return *program_;
}

void frmMain::ShowAppliedSettings() {
  const config::Configuration& config = session_.Config();
  if (firstActivationDone_) {
    ToolBar().SetVisible(config.showToolbar.current);
    Status().SetVisible(config.showStatusbar.current);
  }
  if (ui::MenuItem* climatic = Menus().Find("mnuClimatic")) climatic->SetVisible(config.showClimaticMenu.current);
  if (link::ServerLink* link = Link()) link->SetWarningStatus();
}

dialogues::DialogueServices& frmMain::DialogueServicesFor() {
  if (dialogueServices_) return *dialogueServices_;
  link::ServerLink* link = Link();
  if (!link || !output_ || !worksheet_)
    throw std::logic_error("The dialogues need the server link and the worksheet window, which are not there");
  commandSink_ = std::make_unique<dialogues::LinkCommandSink>(*link);
  dialogueServices_ = std::make_unique<dialogues::DialogueServices>(dialogues::DialogueServices{
      worksheet_->View(), worksheetSlot_, *commandSink_, *output_, services_.prompts, services_.help, *this,
      session_.Folders().helpFolder, Program()});
  dialogueServices_->tableWindows = tableWindows_.get();
  dialogueServices_->graphWindows = graphMaker_.get();
  dialogueServices_->macros = &Macros();
  return *dialogueServices_;
}

void frmMain::ReportUnexpectedError(std::string_view context, const ErrorReport& report) {
  if (AskAboutUnexpectedError(services_.prompts, report, context)) ShutDown();
}

// ---- What the server link tells the main window -----------------------------------------------

void frmMain::OnStatusPanel(link::StatusPanel panel, const std::string& text) {
  SetPanel(link::StatusPanelKey(panel), text);
}

void frmMain::OnServerState(link::ServerState state) {
  if (state != link::ServerState::Ready || !startupOutputPending_) return;
  startupOutputPending_ = false;
  // The link shows the last command's output right after it turns ready: forgotten after it.
  QTimer::singleShot(0, Window(), [this] {
    if (output_) output_->ForgetChanges();
  });
}

void frmMain::OnInterruptMacroEnabled(bool enabled) {
  if (ui::MenuItem* item = Menus().Find("mnuSubmitInterruptMacro")) item->SetEnabled(enabled);
}

void frmMain::OnWorksheetMenusEnabled(bool enabled) {
  if (enabled)
    EnableWorksheetMenus();
  else
    DisableWorksheetMenus();
}

void frmMain::EnableWorksheetMenus() {
  for (const auto& [name, index] : WorksheetMenuItems())
    if (ui::MenuItem* item = Menus().Find(name, index)) item->SetEnabled(true);
}

void frmMain::DisableWorksheetMenus() {
  for (const auto& [name, index] : WorksheetMenuItems())
    if (ui::MenuItem* item = Menus().Find(name, index)) item->SetEnabled(false);
}

void frmMain::OnWorkingFolderChanged(const std::string& folder) { session_.Config().workingFolder.current = folder; }

void frmMain::OnSaveFocus() { savedFocus_ = QApplication::focusWidget(); }

void frmMain::OnRestoreFocus() {
  if (savedFocus_) savedFocus_->setFocus(Qt::OtherFocusReason);
}

void frmMain::OnShutDown() { ShutDown(); }

void frmMain::OnExitRequested() { ShutDown(); }

void frmMain::OnUnexpectedError(const std::string& context, std::int32_t number, const std::string& description) {
  ReportUnexpectedError(context, ErrorReport{number, description});
}

}  // namespace tolvar::shell
