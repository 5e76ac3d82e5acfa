/*
 * Answers the dialogues' requests by passing them to the program session, to the server link when
 * there is one, or to functions the main window supplies. Where the link holds the live state of
 * an option, that state wins over the configuration. A missing link or function gives a fallback:
 * the stored option, an empty value or a cancelled request. Changing options goes in order:
 * Settings, edits to the configuration it returns, then SettingsApplied.
 */
#include "frontend/shell/session_program.h"

#include <stdexcept>

#include "frontend/core/link/server_link.h"
#include "frontend/core/settingsfile/settings_file.h"
#include "frontend/core/startup/program_session.h"
#include "platform/system/folders.h"
#include "platform/system/server_paths.h"

namespace tolvar::shell {

std::string SessionProgram::ProgramFolder() const { return session_.Folders().programFolder; }
std::string SessionProgram::UtilityFolder() const { return session_.Folders().utilityFolder; }
std::string SessionProgram::WorkingFolder() const { return session_.Config().workingFolder.saved; }
std::string SessionProgram::SettingsFolder() const { return session_.SettingsFolder(); }
bool SessionProgram::WarningsOn() const { return session_.Config().warningsOn.current; }

// The codes are cast to float: -9999 stays exact, but a code such as -9999.1 becomes the nearest
// float, so compare it with float data.
std::array<float, 3> SessionProgram::StandardMissingValues() const {
  const config::MissingCodes& codes = session_.Config().missingCodes.current;
  return {static_cast<float>(codes[0]), static_cast<float>(codes[1]), static_cast<float>(codes[2])};
}

std::string SessionProgram::ServerPathName(const std::string& path) const {
  return session_.Paths().ShortPathName(path);
}

// An empty answer from the path lookup falls back to the path as given, so a caller with a path
// gets one back.
std::string SessionProgram::LongPathName(const std::string& path) const {
  const std::string real = session_.Paths().LongPathName(path);
  return real.empty() ? path : real;
}

std::string SessionProgram::NewPrivateFolder() const {
  const startup::SessionEnvironment& environment = session_.Environment();
  if (environment.tempFolder.empty())
    throw std::runtime_error("There is no private temporary folder: " + environment.tempFolderProblem);
  return sys::NewPrivateWorkFolder(environment.tempFolder);
}

// Each call copies the link's states over the configuration. Calling it again between an edit and
// SettingsApplied would therefore undo an edit to warnings or echoing while a link exists.
config::Configuration& SessionProgram::Settings() {
  // The server's WAR, COM and COL messages change the link's states: the settings show them.
  config::Configuration& config = session_.Config();
  if (const link::ServerLink* link = session_.Link()) {
    config.warningsOn.current = link->WarningsOn();
    config.echoCommands = link->EchoCommands();
    config.graphTableSettings.current = link->GraphTableSettings();
  }
  return config;
}

// The link is updated before the main window's function runs, so anything that function reads from
// the link is already the new state.
void SessionProgram::SettingsApplied() {
  const config::Configuration& config = session_.Config();
  if (link::ServerLink* link = session_.Link()) {
    link->SetWarningsOn(config.warningsOn.current);
    link->SetEchoCommands(config.echoCommands);
  }
  if (calls_.settingsApplied) calls_.settingsApplied();
}

std::string SessionProgram::SaveSettings() { return session_.SaveConfigurationNow(); }

std::string SessionProgram::ServerFolderName(const std::string& folder) const {
  return session_.Paths().ShortPathName(folder, "", true);
}

// The name is joined on without a separator, so the folder must end with one; an empty folder
// gives an empty name, not a bare file name.
std::string SessionProgram::ServerSettingsFile() const {
  const std::string& folder = session_.ServerSettingsFolder();
  return folder.empty() ? std::string() : folder + settings::kSettingsFileName;
}

// Without a sizes dialogue the request is marked as cancelled, so that the caller does not take
// its unchanged sizes for an answer.
void SessionProgram::EditSizes(worksheet::SizeExchange& request) {
  if (calls_.editSizes)
    calls_.editSizes(request);
  else
    request.cancelled = true;
}

std::string SessionProgram::PickDayNumber() { return calls_.pickDayNumber ? calls_.pickDayNumber() : std::string(); }

int SessionProgram::StartMonth() const { return session_.Config().startMonth.current; }

config::GraphTableSettings SessionProgram::GraphTableSettings() const {
  const link::ServerLink* link = session_.Link();
  return link ? link->GraphTableSettings() : session_.Config().graphTableSettings.current;
}

dialogues::GraphDefaults SessionProgram::CurrentGraphDefaults() const {
  return dialogues::GraphDefaultsOf(session_.Config());
}

// False covers both cases: no function was supplied, or the function itself returned false.
bool SessionProgram::ShowDialogueFor(std::string_view dialogue, const std::string& input) {
  return calls_.showDialogueFor && calls_.showDialogueFor(dialogue, input);
}

dialogues::AnovaError SessionProgram::LastAnovaError() const {
  const link::ServerLink* link = session_.Link();
  return link ? dialogues::AnovaError{link->AnovaErrorMeanSquare(), link->AnovaErrorDf()} : dialogues::AnovaError{};
}

// The function is set after construction and may be empty; calling an empty std::function would
// throw, hence the test here and in ClipboardFilled.
ui::richtext::RichDocument SessionProgram::OutputSelection() const {
  return outputSelection ? outputSelection() : ui::richtext::RichDocument{};
}

ui::Clipboard& SessionProgram::Clipboard() { return ui::SystemClipboard(); }

void SessionProgram::ClipboardFilled() {
  if (clipboardFilled) clipboardFilled();
}

}  // namespace tolvar::shell
