#pragma once
// The server link: the one object that talks to the statistics server `tlvstart`.
//
// The server runs as a separate process and shares nothing with the program but the transfer
// folder (transfer_files.h). The link starts and restarts the server, writes command and reply
// files, reads the server's output blocks and internal messages in counter order on each tick
// of the main window's polling timer, keeps the server's state and the settings the messages
// report, and asks the user the server's questions through the prompt service. What it shows
// goes to the window interfaces (link_interfaces.h); it never opens a window itself.
//
// Everything runs on the user-interface thread. A tick never runs inside another one (a tick
// that comes while an earlier one waits in a question returns at once).
//
//   ServerLink link(settings, {prompts, processes, serverPaths, timer, events}, windows);
//   link.PrepareTransferFolder();
//   link.ResetTransferCounters();
//   if (!link.ResetTransferFolder()) return ShutDown();
//   link.StartServer();
//   link.RestartPolling();
//   link.WaitForServerReady();          // the timer's ticks run meanwhile
//   link.SendStartupSettings();
//   link.SendCommand("OPEn @'survey.wor'");

#include <sys/types.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/core/link/link_interfaces.h"
#include "frontend/core/link/server_messages.h"
#include "frontend/core/link/transfer_files.h"
#include "frontend/core/text/text_files.h"
#include "frontend/core/tablemessage/table_message.h"

namespace tolvar::sys {
class Processes;
class ServerPaths;
}  // namespace tolvar::sys
namespace tolvar::ui {
class Prompts;
}

namespace tolvar::link {

// The polling timer's interval while a command runs and while the server is ready.
inline constexpr std::chrono::milliseconds kBusyPollInterval{200};
inline constexpr std::chrono::milliseconds kReadyPollInterval{5000};
// One step of WaitForServerReady.
inline constexpr std::chrono::milliseconds kServerReadyWaitStep{100};
// How long a restart gives the old server to end after "QUIt", and to go after it was killed.
inline constexpr std::chrono::milliseconds kServerQuitWait{3000};
inline constexpr std::chrono::milliseconds kServerKillWait{2000};

inline constexpr std::string_view kServerProgramName = "tlvstart";
// The title of the file-error boxes, and of the server's warning questions (with its blank).
inline constexpr std::string_view kProgramTitle = "Tolvar";
inline constexpr std::string_view kServerQuestionTitle = "Tolvar ";
inline constexpr std::string_view kMessageErrorContext = "when handling internal messages";
inline constexpr std::string_view kPollingErrorContext = "when reading the server's output";

// The filter of the text windows, passed on when the server asks to edit a macro.
inline constexpr std::string_view kTextWindowFilter =
    "Text files (*.txt)|*.txt|Macro files (*.tlv)|*.tlv|Output files (*.out)|*.out|Rich Text Format (*.rtf)|*.rtf|"
    "Data files (*.dat)|*.dat|Tolvar 1.x and 2.x Graphs (*.tgr)|*.tgr|Generated (*.mvc)|*.mvc|"
    "Spool files (*.spo)|*.spo|Log files (*.log)|*.log|Macro help files (*.aid)|*.aid";

struct LinkTiming {
  std::chrono::milliseconds busyPoll = kBusyPollInterval;
  std::chrono::milliseconds readyPoll = kReadyPollInterval;
  std::chrono::milliseconds readyWaitStep = kServerReadyWaitStep;
  std::chrono::milliseconds serverQuitWait = kServerQuitWait;
  std::chrono::milliseconds serverKillWait = kServerKillWait;
};

// The program's folders the link uses; each ends with "/".
struct LinkFolders {
  std::string tempFolder;     // the user's private temporary folder; the transfer folder goes in it
  std::string programFolder;  // holds the server program
  std::string workingFolder;
  // Where the server's EDI and VIE messages look for macros, after the working folder.
  std::string worksheetLibraryFolder;
  std::string localLibraryFolder;
  std::string climaticLibraryFolder;
  std::string macroLibraryFolder;
};

struct LinkSettings {
  LinkFolders folders;
  std::int32_t serverMemory = 0;  // the configuration's Memory setting (start file, line 4)
  std::int64_t windowHandle = 0;  // the main window's id (start file, line 5)
  std::array<std::int32_t, 7> graphTableSettings{};
  LinkTiming timing;
};

// The services the link uses; they outlive it.
struct LinkServices {
  ui::Prompts& prompts;
  sys::Processes& processes;
  sys::ServerPaths& serverPaths;
  PollingTimer& pollingTimer;
  LinkEvents& events;
};

class ServerLink {
 public:
  ServerLink(LinkSettings settings, LinkServices services, LinkWindows windows);
  // Ends a server that still runs (asks it to quit, kills it when it does not).
  ~ServerLink();
  ServerLink(const ServerLink&) = delete;
  ServerLink& operator=(const ServerLink&) = delete;

