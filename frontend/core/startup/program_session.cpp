/*
 * Carries one run of the program from the single-instance check through configuration and server
 * start to shutdown. LoadConfiguration fills the folders, paths and configuration that CreateLink
 * hands to the server link, and StartServer needs that link. A non-empty settingsFolder_ marks a
 * loaded configuration; saving and shutting down depend on it. The server gets a copy of the
 * settings file in the working folder, which ShutDown takes away again. Folder strings are joined
 * directly to file names, so they must end in a separator.
 */
#include "frontend/core/startup/program_session.h"

#include <sys/stat.h>

#include <filesystem>

#include "frontend/core/link/server_link.h"
#include "frontend/core/settingsfile/settings_file.h"
#include "platform/conventions/atomic_file.h"
#include "platform/system/folders.h"
#include "platform/system/processes.h"
#include "platform/system/server_paths.h"
#include "platform/ui/prompts.h"

namespace tolvar::startup {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kInstanceLockName = "tolvar";

// Compares the text first and asks the file system only if it differs, which catches two spellings
// of one folder. A folder that cannot be examined gives false, not an exception.
bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code error;
  return a == b || fs::equivalent(a, b, error);
}

}  // namespace

SessionEnvironment SessionEnvironment::FromSystem() {
  SessionEnvironment environment;
  environment.programFolder = sys::ProgramFolder();
  environment.appDataFolder = sys::AppDataFolder();
  environment.commonAppDataFolder = sys::CommonAppDataFolder();
  environment.documentsFolder = sys::MyDocumentsFolder();
  environment.oldContentsFolder = conv::OldContentsFolder().string();
  try {
    environment.tempFolder = sys::TempFolder();
  } catch (const std::exception& error) {
    // A missing temporary folder is noted here instead of thrown, so the caller still gets the
    // other folders and can report the problem. Exceptions from the calls above the try block do
    // leave the function.
    environment.tempFolderProblem = error.what();
  }
  return environment;
}

ProgramSession::ProgramSession(SessionServices services, SessionEnvironment environment)
    : services_(services), environment_(std::move(environment)) {}

// Defined here, where the headers of the link and the server paths are included, because an owning
// pointer needs the complete type to destroy its object.
ProgramSession::~ProgramSession() = default;

void ProgramSession::Tell(const std::string& text, bool critical) {
  services_.prompts.MessageBox(text, ui::MessageButtons::Ok,
                               critical ? ui::MessageIcon::Critical : ui::MessageIcon::Exclamation);
}

bool ProgramSession::ClaimSingleInstance() {
  try {
    // The lock is kept in a member so that it lasts beyond this call. An empty result means that
    // it could not be had, and the claim fails.
    instanceLock_ = sys::SingleInstanceLock::TryAcquire(environment_.tempFolder, kInstanceLockName);
    return instanceLock_.has_value();
  } catch (const std::exception&) {
    return true;  // no lock file can be made: nothing tells of another instance
  }
}

bool ProgramSession::LoadConfiguration() {
  folders_ = config::SetProgramFolders(environment_.programFolder, environment_.tempFolder);
  // Must exist before the configuration is loaded, because the commandFormOfFolder hook below
  // calls it.
  paths_ = std::make_unique<sys::ServerPaths>(environment_.tempFolder);

  config::StoreFolders store;
  store.programFolder = folders_.programFolder;
  store.appDataFolder = environment_.appDataFolder;
  store.commonAppDataFolder = environment_.commonAppDataFolder;
  store.documentsFolder = environment_.documentsFolder;
  store.tempFolder = environment_.tempFolder;
  store.worksheetLibraryFolder = folders_.worksheetLibraryFolder;
  config::StoreHooks hooks;
  hooks.tell = [this](const std::string& text, bool critical) { Tell(text, critical); };
  hooks.chooseFolder = [this](const std::string& start) {
    return services_.prompts.ChooseFolder({"Browse for Folder", start});
  };
  hooks.commandFormOfFolder = [this](const std::string& folder) {
    // The short form is optional: if it is empty or cannot be made, the folder is used as given.
    try {
      const std::string shortForm = paths_->ShortPathName(folder, "", true);
      return shortForm.empty() ? folder : shortForm;
    } catch (const std::exception&) {
      return folder;
    }
  };
  config::LoadedConfiguration loaded = config::LoadConfiguration(store, hooks);
  // Leaves before settingsFolder_ is set, so after a failed load ShutDown does nothing and
  // SaveConfigurationNow refuses to write.
  if (!loaded.workingFolderFound) return false;
  config_ = std::move(loaded.config);
  config_.versionText = environment_.versionText;
  settingsFolder_ = loaded.settingsFolder;
  folders_.settingsFolder = settingsFolder_;
  // The configured library folder replaces the one that SetProgramFolders supplied.
  folders_.worksheetLibraryFolder = config_.libraryFolder.current;
  paths_->SetWorkingFolder(config_.workingFolder.current);

  // The server reads its settings from the working folder. A copy that fails is not fatal: the
  // server then uses its own defaults.
  const std::string working = config_.workingFolder.saved;
  try {
    conv::CopyFileAtomically(settingsFolder_ + settings::kSettingsFileName, working + settings::kSettingsFileName);
  } catch (const conv::FileWriteError&) {
    // The server goes on with its own defaults.
  }
  // Noted even if the copy failed. ShutDown cleans up in this folder, whatever
  // config_.workingFolder holds by then.
  serverSettingsFolder_ = working;
  return true;
}

// Empty until CreateLink has run, because the transfer folder belongs to the link.
std::string ProgramSession::UntitledWorksheetPath() const {
  return link_ ? link_->TransferFolder() + std::string(kUntitledWorksheetName) : std::string();
}

