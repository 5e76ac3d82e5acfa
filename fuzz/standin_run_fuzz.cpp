// Feeds arbitrary bytes to the stand-in server as one command file (Windows-1252, as A<n>.tra
// holds it) and runs it as the server does: worksheet files, edits, state commands, logs,
// macros the text itself wrote, parameters. Each input starts afresh in a private working
// folder; inputs that could reach a file outside it ("/", "..") are skipped. No front end
// answers questions here, so a fixture rule answers ASK instead of waiting for a reply. Macros
// that call themselves several times run for ages within the depth limit (a text can log its
// own lines into the macro it runs); as in the program, the user's Escape ("ESCAPE.TRA") stops
// a macro that runs longer than kMacroPatience.

#include "server/channel.h"
#include "server/errors.h"
#include "server/fixtures.h"
#include "server/interpreter.h"
#include "server/lifeline.h"
#include "server/server_state.h"
#include "server/text.h"
#include "server/transfer_folder.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

using namespace tolvar::standin;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kMacroPatience = std::chrono::seconds(2);

struct Sandbox {
  fs::path root;
  fs::path transfer;
  fs::path working;
  Lifeline lifeline = Lifeline::Arm();
  Fixtures fixtures;
  // When the running text is interrupted; Clock's epoch while none runs.
  std::atomic<Clock::rep> escapeAt{0};
};

// Presses Escape for a text that runs too long.
void WatchRuns(Sandbox& sandbox) {
  std::thread([&sandbox] {
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      const Clock::rep at = sandbox.escapeAt.load();
      if (at != 0 && Clock::now().time_since_epoch().count() > at)
        std::ofstream(sandbox.transfer / std::string(kInterruptFileName)) << "";
    }
  }).detach();
}

Sandbox& TheSandbox() {
  static Sandbox sandbox = [] {
    // Worksheet files are written with fsync: memory-backed storage keeps runs fast.
    std::error_code error;
    const fs::path base = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "standin-run-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    static const fs::path made = pattern;
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(made, ignored);
    });
    fs::create_directory(made / "transfer");
    return Sandbox{made, made / "transfer", made / "working", Lifeline::Arm(),
                   Fixtures::Parse("when ASK*\n  output asked\nend\n", "fuzz.txt", made)};
  }();
  static const bool watched = (WatchRuns(sandbox), true);
  (void)watched;
  return sandbox;
}

bool ReachesOutside(std::string_view text) {
  return text.find('/') != std::string_view::npos || text.find("..") != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = FromTransferText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (ReachesOutside(text)) return 0;
  Sandbox& sandbox = TheSandbox();
  std::error_code ignored;
  fs::remove_all(sandbox.working, ignored);
  fs::create_directory(sandbox.working);
  for (const auto& entry : fs::directory_iterator(sandbox.transfer)) fs::remove_all(entry.path(), ignored);

  const TransferFolder folder(sandbox.transfer);
  Channel channel(folder, sandbox.lifeline);
  ServerState state;
  state.workingFolder = sandbox.working;
  state.settingsFolder = sandbox.working;
  state.programFolder = sandbox.root;
  Interpreter interpreter(channel, state, sandbox.lifeline, &sandbox.fixtures);
  sandbox.escapeAt = (Clock::now() + kMacroPatience).time_since_epoch().count();
  (void)interpreter.RunCommandText(text);
  sandbox.escapeAt = 0;
  channel.EndCommand();
  return 0;
}