  // ---- Commands and replies ----------------------------------------------------------------

  // Hands a command text to the server: CR LF is appended when missing, one leading ":" is
  // dropped, and the command file A<n> gets the text and one more CR LF, then its marker B<n>.
  // With `discard` the command's output is dropped. Unless discarded, its last line becomes
  // LastCommandLine. The server is then busy and the timer polls fast.
  // Throws TransferError (nothing written, counter unchanged; TransferCounterError when the
  // command files have run out of numbers) or std::invalid_argument for a character the server
  // cannot read.
  void SubmitCommand(std::string_view text, bool discard);
  void SendCommand(std::string_view text) { SubmitCommand(text, false); }
  // Answers a question of the server: G<r> holds the text and CR LF (nothing for an empty
  // reply), then H<r>. A file error is reported in a box; false then (nothing was sent).
  bool ReplyToServer(std::string_view text);
  // Creates "ESCAPE.TRA": the server interrupts the running macro.
  void InterruptMacro();
  // The stored graph and table settings as one command whose output is dropped.
  void SendStartupSettings();

  // ---- Polling -----------------------------------------------------------------------------

  // The timer polls fast again: its next tick comes one busy interval from now.
  void RestartPolling();
  // One tick of the main window's timer `Polling`: every complete output block in counter
  // order to the output window (and the spool file), then one message to HandleServerMessage,
  // then output again, until nothing is waiting; then the check that the server still runs.
  // A block that ends a command waits for the messages already there (the server sent them
  // before it), so a command's messages have all been handled when it ends.
  void PollingTick();
  // When UPD messages came since the last refresh: the worksheet window re-reads each kind of
  // element that changed (or compares every column when no kind was named).
  void RefreshWorksheetAfterCommand();
  // Dispatches one internal message (the text of an E<m> file) to its handler. Errors of a
  // handler are reported as unexpected errors and go no further.
  void HandleServerMessage(std::string_view messageText);
  // Waits, handling window events (so the timer ticks), until the server is ready. False when
  // the program is shutting down instead.
  bool WaitForServerReady();

  // ---- The server process and the transfer folder -----------------------------------------

  // Creates the transfer folder as a private folder, or checks the one that is there.
  // Throws sys::FolderError with the reason.
  void PrepareTransferFolder();
  // All four counters back to 1 (and no command outstanding).
  void ResetTransferCounters();
  // Clears the transfer folder of transfer files; asks the user when a file cannot be removed.
  // True when the folder is free of them.
  bool ResetTransferFolder();
  // Writes the start file and starts the server (without waiting for it). Problems are asked
  // about: folders too long for the server, or a server that cannot be started.
  void StartServer();
  // Stops the server (it is asked to quit, and ended when it does not go within
  // timing.serverQuitWait), clears the folder, starts a new one counting from 1, has the
  // worksheet's working copy reopened (OnReopenWorksheet) and sends the settings. Until the new
  // server reports the worksheet open, none is current. A new server that cannot be given those
  // commands is ended again; the restart-or-exit question that follows says which file could not
  // be written, and why. A restart that fails (no server runs after it) leaves the worksheet
  // current as it was, for the next restart to reopen and the exit to keep.
  void RestartServer();
  // Asks the main window to unload, which ends the program.
  void ShutDown();
  bool ShutDownRequested() const { return shutDownRequested_; }
  // The main window did not close after all (the user cancelled): the server is read again.
  void CancelShutDown() { shutDownRequested_ = false; }

  // ---- State -------------------------------------------------------------------------------