// Tells that a server process was started, not that it still runs; ShutDown asks IsServerRunning
// as well.
bool ProgramSession::ServerStarted() const { return link_ && link_->ServerProcessId() > 0; }

// Needs a successful LoadConfiguration first, because paths_ is dereferenced here. A second call
// replaces the link, and a reference returned earlier is then dangling.
link::ServerLink& ProgramSession::CreateLink(link::LinkWindows windows, link::LinkEvents& events,
                                            link::PollingTimer& timer, std::int64_t windowHandle,
                                            const link::LinkTiming* timing) {
  link::LinkSettings settings;
  settings.folders.tempFolder = folders_.tempFolderPath;
  settings.folders.programFolder = folders_.programFolder;
  settings.folders.workingFolder = config_.workingFolder.current;
  settings.folders.worksheetLibraryFolder = config_.libraryFolder.current;
  settings.folders.localLibraryFolder = folders_.localLibraryFolder;
  settings.folders.climaticLibraryFolder = folders_.climaticLibraryFolder;
  settings.folders.macroLibraryFolder = folders_.macroLibraryFolder;
  settings.serverMemory = config_.serverMemory.current;
  settings.windowHandle = windowHandle;
  settings.graphTableSettings = config_.graphTableSettings.current;
  // Without a timing the defaults of LinkSettings stay in force.
  if (timing) settings.timing = *timing;
  link_ = std::make_unique<link::ServerLink>(
      settings, link::LinkServices{services_.prompts, services_.processes, *paths_, timer, events}, windows);
  link_->SetWarningsOn(config_.warningsOn.current);
  link_->SetEchoCommands(config_.echoCommands);
  return *link_;
}

// EndProgram means that the run cannot go on, WithoutServer that it goes on with no server
// process, and Ready that the server answered the wait. The transfer folder and counters are
// prepared before the process starts, so that it does not meet leftovers from an earlier run.
ServerStart ProgramSession::StartServer() {
  if (!link_) return ServerStart::EndProgram;
  try {
    link_->PrepareTransferFolder();
  } catch (const std::exception& error) {
    Tell("Failed to create the internal communications folder:\r\n          " + link_->TransferFolder() + "\r\n" +
             error.what(),
         true);
    return ServerStart::EndProgram;
  }
  link_->ResetTransferCounters();
  if (!link_->ResetTransferFolder()) return ServerStart::EndProgram;
  link_->StartServer();
  // Asked before the process id, so that a request to shut down ends the program even when no
  // server came up.
  if (link_->ShutDownRequested()) return ServerStart::EndProgram;
  // Without a server there is nothing to wait for and nobody to send the settings to.
  if (link_->ServerProcessId() <= 0) return ServerStart::WithoutServer;
  link_->RestartPolling();
  if (!link_->WaitForServerReady()) return ServerStart::EndProgram;
  try {
    link_->SendStartupSettings();
  } catch (const std::exception&) {
    // The server keeps its own settings; the run goes on.
  }
  return ServerStart::Ready;
}

void ProgramSession::ShutDown() {
  // Works once. A call before the configuration is loaded returns without setting shutDown_, so a
  // later call can still do the work.
  if (shutDown_ || settingsFolder_.empty()) return;
  shutDown_ = true;
  if (ServerStarted() && link_->IsServerRunning()) {
    try {
      link_->SubmitCommand("QUIt", false);  // the server ends itself; nobody waits for it
      // Reached only if the command was submitted without an exception.
      quitSent_ = true;
    } catch (const std::exception&) {
      // The link ends a server that is still there when it goes.
    }
  }
  // Runs whether or not QUIt could be sent. The outcome is kept as text, since nothing is thrown
  // for it here.
  saveProblem_ = SaveConfigurationNow();

  // Removes the working copy, but not when the working folder is also the settings or program
  // folder: there the same name would be the original file.
  if (!serverSettingsFolder_.empty() && !SameFolder(serverSettingsFolder_, settingsFolder_) &&
      !SameFolder(serverSettingsFolder_, folders_.programFolder)) {
    const std::string copy = serverSettingsFolder_ + settings::kSettingsFileName;
    ::chmod(copy.c_str(), 0600);
    // A copy that is already gone or cannot be removed must not disturb the shutdown.
    std::error_code ignored;
    fs::remove(copy, ignored);
  }
}

std::string ProgramSession::SaveConfigurationNow() {
  // Without this, a config_ that was never filled would be saved.
  if (settingsFolder_.empty()) return "The configuration was never loaded.";
  return config::SaveConfiguration(config_, settingsFolder_, folders_.programFolder);
}

// Takes off surrounding quotes together with the spaces outside them: a quoted C:\My Data with
// blanks around it becomes C:\My Data. A path that does not begin with a quote comes back
// unchanged, its outer spaces included, as does one made up of spaces.
std::string StripPathQuotes(std::string_view path) {
  const std::size_t first = path.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::string(path);
  const std::size_t last = path.find_last_not_of(' ');
  const std::string_view trimmed = path.substr(first, last - first + 1);
  if (trimmed.front() != '"') return std::string(path);
  // A lone quote has no inside; the size test keeps size() - 2 from wrapping around.
  return trimmed.size() < 2 ? std::string() : std::string(trimmed.substr(1, trimmed.size() - 2));
}

// The revision follows the minor number without a dot and is left out when 0: 4, 1, 2 and "beta"
// give "Version 4.12 (beta)", while 4, 1, 0 and no comment give "Version 4.1".
std::string MakeVersionText(int major, int minor, int revision, std::string_view comments) {
  std::string text = "Version " + std::to_string(major) + "." + std::to_string(minor);
  if (revision != 0) text += std::to_string(revision);
  if (!comments.empty()) text += " (" + std::string(comments) + ")";
  return text;
}

}  // namespace tolvar::startup
