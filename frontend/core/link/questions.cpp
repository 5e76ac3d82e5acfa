// The server's questions (ERR and EXI): what is shown and what is replied.

#include "frontend/core/link/server_link.h"
#include "platform/system/server_paths.h"
#include "platform/ui/prompts.h"

namespace tolvar::link {
namespace {

using ui::MessageButtons;
using ui::MessageIcon;
using ui::Reply;

// The file types of the server's file question, and the two entries every input file box adds.
constexpr std::string_view kServerFileFilter =
    "Worksheets (*.wor)|*.wor|Text files (*.txt)|*.txt|Data files (*.dat)|*.dat|"
    "Output files (*.out)|*.out|Rich Text Format (*.rtf)|*.rtf";
constexpr std::string_view kOldGraphsFilter = "Tolvar 1.x and 2.x Graphs (*.tgr)|*.tgr";
constexpr std::string_view kAllFilesFilter = "All Files (*.*)|*.*|";

}  // namespace

// Pending worksheet changes are shown before the user is asked. A window that fails here must
// not keep the server waiting for its answer, so the question is asked all the same.
void ServerLink::RefreshBeforeQuestion() {
  try {
    RefreshWorksheetAfterCommand();
  } catch (const std::exception& error) {
    services_.events.OnUnexpectedError(std::string(kMessageErrorContext), UnexpectedErrorNumber(error), error.what());
  }
}

void ServerLink::OnServerErrMessage(const ErrorQuestion& message) {
  if (message.level == 0) {
    services_.events.OnStatusPanel(StatusPanel::Server, "Error: " + message.text);
    return;
  }
  if (message.level == 1) {
    RefreshBeforeQuestion();
    const Reply reply = services_.prompts.MessageBox("Warning: " + message.text, MessageButtons::YesNo,
                                                     MessageIcon::Question, std::string(kServerQuestionTitle));
    ReplyToServer(reply == Reply::Yes ? "Y" : "N");
    return;
  }
  // Other levels show nothing; an odd one still waits for an answer.
  if ((message.level & 1) != 0) ReplyToServer("N");
}

void ServerLink::OnServerExiMessage(const InputQuestion& message) {
  if (message.prompt.empty()) return;
  if (message.level == 0) {
    services_.events.OnStatusPanel(StatusPanel::Server, message.prompt);
    return;
  }
  RefreshBeforeQuestion();
  if (message.prompt.front() == '@') {
    const std::string path = AskForFile(std::string_view(message.prompt).substr(1));
    // A cancelled box is answered with an empty reply, as a cancelled input box is, never with
    // "@" and no file.
    ReplyToServer(path.empty() ? std::string() : "@" + path);
    return;
  }
  ui::InputRequest request;
  request.prompt = message.prompt;
  ReplyToServer(services_.prompts.InputBox(request));
}

// The chosen file in the form the server reads (ShortPathName); "" when the user cancelled.
std::string ServerLink::AskForFile(std::string_view title) {
  ui::FileRequest request;
  request.mode = ui::FileMode::Open;
  request.title = std::string(title);
  request.filter = std::string(kServerFileFilter) + "|" + std::string(kOldGraphsFilter) + "|" +
                   std::string(kAllFilesFilter);
  request.filterIndex = 1;
  request.initialFolder = folders_.workingFolder;
  request.flags = ui::kFilePathMustExist | ui::kFileHideReadOnly;
  const ui::FileChoice choice = services_.prompts.ChooseFile(request);
  if (choice.cancelled || choice.path.empty()) return {};
  try {
    return services_.serverPaths.ShortPathName(choice.path, "", false);
  } catch (const sys::UnsafePathError& error) {
    services_.prompts.MessageBox(error.what(), MessageButtons::Ok, MessageIcon::Exclamation);
    return {};
  }
}

}  // namespace tolvar::link
