#pragma once
// The main program in a test: a private folder holding an installation (the program folder with
// the stand-in server `tlvstart` and the shipped settings files) and the user's folders, the
// main window over scripted prompts, and the stand-in recording every command it receives.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QUrl>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "frontend/core/link/server_link.h"
#include "frontend/shell/frm_main.h"
#include "frontend/shell/worksheet_window_host.h"
#include "platform/system/desktop.h"
#include "platform/system/processes.h"
#include "platform/ui/form.h"
#include "platform/ui/help.h"
#include "platform/ui/testing/qt_application.h"
#include "platform/ui/testing/scripted_prompts.h"
#include "platform/ui/toolbar.h"
#include "testing/files.h"
#include "testing/temporary_folder.h"

namespace tolvar::shell::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Long enough for a loaded build machine; the stand-in answers in milliseconds.
inline constexpr std::chrono::milliseconds kBoundedWait = 15s;

using testkit::ReadWholeFile;

// Handles window events until `done` holds; false when it does not within the bound.
inline bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds bound = kBoundedWait) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

// The processes whose parent is `parent` running the program `name`, defunct ones included.
inline std::set<pid_t> ChildrenNamed(pid_t parent, const std::string& name) {
  std::set<pid_t> found;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
    const std::string id = entry.path().filename().string();
    if (id.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t open = text.find('('), close = text.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    std::istringstream rest(text.substr(close + 2));
    char state = 0;
    pid_t parentOfIt = 0;
    rest >> state >> parentOfIt;
    if (parentOfIt == parent && text.substr(open + 1, close - open - 1) == name) found.insert(std::stoi(id));
  }
  return found;
}

// The shipped settings files in the settings folder `folder` of the program `tolvar` run as a
// user would, except that nothing is asked about the output at the end (no box can be
// answered there). False when the shipped configuration does not hold that setting.
inline bool InstallQuietSettings(const std::string& folder) {
  fs::create_directories(folder);
  fs::copy_file(fs::path(TOLVAR_PROGRAM_DIR) / "Tlvdata.bbc", fs::path(folder) / "Tlvdata.bbc",
                fs::copy_options::overwrite_existing);
  std::string dat = ReadWholeFile(fs::path(TOLVAR_PROGRAM_DIR) / "Tlvdata.dat");
  const std::size_t save = dat.find("SaveOutput=True");
  if (save == std::string::npos) return false;
  testkit::WriteWholeFile(fs::path(folder) / "Tlvdata.dat", dat.replace(save, 15, "SaveOutput=False"));
  return true;
}

// The folders of one user on one machine. The program folder holds the stand-in (unless
// `withServer` is false) and the settings files the build ships.
class Installation {
 public:
  explicit Installation(bool withServer = true) {
    const fs::path& root = folder_.Path();
    environment.programFolder = (root / "install/Tolvar/").string();
    environment.appDataFolder = (root / "home/config/").string();
    environment.commonAppDataFolder = (root / "etc/xdg/").string();
    environment.documentsFolder = (root / "home/Documents/").string();
    environment.tempFolder = (root / "run/tolvar/").string();
    environment.versionText = "Version 0.1";
    fs::create_directories(environment.programFolder);
    fs::create_directories(environment.tempFolder);
    fs::permissions(environment.tempFolder, fs::perms::owner_all, fs::perm_options::replace);
    for (const char* name : {"Tlvdata.bbc", "Tlvdata.dat"})
      fs::copy_file(fs::path(TOLVAR_PROGRAM_DIR) / name, fs::path(environment.programFolder) / name);
    if (withServer) fs::create_symlink(TLVSTART_PATH, fs::path(environment.programFolder) / "tlvstart");
  }

  fs::path Root() const { return folder_.Path(); }
  std::string SettingsFolder() const { return environment.appDataFolder + "VQX/Tolvar/"; }
  std::string WorkingFolder() const { return environment.documentsFolder + "TolvarWorking/"; }
  std::string TransferFolder() const { return environment.tempFolder + "Transfer/"; }

  startup::SessionEnvironment environment;

 private:
  testkit::TemporaryFolder folder_{"shell_tests"};
};

// Options of a run without the splash window.
inline MainWindowOptions Quiet(std::string commandLine = {}) {
  MainWindowOptions options;
  options.commandLine = std::move(commandLine);
  options.showSplash = false;
  return options;
}

// The same with the program's worksheet window (the dialogues read the worksheet through it).
inline MainWindowOptions WithWorksheetWindow() {
  MainWindowOptions options = Quiet();
  options.worksheetWindowFactory = ProgramWorksheetWindow();
  return options;
}

// The main window of one run over an installation; the stand-in records what it receives.
class ProgramRun {
 public:
  explicit ProgramRun(Installation& installation, MainWindowOptions options = Quiet())
      : installation_(installation),
        desktop_([this](const QUrl& url) {
          if (!viewerTakes) return false;
          opened.push_back(url.toString().toStdString());
          return true;
        }),
        help_(desktop_) {
    timing_.busyPoll = 20ms;
    timing_.readyPoll = 40ms;
    timing_.readyWaitStep = 5ms;
    options.timing = &timing_;
    main = std::make_unique<frmMain>(ProgramServices{prompts, help_, processes_, desktop_}, installation.environment,
                                     std::move(options));
    main->OnProgramEnd = [this] { ended = true; };
  }
  ~ProgramRun() {
    if (main && main->IsLoaded()) {
      main->Config().saveOutputOnExit.current = false;
      // The user keeps a changed worksheet's file as it is.
      if (main->WorksheetWindow() && main->WorksheetWindow()->Window().IsLoaded() &&
          main->WorksheetWindow()->HasUnsavedChanges())
        prompts.Answer(ui::Reply::No, "Do you want to save  the changes to the current worksheet?");
      main->Unload();
    }
    main.reset();
  }

  // Loads and shows the main window: the whole start-up.
  void Start() {
    ::setenv("TLVSTART_RECORD", RecordFile().c_str(), 1);
    main->Show();
    ::unsetenv("TLVSTART_RECORD");
  }
  std::string RecordFile() const { return (installation_.Root() / "commands.txt").string(); }
  std::string Recorded() const { return ReadWholeFile(RecordFile()); }
  std::string Panel(const char* key) const {
    const ui::StatusPanel* panel = main->Status().Panel(key);
    return panel ? panel->Text() : std::string();
  }
  bool WaitForPanel(const char* key, const std::string& text) {
    return WaitFor([&] { return Panel(key) == text; });
  }
  bool WaitUntilReady() { return WaitForPanel("server", "Server ready"); }

  ui::Help& HelpService() { return help_; }

  // Manage > Sort shows a dialogue whose load fails with "The column list could not be filled".
  void RegisterBrokenSortDialogue() {
    class BrokenDialogue final : public ui::Form {
     public:
      BrokenDialogue() : Form("dlg_Sort") {}

     protected:
      void CreateControls() override { SetCaption("Sort"); }
      void Form_Load() override { throw std::invalid_argument("The column list could not be filled"); }
    };
    main->Dialogues().Register("dlg_Sort", [] { return std::make_unique<BrokenDialogue>(); });
  }

  ui::test::ScriptedPrompts prompts;
  std::vector<std::string> opened;  // what the desktop's viewers took
  bool viewerTakes = true;          // false: no viewer takes what it is handed
  std::unique_ptr<frmMain> main;
  bool ended = false;

 private:
  Installation& installation_;
  sys::Desktop desktop_;
  ui::Help help_;
  sys::Processes processes_;
  link::LinkTiming timing_;
};

}  // namespace tolvar::shell::test
