// The server's internal messages: the dispatcher and the handlers of every code but the
// questions (questions.cpp).

#include "frontend/core/link/server_link.h"

#include <cerrno>
#include <utility>

#include "frontend/core/text/text_utils.h"
#include "platform/conventions/file_in_place.h"
#include "platform/system/server_paths.h"
#include "platform/ui/prompts.h"

namespace tolvar::link {
namespace {

using ui::MessageButtons;
using ui::MessageIcon;

// True for the empty string as well as for spaces alone, since find_first_not_of gives npos in
// both cases. A tab counts as content.
bool IsBlankOrEmpty(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// A name without any "." gets the extension.
std::string WithExtension(std::string name, std::string_view extension) {
  if (name.find('.') == std::string::npos) name += extension;
  return name;
}

}  // namespace

// A std::exception from parsing or from a handler is reported here and goes no further, so
// CollectMessage still deletes the message's files and moves on to the next number.
void ServerLink::HandleServerMessage(std::string_view messageText) {
  services_.events.OnSaveFocus();
  // Read before parsing and outside the try block, because the focus decision at the end needs the
  // code even when the parse throws.
  const MessageCode code = MessageCodeOf(FirstLine(messageText));
  try {
    Dispatch(ParseServerMessage(messageText));
  } catch (const std::exception& error) {
    services_.events.OnUnexpectedError(std::string(kMessageErrorContext), UnexpectedErrorNumber(error), error.what());
  }
  // Runs after a reported failure too. For the other codes the focus stays wherever the handler
  // left it.
  if (code == MessageCode::Err || code == MessageCode::Exi || code == MessageCode::Upd)
    services_.events.OnRestoreFocus();
}

// The parser must pair each code with the body type named in its case: std::get throws on any
// other type, and HandleServerMessage reports it.
void ServerLink::Dispatch(const ServerMessage& message) {
  const MessageBody& body = message.body;
  switch (message.code) {
    case MessageCode::Err: return OnServerErrMessage(std::get<ErrorQuestion>(body));
    case MessageCode::Exi: return OnServerExiMessage(std::get<InputQuestion>(body));
    case MessageCode::Cre: return OnWorksheetOpened(std::get<WorksheetOpened>(body), true);
    case MessageCode::Ope: return OnWorksheetOpened(std::get<WorksheetOpened>(body), false);
    case MessageCode::Clo: return OnWorksheetClosed(std::get<WorksheetClosed>(body));
    case MessageCode::War:
      warningsOn_ = std::get<SwitchSetting>(body).on;
      return SetWarningStatus();
    case MessageCode::Com: echoCommands_ = std::get<SwitchSetting>(body).on; return;
    case MessageCode::Spo: return OnSpool(std::get<SpoolSetting>(body));
    case MessageCode::Log: return OnLog(std::get<LogSetting>(body));
    case MessageCode::Upd: return OnWorksheetChanged(std::get<WorksheetChanged>(body));
    // Both codes lead to a graph description file that is found by the message's number, so the
    // body is not read.
    case MessageCode::His:
    case MessageCode::Plo: return OnGraphFile();
    case MessageCode::Box:
    case MessageCode::Fpl:
    case MessageCode::Ros: return windows_.graphs.OpenGraphWindow(std::get<WholeLine>(body).line);
    case MessageCode::Qui: return ShutDown();
    // The flag decides how a folder without a leading "/" is taken: false joins it to the working
    // folder, true leaves it as sent.
    case MessageCode::Cd: return OnFolderChanged(std::get<FolderChanged>(body), false);
    case MessageCode::Dri: return OnFolderChanged(std::get<FolderChanged>(body), true);
    case MessageCode::Ded: return OnWorksheetDisplay(std::get<WorksheetDisplay>(body));
    case MessageCode::Edi: return OnEditMacro(std::get<MacroFile>(body));
    case MessageCode::Vie: return OnViewMacro(std::get<MacroFile>(body));
    case MessageCode::Cha: {
      const ViewOrigin& origin = std::get<ViewOrigin>(body);
      return windows_.worksheet.ResetOrigin(origin.kindIndex, origin.row, origin.number, true);
    }
    case MessageCode::Col: graphTableSettings_ = std::get<GraphTableSettingsMessage>(body).values; return;
    case MessageCode::Ano: {
      const AnovaResult& anova = std::get<AnovaResult>(body);
      anovaErrorMeanSquare_ = anova.errorMeanSquare;
      anovaErrorDf_ = anova.errorDf;
      return;
    }
    // CollectOutputBlock checks this before ShowOutput, which also writes the spool file, so
    // listing off keeps text out of both.
    case MessageCode::Lis: outputListingOff_ = std::get<ListingSetting>(body).off; return;
    case MessageCode::Tab: return OnServerTabMessage(std::get<WholeLine>(body).line);
    case MessageCode::Tid: return OnColumnDisplay(std::get<ColumnDisplay>(body));
    // These codes are known and have no effect here. Listing them keeps them from the message box
    // that unknown codes get.
    case MessageCode::Ech:
    case MessageCode::Spa:
    case MessageCode::Sta:
    case MessageCode::Lin:
    case MessageCode::Sym:
    case MessageCode::Dic: return;
    case MessageCode::Unknown: return OnUnknownMessage(message, std::get<UnknownMessage>(body));
  }
}

void ServerLink::OnWorksheetOpened(const WorksheetOpened& message, bool create) {
  ReleaseCopies(message.path, false);
  serverWorksheetPath_ = message.path;
  currentWorksheetPath_ = message.path;
  // The exchange stands before the && so that a create message uses up the flag too; a later open
  // is then not mistaken for the reopening.
  if (std::exchange(reopeningWorksheet_, false) && !create) {
    // The new server has the worksheet the window shows, from the same copy: the window keeps
    // its file name and its unsaved changes, and reads only what differs from what it shows.
    serverClosedWorksheet_ = false;
    // Kind -1 with no change string is the same call RefreshWorksheetAfterCommand makes when
    // changes are pending but no kind was named.
    windows_.worksheet.UpdateWorksheet(currentWorksheetPath_, -1, 1, "");
  } else {
    // Without a remembered file name the opened path serves as both current and original. The name
    // is cleared below, so it counts for one opening only.
    if (activeWorksheetFile_.empty()) activeWorksheetFile_ = currentWorksheetPath_;
    windows_.worksheet.ReadCurrent(currentWorksheetPath_, activeWorksheetFile_, create);
  }
  ShowCurrentWorksheet();
  activeWorksheetFile_.clear();
  // Changes reported before this opening are dropped. Their strings may stay stored, but with the
  // flag down the next OnWorksheetChanged clears them first.
  worksheetChangesPending_ = false;
}

void ServerLink::OnWorksheetClosed(const WorksheetClosed& message) {
  ReleaseCopies({}, message.keep);
  serverWorksheetPath_.clear();
  reopeningWorksheet_ = false;
  keepWorksheetCopy_ = message.keep;
  worksheetChangesPending_ = false;
  // Set before Unload, so that anything the window does while closing already finds the server's
  // worksheet marked as closed.
  serverClosedWorksheet_ = true;
  if (!currentWorksheetPath_.empty()) {
    windows_.worksheet.Unload();
    // The window's closing empties it too; no worksheet is current either way.
    currentWorksheetPath_.clear();
  }
  services_.events.OnStatusPanel(StatusPanel::Worksheet, "No Current Worksheet ");
  services_.events.OnWorksheetMenusEnabled(false);
}

// The handle and the name go together: a name is kept only while its file is open, and OnViewMacro
// reopens the file by that name.
void ServerLink::CloseSpoolFile() {
  spoolFile_.Close();
  spoolFileName_.clear();
}

void ServerLink::OnSpool(const SpoolSetting& message) {
  // Comes first, so any new spool setting ends the earlier file, and a refusal or failed open
  // further down leaves spooling off.
  CloseSpoolFile();
  if (!message.on) return;
  // The extension is settled before the folder is joined, so a "." in the working folder cannot
  // count as one. With working folder "/w/", "run" becomes "run.spo" and then "/w/run.spo".
  std::string name = WithExtension(message.file, ".spo");
  // The server takes relative names in the working folder; the spool file is the same file. A
  // name this run gave the server as an alias is opened as the real path behind it. The file is
  // written in place: a link is followed into its target, as the writer of files follows it,
  // and that target is opened as itself; a dangling link is refused.
  if (!name.empty() && name.front() != '/') name = folders_.workingFolder + name;
  // An empty result means there is no other path to use, and the name stays as built.
  if (const std::string real = services_.serverPaths.LongPathName(name); !real.empty()) name = real;
  const coretext::FileOpenMode mode = message.append ? coretext::FileOpenMode::Append : coretext::FileOpenMode::Output;
  const conv::FileInPlace spool = conv::FileToWriteInPlace(name);
  // The refusal is worded like a failed open and goes to the same reporter. The earlier spool file
  // is already closed, so nothing is spooled afterwards.
  if (!spool.refusal.empty()) {
    FileErrorReporter()(
        coretext::OpenErrorMessage({coretext::RuntimeFileErrorFrom(ENOENT).number, spool.refusal}, name, mode));
    return;
  }
  spoolFile_ = coretext::OpenFileChecked(spool.path.string(), mode, FileErrorReporter(), false);
  // The path kept is the one really opened, after links are followed, so a later reopening by name
  // reaches the same file.
  if (spoolFile_) spoolFileName_ = spool.path.string();
}

void ServerLink::OnLog(const LogSetting& message) {
  // Only the name is kept and no file is opened here; switching the log off empties the name.
  logFileName_ = message.on ? WithExtension(message.file, ".log") : std::string();
}

void ServerLink::OnWorksheetChanged(const WorksheetChanged& message) {
  // RefreshWorksheetAfterCommand lowers the flag but leaves the strings, so the first change of a
  // new round has to clear them or old marks would be sent again.
  if (!worksheetChangesPending_)
    for (std::string& changes : worksheetChanges_) changes.clear();
  // A message without a kind stores nothing but still raises the flag; if no other kind has marks,
  // the refresh falls back to kind -1.
  if (message.kind) {
    std::string& stored = worksheetChanges_[static_cast<std::size_t>(*message.kind)];
    const std::string& fresh = message.changeString;
    // With no marks stored yet, the fresh string is taken whole, and its length becomes the limit
    // for later merges.
    if (IsBlankOrEmpty(stored)) {
      stored = fresh;
    } else {
      // Marks are added; positions beyond the stored string are not taken.
      for (std::size_t i = 0; i < fresh.size() && i < stored.size(); ++i)
        if (stored[i] == ' ' && fresh[i] != ' ') stored[i] = fresh[i];
    }
  }
  worksheetChangesPending_ = true;
  // While a command runs, the changes wait for its end or for a question. In the Ready state no
  // such moment is due, so they are shown at once.
  if (state_ == ServerState::Ready) RefreshWorksheetAfterCommand();
}

void ServerLink::OnGraphFile() {
  // The graph description has the number of this message's own file.
  const std::string graphFile = TransferPath('I', counters_.message);
  // The destructor deletes the file even when ShowGraphFile throws, so a window must read what it
  // needs during the call. The path is held by reference and must be declared before this object.
  struct RemoveAfterwards {
    const std::string& path;
    ~RemoveAfterwards() { RemoveTransferFile(path); }
  } remove{graphFile};
  windows_.graphs.ShowGraphFile(graphFile);
}

void ServerLink::OnFolderChanged(const FolderChanged& message, bool drive) {
  std::string folder = message.folder;
  // Adding the slash first also makes front() below valid for an empty folder, which becomes "/".
  // With working folder "/w/", "data" becomes "data/" and then "/w/data/".
  if (folder.empty() || folder.back() != '/') folder += '/';
  // Absolute folders replace the working folder; relative ones are joined to it as they stand.
  if (!drive && folder.front() != '/') folder = folders_.workingFolder + folder;
  SetWorkingFolder(folder);
}

void ServerLink::OnWorksheetDisplay(const WorksheetDisplay& message) {
  // Tested before the field, so a bad field goes unreported when no worksheet is current.
  if (currentWorksheetPath_.empty()) return;
  // An empty value means the field could not be read; the throw ends up in HandleServerMessage,
  // which reports it.
  if (!message.on) throw MessageError(message.fieldProblem);
  // The value 1 gives state 0, and every other value gives state 1.
  windows_.worksheet.DisplayWindow(*message.on == 1 ? 0 : 1);
}

void ServerLink::OnEditMacro(const MacroFile& message) {
  const std::string path = FindFileInFolders(message.name);
  if (path.empty()) return;
  DisplayFileRequest request;
  request.fileName = path;
  request.filter = std::string(kTextWindowFilter);
  request.extension = ".tlv";
  request.readOnly = false;
  windows_.text.DisplayFileInCommandWindow(request);
}

// A named file opens read-only in a new window, where OnEditMacro opens it for editing in the
// command window. Without a name, the text spooled so far is shown instead.
void ServerLink::OnViewMacro(const MacroFile& message) {
  if (!message.name.empty()) {
    const std::string path = FindFileInFolders(message.name);
    if (path.empty()) return;
    DisplayFileRequest request;
    request.fileName = path;
    request.readOnly = true;
    windows_.text.DisplayFileInNewWindow(request);
    return;
  }
  if (!spoolFile_) return;
  // The spool file is read through a fresh handle, then kept open for appending again.
  const std::string name = spoolFileName_;
  spoolFile_.Close();
  std::string text;
  if (coretext::OpenFile in = coretext::OpenFileChecked(name, coretext::FileOpenMode::Input, FileErrorReporter()))
    text = coretext::ReadAllText(in, FileErrorReporter());
  // Append is used even if OnSpool opened the file with Output, so the text already spooled stays.
  // If this open fails, spooling ends and the name is cleared with it. The window below opens
  // either way, with empty text if the reading failed.
  spoolFile_ = coretext::OpenFileChecked(name, coretext::FileOpenMode::Append, FileErrorReporter());
  if (!spoolFile_) spoolFileName_.clear();
  windows_.text.DisplayTextInNewWindow(text, "Current Spool File", true);
}

void ServerLink::OnColumnDisplay(const ColumnDisplay& message) {
  // A negative alignment means leave it alone; the format is set in both cases.
  if (message.alignment >= 0) windows_.worksheet.SetColumnAlignment(message.column, message.alignment, 0);
  windows_.worksheet.SetColumnFormat(message.column, message.format);
}

void ServerLink::OnServerTabMessage(const std::string& line) {
  // The structure is a member and outlives the message. Nothing is shown unless the reader returns
  // true.
  if (!tables::ReadTableDescription(line, tableStructure_)) return;
  std::string refusal;
  // The window's own reason is preferred; the general sentence stands in when it gives none.
  if (!windows_.tables.ShowTable(tableStructure_, refusal))
    services_.prompts.MessageBox(refusal.empty() ? "Sorry the table cannot be built. Please check the command" : refusal,
                                 MessageButtons::Ok);
}

void ServerLink::OnUnknownMessage(const ServerMessage& message, const UnknownMessage& body) {
  services_.prompts.MessageBox(message.line, MessageButtons::Ok);
  // An odd number marks a message the server waits on, as with the levels in OnServerErrMessage: 7
  // gets an empty reply, 8 gets none. The reply goes out after the message box returns.
  if ((body.number & 1) != 0) ReplyToServer("");
}

}  // namespace tolvar::link