  ServerState State() const { return state_; }
  const TransferCounters& Counters() const { return counters_; }
  pid_t ServerProcessId() const { return serverProcessId_; }
  bool IsServerRunning();
  const std::string& TransferFolder() const { return transferFolder_; }
  // True while the output now collected belongs to a command submitted with `discard`.
  bool DiscardNextOutput() const { return !pendingCommands_.empty() && pendingCommands_.front(); }
  const std::string& LastCommandLine() const { return lastCommandLine_; }

  const std::string& CurrentWorksheetPath() const { return currentWorksheetPath_; }
  // The worksheet window's closing empties it.
  void SetCurrentWorksheetPath(std::string path) { currentWorksheetPath_ = std::move(path); }
  // The file the user opened; the File menu sets it before it sends the open command.
  const std::string& ActiveWorksheetFile() const { return activeWorksheetFile_; }
  void SetActiveWorksheetFile(std::string path) { activeWorksheetFile_ = std::move(path); }
  // The server's working copy `path` (a file of the transfer folder, in the form the server
  // reported it; anything else is left alone) has had its day. It is deleted once the server
  // has let go of it: at once when the server does not have it open, else when the server
  // reports another worksheet open or created, or this one closed. It stays when the server
  // closes it with KEEP or opens it again, and when every command sent has ended without the
  // server letting go of it (a command that failed).
  void DiscardWorksheetCopy(const std::string& path);
  // The server has gone (it was sent "QUIt"): the copies still waiting are deleted.
  void DeleteWaitingCopies();
  // `path` is a file of the transfer folder itself (not what a symbolic link there points at).
  bool IsWorkingCopy(const std::string& path) const;
  // The user's file the working copy `copy` was made from (RecordCopyOrigin), "" when unknown.
  std::string WorksheetCopyOrigin(const std::string& copy) const;
  bool KeepWorksheetCopy() const { return keepWorksheetCopy_; }
  // The worksheet window clears it once it has closed the worksheet.
  void SetKeepWorksheetCopy(bool keep) { keepWorksheetCopy_ = keep; }
  // Set when the server closed the worksheet; the worksheet window clears it when it reads one.
  bool ServerClosedWorksheet() const { return serverClosedWorksheet_; }
  void SetServerClosedWorksheet(bool closed) { serverClosedWorksheet_ = closed; }

  bool WarningsOn() const { return warningsOn_; }
  void SetWarningsOn(bool on) { warningsOn_ = on; }
  // The "warn" panel: "Warnings On " or "Warnings Off ".
  void SetWarningStatus();
  bool EchoCommands() const { return echoCommands_; }
  void SetEchoCommands(bool on) { echoCommands_ = on; }
  bool OutputListingOff() const { return outputListingOff_; }
  const std::string& SpoolFileName() const { return spoolFileName_; }
  bool Spooling() const { return static_cast<bool>(spoolFile_); }
  const std::string& LogFileName() const { return logFileName_; }

  const std::array<std::string, 5>& WorksheetChanges() const { return worksheetChanges_; }
  bool WorksheetChangesPending() const { return worksheetChangesPending_; }

  const std::string& WorkingFolder() const { return folders_.workingFolder; }
  void SetWorkingFolder(std::string folder);
  const std::array<std::int32_t, 7>& GraphTableSettings() const { return graphTableSettings_; }
  void SetGraphTableSettings(const std::array<std::int32_t, 7>& settings) { graphTableSettings_ = settings; }
  double AnovaErrorMeanSquare() const { return anovaErrorMeanSquare_; }
  std::int32_t AnovaErrorDf() const { return anovaErrorDf_; }
  // The last table the server described; kept for the whole run.
  const tables::TableStructure& TableStructure() const { return tableStructure_; }

  // The first of WorkingFolder, the worksheet, local, climatic and macro library folders that
  // holds `name` & ".tlv"; "" when none does.
  std::string FindFileInFolders(std::string_view name) const;

