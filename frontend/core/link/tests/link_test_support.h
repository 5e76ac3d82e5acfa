#pragma once
// A server link over a real transfer folder in a private temporary folder, with scripted
// prompts, recorded windows and a polling timer that the test drives: `Pump` ticks the link
// itself until a condition holds, and fails (never hangs) when it does not within a bound.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "frontend/core/link/recording_windows.h"
#include "frontend/core/link/server_link.h"
#include "platform/system/processes.h"
#include "platform/system/server_paths.h"
#include "platform/ui/testing/qt_application.h"
#include "platform/ui/testing/scripted_prompts.h"
#include "testing/files.h"
#include "testing/temporary_folder.h"

namespace tolvar::link::test {

using namespace std::chrono_literals;
using testkit::ReadWholeFile;
using testkit::TemporaryFolder;
using testkit::WriteWholeFile;

// Long enough for a loaded build machine; the stand-in answers in milliseconds.
inline constexpr std::chrono::milliseconds kBoundedWait = 15s;
inline constexpr std::chrono::milliseconds kPumpStep = 2ms;

// The polling timer of a test: the test ticks the link itself; the intervals asked for are kept.
class ManualPollingTimer final : public PollingTimer {
 public:
  void Restart(std::chrono::milliseconds interval) override { restarts.push_back(interval); }
  std::vector<std::chrono::milliseconds> restarts;
};

// Sets an environment variable for the servers started while it lives.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) { ::setenv(name, value.c_str(), 1); }
  ~ScopedEnvironment() { ::unsetenv(name_); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
};

inline std::string ServerProgramFolder() {
  return std::filesystem::path(TLVSTART_PATH).parent_path().string() + "/";
}

struct HarnessOptions {
  std::string fixtures = {};       // text of a fixture file for the stand-in (TLVSTART_FIXTURES)
  bool record = false;             // the stand-in records every command text (TLVSTART_RECORD)
  ui::Prompts* prompts = nullptr;  // instead of the scripted prompts
  std::string workingFolder = {};  // instead of <root>/Working/
  std::string programFolder = {};  // instead of the stand-in's folder
  OutputWindow* output = nullptr;  // instead of the recording output window
  TableWindows* tables = nullptr;  // instead of the recording table windows
  GraphWindows* graphs = nullptr;  // instead of the recording graph windows
};

class LinkHarness {
 public:
  explicit LinkHarness(HarnessOptions options = {}) : options_(std::move(options)) {
    const std::string base = root.Path().string() + "/";
    folders.tempFolder = base + "Temp/";
    folders.workingFolder = options_.workingFolder.empty() ? base + "Working/" : options_.workingFolder;
    folders.programFolder = options_.programFolder.empty() ? ServerProgramFolder() : options_.programFolder;
    std::filesystem::create_directories(folders.tempFolder);
    std::filesystem::create_directories(folders.workingFolder);
    if (!options_.fixtures.empty()) WriteWholeFile(FixtureFile(), options_.fixtures);
    paths = std::make_unique<sys::ServerPaths>(base + "Private/");

    LinkSettings settings;
    settings.folders = folders;
    settings.serverMemory = 64;
    settings.windowHandle = 1234;
    settings.graphTableSettings = {3, 0, 1, 2, 1, 0, 1};
    settings.timing.busyPoll = 20ms;
    settings.timing.readyPoll = 50ms;
    settings.timing.readyWaitStep = 5ms;
    settings.timing.serverQuitWait = 500ms;
    settings.timing.serverKillWait = 2s;
    timing = settings.timing;
    ui::Prompts& asker = options_.prompts ? *options_.prompts : static_cast<ui::Prompts&>(prompts);
    const LinkWindows windows{log, options_.output ? *options_.output : static_cast<OutputWindow&>(log),
                              options_.graphs ? *options_.graphs : static_cast<GraphWindows&>(log),
                              options_.tables ? *options_.tables : static_cast<TableWindows&>(log), log};
    link = std::make_unique<ServerLink>(settings, LinkServices{asker, processes, *paths, timer, log}, windows);
  }

  ~LinkHarness() { link.reset(); }

  std::string FixtureFile() const { return root.Path().string() + "/fixtures.txt"; }
  std::string RecordFile() const { return root.Path().string() + "/record.bin"; }
  std::string Transfer(const std::string& name = {}) const { return link->TransferFolder() + name; }
  std::string Working(const std::string& name = {}) const { return folders.workingFolder + name; }

  // The transfer folder made and cleared, the counters at 1, and the server started (with the
  // fixture and record files of the options).
  void StartServer() {
    link->PrepareTransferFolder();
    link->ResetTransferCounters();
    ASSERT_TRUE(link->ResetTransferFolder());
    std::unique_ptr<ScopedEnvironment> fixtureEnv, recordEnv;
    if (!options_.fixtures.empty()) fixtureEnv = std::make_unique<ScopedEnvironment>("TLVSTART_FIXTURES", FixtureFile());
    if (options_.record) recordEnv = std::make_unique<ScopedEnvironment>("TLVSTART_RECORD", RecordFile());
    link->StartServer();
  }

  // StartServer, then ticks until the server is ready.
  void StartAndWaitReady() {
    StartServer();
    ASSERT_GT(link->ServerProcessId(), 0);
    ASSERT_TRUE(Pump([&] { return link->State() == ServerState::Ready; })) << "the server never became ready";
  }

  // Ticks the link until `done` holds; false when it does not within `limit`.
  bool Pump(const std::function<bool()>& done, std::chrono::milliseconds limit = kBoundedWait) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
      link->PollingTick();
      if (done()) return true;
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(kPumpStep);
    }
  }

  // Sends the command and ticks until every command has ended.
  void Run(const std::string& command) {
    link->SendCommand(command);
    ASSERT_TRUE(Pump([&] { return link->State() == ServerState::Ready; })) << "no end of: " << command;
  }

  TemporaryFolder root{"link-test"};
  LinkFolders folders;
  ui::test::ScriptedPrompts prompts;
  sys::Processes processes;
  std::unique_ptr<sys::ServerPaths> paths;
  ManualPollingTimer timer;
  LinkCallLog log;
  LinkTiming timing;
  std::unique_ptr<ServerLink> link;

 private:
  HarnessOptions options_;
};

}  // namespace tolvar::link::test
