#pragma once
// One run of the main program, without its windows: the test for a second instance, the
// program's folders, the configuration, the working folder's copy of the server's settings
// file, the transfer folder, the server link and the server itself, and the way back at exit.
//
// The main window drives it from its load and unload events:
//
//   ProgramSession session(services, environment);
//   if (!session.ClaimSingleInstance()) -> " Unable to start Tolvar+, ..." and end
//   if (!session.LoadConfiguration()) -> end (no working folder could be found)
//   session.CreateLink(windows, events, pollingTimer, windowHandle);
//   session.StartServer();   // waits until the server is ready
//   ... the run ...
//   session.ShutDown();   // "QUIt", the configuration written back, the settings copy removed

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/core/config/config_store.h"
#include "frontend/core/config/configuration.h"
#include "frontend/core/config/program_folders.h"
#include "frontend/core/link/link_interfaces.h"
#include "platform/system/single_instance.h"

namespace tolvar::sys {
class Processes;
class ServerPaths;
}  // namespace tolvar::sys
namespace tolvar::ui {
class Prompts;
}
namespace tolvar::link {
class ServerLink;
struct LinkTiming;
}  // namespace tolvar::link

namespace tolvar::startup {

inline constexpr std::string_view kProgramCaption = "Tolvar+ for Windows";
inline constexpr std::string_view kAlreadyRunningMessage =
    " Unable to start Tolvar+, since it is already running on this machine";
inline constexpr std::string_view kUntitledWorksheetName = "UNTITLED.WOR";

// Where the program finds itself and the user's folders; each ends with "/" ("" when none).
struct SessionEnvironment {
  std::string programFolder;
  std::string appDataFolder;
  std::string commonAppDataFolder;
  std::string documentsFolder;
  std::string tempFolder;  // the user's private temporary folder
  std::string tempFolderProblem;  // why there is none, when tempFolder is ""
  // The system's temporary folder, where a writer keeps the old bytes of a file it writes in
  // place: a writer killed half-way leaves them there, and the start says so. "" looks nowhere.
  std::string oldContentsFolder;
  std::string versionText;        // the program's version text (MakeVersionText)

  // The running program's own folders (platform/system).
  static SessionEnvironment FromSystem();
};

struct SessionServices {
  ui::Prompts& prompts;
  sys::Processes& processes;
};

enum class ServerStart {
  Ready,          // the server runs and has sent its first block; the settings command went out
  WithoutServer,  // no server could be started and the user chose to go on
  EndProgram,     // the user chose to stop, or the transfer folder could not be made
};

class ProgramSession {
 public:
  ProgramSession(SessionServices services, SessionEnvironment environment);
  ~ProgramSession();
  ProgramSession(const ProgramSession&) = delete;
  ProgramSession& operator=(const ProgramSession&) = delete;

  // Takes the program's lock for this user; false when another instance holds it.
  bool ClaimSingleInstance();

  // Derives the folders, loads the configuration and copies "Tlvdata.bbc" into the working
  // folder for the server. False when no working folder could be found (the user was told).
  bool LoadConfiguration();

  // Builds the server link over the window side's interfaces (the server is not started yet).
  link::ServerLink& CreateLink(link::LinkWindows windows, link::LinkEvents& events, link::PollingTimer& timer,
                               std::int64_t windowHandle, const link::LinkTiming* timing = nullptr);
  // Makes the transfer folder, starts the server and waits (handling window events, so the
  // polling timer runs) until it is ready, then sends the stored graph and table settings as one
  // command whose output is dropped.
  ServerStart StartServer();

  // "QUIt" when a server was started, the configuration written back, the working folder's
  // copy of "Tlvdata.bbc" removed (unless it is the settings file itself). The configuration is
  // saved also when no server ever ran.
  void ShutDown();
  // Writes the configuration's saved values now (as ShutDown does), also when no server runs;
  // "" when all was written, else what failed.
  std::string SaveConfigurationNow();
  // What the last ShutDown's saving reported; "" when all was written.
  const std::string& SaveProblem() const { return saveProblem_; }
  // ShutDown sent "QUIt" to a running server: the run ended normally.
  bool QuitSent() const { return quitSent_; }

  const SessionEnvironment& Environment() const { return environment_; }
  const config::ProgramFolders& Folders() const { return folders_; }
  config::Configuration& Config() { return config_; }
  const config::Configuration& Config() const { return config_; }
  const std::string& SettingsFolder() const { return settingsFolder_; }
  const std::string& ServerSettingsFolder() const { return serverSettingsFolder_; }
  // The file of a new worksheet: the transfer folder's "UNTITLED.WOR".
  std::string UntitledWorksheetPath() const;
  // Null until CreateLink built it.
  link::ServerLink* Link() { return link_.get(); }
  sys::ServerPaths& Paths() { return *paths_; }
  bool ServerStarted() const;

 private:
  void Tell(const std::string& text, bool critical);

  SessionServices services_;
  SessionEnvironment environment_;
  std::optional<sys::SingleInstanceLock> instanceLock_;
  config::ProgramFolders folders_;
  config::Configuration config_;
  std::string settingsFolder_;
  std::string serverSettingsFolder_;
  std::unique_ptr<sys::ServerPaths> paths_;
  std::unique_ptr<link::ServerLink> link_;
  bool shutDown_ = false;
  bool quitSent_ = false;
  std::string saveProblem_;
};

// The worksheet named on the command line: a path in double quotes (blanks around allowed) loses
// its quotes; anything else stays as it is, blanks included.
std::string StripPathQuotes(std::string_view path);

// The version text of the program: "Version " major "." minor, the revision when it is not 0
// (right behind the minor number), and " (" comments ")" when there are comments.
std::string MakeVersionText(int major, int minor, int revision, std::string_view comments);

}  // namespace tolvar::startup
