#include "frontend/core/link/server_link.h"

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <utility>

#include "frontend/core/text/text_utils.h"
#include "platform/conventions/ascii_case.h"
#include "platform/conventions/atomic_file.h"
#include "platform/conventions/codepage.h"
#include "platform/system/folders.h"
#include "platform/system/processes.h"
#include "platform/system/server_paths.h"
#include "platform/ui/prompts.h"
#include "platform/ui/waiting.h"

namespace tolvar::link {
namespace {

namespace fs = std::filesystem;

using ui::MessageButtons;
using ui::MessageIcon;
using ui::Reply;

constexpr std::chrono::milliseconds kProcessCheckStep{10};

std::string WithoutTrailingSlash(std::string folder) {
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

// "Cannot write <file>: <reason>." for a transfer file that could not be made.
std::string WriteFailureSentence(const TransferError& error) {
  if (error.Path().empty()) return error.what();
  return "Cannot write " + error.Path() + ": " + error.FileError().description + ".";
}

bool IsFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

ServerLink::ServerLink(LinkSettings settings, LinkServices services, LinkWindows windows)
    : folders_(std::move(settings.folders)),
      serverMemory_(settings.serverMemory),
      windowHandle_(settings.windowHandle),
      timing_(settings.timing),
      services_(services),
      windows_(windows),
      graphTableSettings_(settings.graphTableSettings) {
  for (std::string* folder : {&folders_.tempFolder, &folders_.programFolder, &folders_.workingFolder,
                              &folders_.worksheetLibraryFolder, &folders_.localLibraryFolder,
                              &folders_.climaticLibraryFolder, &folders_.macroLibraryFolder})
    *folder = sys::WithTrailingSlash(std::move(*folder));
  transferFolder_ = folders_.tempFolder + std::string(kTransferFolderName) + "/";
  if (!folders_.workingFolder.empty()) services_.serverPaths.SetWorkingFolder(folders_.workingFolder);
}

ServerLink::~ServerLink() { TerminateServer(ServerEnding::AskToQuit); }

std::string ServerLink::TransferPath(char letter, std::int32_t number) const {
  return transferFolder_ + TransferFileName(letter, number);
}

void ServerLink::ReportFileError(const std::string& message) {
  services_.prompts.MessageBox(message, MessageButtons::Ok, MessageIcon::Exclamation, std::string(kProgramTitle));
}

coretext::FileErrorReport ServerLink::FileErrorReporter() {
  return [this](const std::string& message) { ReportFileError(message); };
}

void ServerLink::SetState(ServerState state) {
  state_ = state;
  services_.events.OnServerState(state);
}

void ServerLink::ShowServerState() {
  services_.events.OnStatusPanel(StatusPanel::Server, "Server " + std::string(ServerStateText(state_)));
}

void ServerLink::NoServer() {
  serverProcessId_ = 0;
  SetState(ServerState::NotRunning);
  ShowServerState();
}

// ---- Commands and replies ---------------------------------------------------------------------

void ServerLink::SubmitCommand(std::string_view text, bool discard) {
  const std::int32_t next = NextTransferNumber(counters_.command, 'A');
  const PreparedCommand command = PrepareCommand(text);
  const std::string commandFile = TransferPath('A', counters_.command);
  CreateTransferFile(commandFile, command.fileBytes);
  try {
    CreateTransferFile(TransferPath('B', counters_.command), "");
  } catch (...) {
    // Without its marker the command file would block its number for good.
    RemoveTransferFile(commandFile);
    throw;
  }
  pendingCommands_.push_back(discard);
  if (!discard) lastCommandLine_ = command.lastLine;
  counters_.command = next;
  services_.events.OnInterruptMacroEnabled(true);
  RestartPolling();
  SetState(ServerState::Busy);
  services_.events.OnStatusPanel(StatusPanel::Server, conv::AsciiUpper("Server " + std::string(ServerStateText(state_))));
}

bool ServerLink::ReplyToServer(std::string_view text) {
  const std::string bytes = text.empty() ? std::string() : coretext::EncodeForTextFile(text) + "\r\n";
  const std::string replyFile = TransferPath('G', counters_.reply);
  std::int32_t next = 0;
  try {
    next = NextTransferNumber(counters_.reply, 'G');
    CreateTransferFile(replyFile, bytes);
    try {
      CreateTransferFile(TransferPath('H', counters_.reply), "");
    } catch (...) {
      RemoveTransferFile(replyFile);
      throw;
    }
  } catch (const TransferError& error) {
    ReportFileError(error.what());
    return false;
  }
  counters_.reply = next;
  RestartPolling();
  return true;
}

void ServerLink::InterruptMacro() {
  const std::string path = transferFolder_ + std::string(kInterruptFileName);
  try {
    CreateTransferFile(path, "");
  } catch (const TransferError& error) {
    // One that is still waiting for the server does the same job.
    if (!TransferFileExists(path)) ReportFileError(error.what());
  }
}

void ServerLink::SendStartupSettings() {
  const auto& p = graphTableSettings_;
  const auto n = [](std::int32_t value) { return std::to_string(value); };
  SubmitCommand("COL " + n(p[6]) + " " + n(p[5]) + ";GRA " + n(p[3]) + " " + n(p[2]) + ";HIS " + n(p[0]) +
                    ";PAL " + n(p[1]) + ";ZER " + n(p[4]),
                true);
}

// ---- The server process and the transfer folder ------------------------------------------------

// The folder is checked by its name without the trailing "/": with it, a symbolic link in its
// place would be followed.
void ServerLink::PrepareTransferFolder() { sys::EnsurePrivateFolder(WithoutTrailingSlash(transferFolder_)); }

void ServerLink::ResetTransferCounters() {
  counters_ = TransferCounters{};
  pendingCommands_.clear();
}

bool ServerLink::ResetTransferFolder() {
  ClearFolderHooks hooks;
  hooks.askContinue = [this] {
    return services_.prompts.MessageBox("Failed to delete the old Transfer file contents.\r\nDo you want to continue?",
                                        MessageButtons::YesNo, MessageIcon::None) == Reply::Yes;
  };
  hooks.createPrivateFolder = [](const std::string& folder) { sys::EnsurePrivateFolder(WithoutTrailingSlash(folder)); };
  std::string failure;
  const bool clean = ClearTransferFolder(transferFolder_, hooks, failure);
  if (!failure.empty()) services_.prompts.MessageBox(failure, MessageButtons::Ok, MessageIcon::Exclamation);
  return clean;
}

void ServerLink::StartServer() {
  if (folders_.programFolder.size() > kMaxProgramFolderLength ||
      folders_.workingFolder.size() > kMaxWorkingFolderLength || folders_.tempFolder.size() > kMaxTempFolderLength) {
    const Reply reply = services_.prompts.MessageBox(
        "The path names for the working, program and temporary folders\r\n"
        "are too long for the Tolvar Server to handle (>80 characters).\r\n"
        "Try using shortcuts to reduce the length of these path names.\r\n\r\n"
        "Do you want to continue running Tolvar+?",
        MessageButtons::YesNo, MessageIcon::Critical);
    if (reply == Reply::No) ShutDown();
    return;
  }
  try {
    StartFileFields fields;
    fields.workingFolder = folders_.workingFolder;
    fields.programFolder = folders_.programFolder;
    fields.tempFolder = folders_.tempFolder;
    fields.serverMemory = serverMemory_;
    fields.windowHandle = windowHandle_;
    if (fields.workingFolder.empty() || fields.programFolder.empty() || fields.tempFolder.empty())
      throw std::runtime_error("a folder of the start file is empty");
    const auto bytes = conv::Utf8ToCp1252(StartFileText(fields));
    if (!bytes) throw std::runtime_error("a folder name holds a character the server cannot read");
    conv::WriteFileAtomically(transferFolder_ + std::string(kStartFileName), *bytes);
    serverProcessId_ = services_.processes.StartProgram(
        folders_.programFolder + std::string(kServerProgramName), {transferFolder_ + std::string(kStartFileName)},
        sys::WindowStyle::MinimizedNoFocus);
    // The server announces itself with a block that ends like a command.
    pendingCommands_.push_back(false);
  } catch (const std::exception&) {
    NoServer();
    const Reply reply =
        services_.prompts.MessageBox("The Tolvar server could not be started. Do you want to continue?",
                                     MessageButtons::YesNo, MessageIcon::Critical);
    if (reply == Reply::No) ShutDown();
  }
}

bool ServerLink::IsServerRunning() { return services_.processes.IsProcessRunning(serverProcessId_); }

bool ServerLink::WaitForProcessEnd(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (IsServerRunning()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kProcessCheckStep);
  }
  return true;
}

// Ends the server process: it has had "QUIt" (or is sent it here, without any event), then gets
// timing.serverQuitWait, then is killed; one that cannot be given commands is killed at once. A
// process that IsProcessRunning still sees has not been collected, so its id cannot belong to
// anybody else yet.
void ServerLink::TerminateServer(ServerEnding ending) {
  if (serverProcessId_ <= 0 || !IsServerRunning()) return;
  if (ending == ServerEnding::AskToQuit) {
    try {
      const std::int32_t next = NextTransferNumber(counters_.command, 'A');
      const PreparedCommand quit = PrepareCommand("QUIt");
      CreateTransferFile(TransferPath('A', counters_.command), quit.fileBytes);
      CreateTransferFile(TransferPath('B', counters_.command), "");
      counters_.command = next;
    } catch (const std::exception&) {
      // It is killed below.
    }
  }
  if (ending != ServerEnding::Kill && WaitForProcessEnd(timing_.serverQuitWait)) return;
  ::kill(serverProcessId_, SIGKILL);
  WaitForProcessEnd(timing_.serverKillWait);
}

void ServerLink::RestartServer() {
  try {
    SubmitCommand("QUIt", false);
  } catch (const std::exception&) {
    // A folder that takes no command file: the old server is ended below all the same.
  }
  // No file of the old server may arrive once the folder has been cleared for the new one.
  TerminateServer(ServerEnding::QuitSent);
  // The new server starts without a worksheet: nothing may claim one until it has opened it.
  const std::string worksheetCopy = ForgetCurrentWorksheet();
  // The old server has let go of every copy; the one reopened stays.
  serverWorksheetPath_.clear();
  ReleaseCopies(worksheetCopy, false);
  ResetTransferCounters();
  // A restart that fails leaves the worksheet current, as it was before: the next restart
  // reopens it, and the exit keeps it for the next start (or deletes it once saved).
  if (!StartNewServer(worksheetCopy)) KeepWorksheetOfFailedRestart(worksheetCopy);
}

bool ServerLink::StartNewServer(const std::string& worksheetCopy) {
  if (!ResetTransferFolder()) {
    // Left-over files would be read as the new server's; the polling offers the restart again.
    NoServer();
    return false;
  }
  StartServer();
  if (serverProcessId_ <= 0 || shutDownRequested_) return false;
  try {
    if (!worksheetCopy.empty()) {
      reopeningWorksheet_ = true;
      services_.events.OnReopenWorksheet(worksheetCopy);
    }
    SendStartupSettings();
  } catch (const TransferError& error) {
    // A server that cannot be given commands (the transfer folder is full, say) is of no use:
    // it is ended, and the restart-or-exit question that comes next says why.
    reopeningWorksheet_ = false;
    TerminateServer(ServerEnding::Kill);
    NoServer();
    restartFailure_ = "The Tolvar Server could not be restarted. " + WriteFailureSentence(error);
    return false;
  }
  return true;
}

void ServerLink::KeepWorksheetOfFailedRestart(const std::string& worksheetCopy) {
  // A copy that has gone took the worksheet with it (the window let it go): none is current.
  if (worksheetCopy.empty() || !IsWorkingCopy(worksheetCopy)) return;
  currentWorksheetPath_ = worksheetCopy;
  ShowCurrentWorksheet();
}

// ---- Working copies of worksheets ---------------------------------------------------------------

void ServerLink::DiscardWorksheetCopy(const std::string& path) {
  if (path.empty()) return;
  if (path != serverWorksheetPath_) {
    DeleteWorksheetCopy(path);
    return;
  }
  if (std::find(copiesToDiscard_.begin(), copiesToDiscard_.end(), path) == copiesToDiscard_.end())
    copiesToDiscard_.push_back(path);
}

void ServerLink::DeleteWaitingCopies() { ReleaseCopies({}, false); }

void ServerLink::ReleaseCopies(std::string_view stillOpen, bool keep) {
  const std::vector<std::string> waiting = std::exchange(copiesToDiscard_, {});
  if (keep) return;
  for (const std::string& path : waiting)
    if (path != stillOpen) DeleteWorksheetCopy(path);
}

// Only a file of the transfer folder itself is deleted, never one of the user's files, nor what
// a symbolic link there points at.
void ServerLink::DeleteWorksheetCopy(const std::string& path) {
  if (!IsWorkingCopy(path)) return;
  const fs::path file(services_.serverPaths.LongPathName(path));
  std::error_code error;
  // A copy that cannot go is left, with its record: it is offered at the next start.
  if (fs::remove(file, error)) ForgetCopyOrigin(file.string());
}

bool ServerLink::IsWorkingCopy(const std::string& path) const {
  const std::string real = services_.serverPaths.LongPathName(path);
  if (real.empty()) return false;
  const fs::path file(real);
  std::error_code error;
  if (!fs::equivalent(file.parent_path(), WithoutTrailingSlash(transferFolder_), error) || error) return false;
  return fs::is_regular_file(fs::symlink_status(file, error));
}

std::string ServerLink::WorksheetCopyOrigin(const std::string& copy) const {
  const std::string real = services_.serverPaths.LongPathName(copy);
  return CopyOrigin(real.empty() ? copy : real);
}

std::string ServerLink::ForgetCurrentWorksheet() {
  std::string path = std::move(currentWorksheetPath_);
  currentWorksheetPath_.clear();
  reopeningWorksheet_ = false;
  worksheetChangesPending_ = false;
  // The window keeps what it shows, but reads nothing more until the worksheet is open again.
  serverClosedWorksheet_ = true;
  services_.events.OnStatusPanel(StatusPanel::Worksheet, "No Current Worksheet ");
  services_.events.OnWorksheetMenusEnabled(false);
  return path;
}

void ServerLink::ShowCurrentWorksheet() {
  services_.events.OnStatusPanel(StatusPanel::Worksheet,
                                 "Current Worksheet: " + coretext::FileNameFromPath(currentWorksheetPath_) + " ");
  services_.events.OnWorksheetMenusEnabled(true);
}

void ServerLink::ShutDown() {
  shutDownRequested_ = true;
  services_.events.OnShutDown();
}

bool ServerLink::WaitForServerReady() {
  for (;;) {
    if (shutDownRequested_) return false;
    if (state_ == ServerState::Ready) return true;
    ui::Pause(timing_.readyWaitStep);
  }
}

// ---- State --------------------------------------------------------------------------------------

void ServerLink::SetWarningStatus() {
  services_.events.OnStatusPanel(StatusPanel::Warnings, warningsOn_ ? "Warnings On " : "Warnings Off ");
}

void ServerLink::SetWorkingFolder(std::string folder) {
  folders_.workingFolder = sys::WithTrailingSlash(std::move(folder));
  services_.serverPaths.SetWorkingFolder(folders_.workingFolder);
  services_.events.OnWorkingFolderChanged(folders_.workingFolder);
}

std::string ServerLink::FindFileInFolders(std::string_view name) const {
  for (const std::string* folder : {&folders_.workingFolder, &folders_.worksheetLibraryFolder,
                                    &folders_.localLibraryFolder, &folders_.climaticLibraryFolder,
                                    &folders_.macroLibraryFolder}) {
    if (folder->empty()) continue;
    const std::string path = *folder + std::string(name) + ".tlv";
    if (IsFile(path)) return path;
  }
  return {};
}

}  // namespace tolvar::link
