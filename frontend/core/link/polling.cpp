// The polling timer's tick: output blocks and messages collected from the transfer folder in
// counter order, the end of each command, and the check that the server still runs.

#include "frontend/core/link/server_link.h"

#include <utility>

#include "platform/ui/prompts.h"

namespace tolvar::link {
namespace {

using ui::MessageButtons;
using ui::MessageIcon;
using ui::Reply;

// Sets a flag back when the scope ends, however it ends.
class FlagReset {
 public:
  FlagReset(bool& flag, bool value) : flag_(flag), value_(value) {}
  ~FlagReset() { flag_ = value_; }
  FlagReset(const FlagReset&) = delete;
  FlagReset& operator=(const FlagReset&) = delete;

 private:
  bool& flag_;
  bool value_;
};

}  // namespace

void ServerLink::RestartPolling() { services_.pollingTimer.Restart(timing_.busyPoll); }

void ServerLink::PollingTick() {
  // A tick that comes while an earlier one waits in a question does nothing: the earlier one
  // would otherwise find its own message file again.
  if (inTick_) return;
  inTick_ = true;
  const FlagReset release(inTick_, false);
  try {
    for (;;) {
      bool missingReported = false;
      while (!shutDownRequested_ && TransferFileExists(TransferPath('D', counters_.output)))
        CollectOutputBlock(missingReported);
      if (shutDownRequested_) return;
      if (!TransferFileExists(TransferPath('F', counters_.message))) break;
      CollectMessage();
      if (shutDownRequested_) return;
    }
    if (!IsServerRunning()) AskAboutDeadServer();
  } catch (const std::exception& error) {
    services_.events.OnUnexpectedError(std::string(kPollingErrorContext), UnexpectedErrorNumber(error), error.what());
  }
}

void ServerLink::CollectOutputBlock(bool& missingReported) {
  const std::string blockFile = TransferPath('C', counters_.output);
  const std::string markerFile = TransferPath('D', counters_.output);
  std::string bytes;
  try {
    bytes = ReadTransferFile(blockFile);
  } catch (const TransferError& error) {
    RemoveTransferFile(markerFile);
    counters_.output = NextTransferNumber(counters_.output, 'C');
    ReportFileError(error.what());
    if (!missingReported) {
      missingReported = true;
      if (services_.prompts.MessageBox("Some of Tolvar's output is missing. Do you want to continue?",
                                       MessageButtons::YesNo, MessageIcon::Exclamation, "Lost Data") == Reply::No) {
        services_.events.OnExitRequested();
      } else {
        // The lost block may have been the one that ended a command, and no block says which:
        // the commands sent so far count as ended, or the server would show busy for good. A
        // final block that still comes finds none waiting and keeps the server ready.
        pendingCommands_.clear();
        CommandEnded();
      }
    }
    return;
  }
  missingReported = false;
  const bool final = IsFinalBlock(bytes);
  if (final) {
    // The server sends a command's messages before the block that ends it, so the messages
    // waiting now come first: their settings (listing, spooling, echo) apply to the block, and
    // the changes they report are all in when the command ends.
    while (!shutDownRequested_ && TransferFileExists(TransferPath('F', counters_.message))) CollectMessage();
    if (shutDownRequested_) return;
  }
  // Gone before any window sees it, so that a failing window cannot make it be read again.
  RemoveTransferFile(blockFile);
  RemoveTransferFile(markerFile);
  counters_.output = NextTransferNumber(counters_.output, 'C');

  std::string text = coretext::TextFromFileBytes(bytes);
  bool show = !DiscardNextOutput();
  // Recognised on the stored bytes, so that the text's conversion cannot move the TAB.
  if (final) {
    if (!echoCommands_) text = "\r\n" + text;
    text = show ? WithoutFinalMark(std::move(text)) : std::string();
    show = true;
    if (!pendingCommands_.empty()) pendingCommands_.pop_front();
    CommandEnded();
  }
  if (show && !outputListingOff_) ShowOutput(text);
}

void ServerLink::CommandEnded() {
  const bool allDone = pendingCommands_.empty();
  if (allDone) {
    SetState(ServerState::Ready);
    // Every command has ended: a copy the server still has open was not let go of after all.
    copiesToDiscard_.clear();
  }
  try {
    RefreshWorksheetAfterCommand();
  } catch (const std::exception& error) {
    services_.events.OnUnexpectedError(std::string(kPollingErrorContext), UnexpectedErrorNumber(error), error.what());
  }
  if (!allDone) return;
  ShowServerState();
  services_.pollingTimer.Restart(timing_.readyPoll);
  services_.events.OnInterruptMacroEnabled(false);
}

void ServerLink::ShowOutput(const std::string& text) {
  windows_.output.AppendText(text, "", 0, false);
  if (text.empty() || !spoolFile_) return;
  std::string_view spooled = text;
  if (spooled.ends_with("\r\n")) spooled.remove_suffix(2);
  coretext::WriteText(spoolFile_, spooled, FileErrorReporter());
}

void ServerLink::CollectMessage() {
  const std::string messageFile = TransferPath('E', counters_.message);
  const std::string markerFile = TransferPath('F', counters_.message);
  try {
    const std::string bytes = ReadTransferFile(messageFile);
    // The handler runs while E<m> and F<m> still exist: a graph file I<m> goes with this number.
    HandleServerMessage(coretext::TextFromFileBytes(bytes));
    RemoveTransferFile(messageFile);
  } catch (const TransferError& error) {
    ReportFileError(error.what());
    if (services_.prompts.MessageBox("An Tolvar message is missing. Do you want to continue?", MessageButtons::YesNo,
                                     MessageIcon::Exclamation, "Lost Data") == Reply::No)
      services_.events.OnExitRequested();
  }
  RemoveTransferFile(markerFile);
  counters_.message = NextTransferNumber(counters_.message, 'E');
}

void ServerLink::AskAboutDeadServer() {
  SetState(ServerState::NotRunning);
  // A server that has gone has no worksheet open: what the worksheet window has not sent yet
  // stays in it (the restart or the exit writes it into the worksheet's copy) instead of going
  // to nobody as the question takes the activation from the window.
  serverClosedWorksheet_ = true;
  ShowServerState();
  services_.events.OnInterruptMacroEnabled(false);
  std::string question = std::exchange(restartFailure_, {});
  if (!question.empty()) question += "\r\n\r\n";
  question +=
      "The Tolvar Server is not running.\r\n"
      "Click 'Yes' if you wish to try to restart it.\r\n"
      "Click 'No' if you wish to exit from Tolvar.";
  const Reply reply = services_.prompts.MessageBox(question, MessageButtons::YesNo, MessageIcon::Critical);
  if (reply == Reply::Yes)
    RestartServer();
  else
    ShutDown();
}

void ServerLink::RefreshWorksheetAfterCommand() {
  const FlagReset clear(worksheetChangesPending_, false);
  if (currentWorksheetPath_.empty() || !worksheetChangesPending_) return;
  bool updated = false;
  for (int kind = 0; kind < static_cast<int>(worksheetChanges_.size()); ++kind) {
    if (worksheetChanges_[kind].empty()) continue;
    windows_.worksheet.UpdateWorksheet(currentWorksheetPath_, kind, 1, worksheetChanges_[kind]);
    updated = true;
  }
  if (!updated) windows_.worksheet.UpdateWorksheet(currentWorksheetPath_, -1, 1, "");
}

}  // namespace tolvar::link