 private:
  std::string TransferPath(char letter, std::int32_t number) const;
  void ReportFileError(const std::string& message);
  coretext::FileErrorReport FileErrorReporter();
  void SetState(ServerState state);
  // The "server" panel: "Server " and the state ("Server ready", "Server not running").
  void ShowServerState();
  // No server runs (none could be started, or the one started is of no use): "not running".
  void NoServer();
  enum class ServerEnding {
    AskToQuit,  // "QUIt" is sent here
    QuitSent,   // it has had "QUIt" already
    Kill,       // it cannot be given commands
  };
  void TerminateServer(ServerEnding ending);
  // The restart's new server, given the worksheet's copy `worksheetCopy` to open ("" for none)
  // and the settings; false when it cannot be used (none runs then).
  bool StartNewServer(const std::string& worksheetCopy);
  // After a restart that failed, the worksheet whose copy is `worksheetCopy` is current again,
  // with no server: the window shows it, the next restart reopens it, the exit keeps it.
  void KeepWorksheetOfFailedRestart(const std::string& worksheetCopy);
  // No worksheet is current any more (the window and the status bar are told); the path it had.
  std::string ForgetCurrentWorksheet();
  // The "ws" panel names the current worksheet, and the menus that need one are enabled.
  void ShowCurrentWorksheet();
  // The server let go of its worksheet (it has `stillOpen` open now, or none): the copies
  // waiting for that are deleted, unless they are to be kept or are open again.
  void ReleaseCopies(std::string_view stillOpen, bool keep);
  void DeleteWorksheetCopy(const std::string& path);
  bool WaitForProcessEnd(std::chrono::milliseconds limit);

  // Polling
  void CollectOutputBlock(bool& missingReported);
  void CollectMessage();
  void AskAboutDeadServer();
  void CommandEnded();
  void ShowOutput(const std::string& text);

  // Message handlers
  void Dispatch(const ServerMessage& message);
  void OnWorksheetOpened(const WorksheetOpened& message, bool create);
  void OnWorksheetClosed(const WorksheetClosed& message);
  void OnSpool(const SpoolSetting& message);
  void OnLog(const LogSetting& message);
  void OnWorksheetChanged(const WorksheetChanged& message);
  void OnGraphFile();
  void OnFolderChanged(const FolderChanged& message, bool drive);
  void OnWorksheetDisplay(const WorksheetDisplay& message);
  void OnEditMacro(const MacroFile& message);
  void OnViewMacro(const MacroFile& message);
  void OnColumnDisplay(const ColumnDisplay& message);
  void OnServerTabMessage(const std::string& line);
  void OnUnknownMessage(const ServerMessage& message, const UnknownMessage& body);
  void CloseSpoolFile();

  // Questions
  void OnServerErrMessage(const ErrorQuestion& message);
  void OnServerExiMessage(const InputQuestion& message);
  void RefreshBeforeQuestion();
  std::string AskForFile(std::string_view title);

  LinkFolders folders_;
  std::int32_t serverMemory_;
  std::int64_t windowHandle_;
  LinkTiming timing_;
  LinkServices services_;
  LinkWindows windows_;

  std::string transferFolder_;
  TransferCounters counters_;
  pid_t serverProcessId_ = 0;
  ServerState state_ = ServerState::None;
  // One entry per command (and per server start) whose final block has not come yet: whether
  // its output is dropped.
  std::deque<bool> pendingCommands_;
  std::string lastCommandLine_;
  bool inTick_ = false;
  bool shutDownRequested_ = false;
  // Why the last restart failed, for the next restart-or-exit question to say first.
  std::string restartFailure_;

  std::string currentWorksheetPath_;
  // A restart asked for the worksheet's copy to be reopened; its OPE message has not come yet.
  bool reopeningWorksheet_ = false;
  std::string activeWorksheetFile_;
  // The worksheet the server has open by its own messages (OPE, CRE, CLO), and the working
  // copies waiting for it to let go of them.
  std::string serverWorksheetPath_;
  std::vector<std::string> copiesToDiscard_;
  bool keepWorksheetCopy_ = false;
  bool serverClosedWorksheet_ = false;
  bool warningsOn_ = false;
  bool echoCommands_ = false;
  bool outputListingOff_ = false;
  std::string spoolFileName_;
  coretext::OpenFile spoolFile_;
  std::string logFileName_;
  std::array<std::string, 5> worksheetChanges_;
  bool worksheetChangesPending_ = false;
  std::array<std::int32_t, 7> graphTableSettings_{};
  double anovaErrorMeanSquare_ = 0;
  std::int32_t anovaErrorDf_ = 0;
  tables::TableStructure tableStructure_;
};

}  // namespace tolvar::link
