// The programs the main program starts, as a user meets them: under an X server of the test's
// own, Gridpad and ODBCPULL end as soon as their window closes, by the close box or by the menu's
// Exit; and the main program collects a program it started as soon as it ends, leaving no
// defunct child behind.

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "frontend/shell/tests/program_fixture.h"
#include "frontend/shell/tests/x_session.h"
#include "platform/ui/menus.h"
#include "testing/temporary_folder.h"

namespace tolvar::shell::test {
namespace {

// How long a program may take to be gone once its window closed. A program that does not end
// hangs for good; the bound is generous because a sanitized build on a loaded machine can take
// seconds to run its exit checks.
constexpr std::chrono::milliseconds kGoneWithin = 15000ms;

constexpr std::uint32_t kEscape = 0xff1b;

// Runs a program of the build's program folder under the X server, in a home of its own.
pid_t StartUnderX(const XSession& x, const std::string& name, const std::vector<std::string>& arguments,
                  const fs::path& home) {
  return x.StartProgram((fs::path(TOLVAR_PROGRAM_DIR) / name).string(), arguments, home);
}

// True when the program ended within the bound (it is collected then).
bool EndsWithin(pid_t pid, std::chrono::milliseconds bound) { return WaitForEnd(pid, bound).has_value(); }

// Closes the program's window by the close box, or by its menu's Exit (Alt and the menu's
// letter, then x); true when the program ended soon after.
bool EndsWhenClosed(XSession& x, pid_t pid, xcb_window_t window, bool closeBox, std::uint32_t menuLetter) {
  if (closeBox) {
    x.Close(window);
  } else {
    x.Focus(window);
    std::this_thread::sleep_for(200ms);
    x.Key(window, menuLetter, true);
    std::this_thread::sleep_for(300ms);
    x.Key(window, 'x');
  }
  const bool ended = EndsWithin(pid, kGoneWithin);
  EndIfRunning(pid);
  return ended;
}

class UtilityPrograms : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(x.Display().empty()) << "Xvfb could not be started"; }

  // Gridpad as the main program starts it: the working folder and the settings folder.
  pid_t StartGridpad() {
    fs::create_directories(home.Path() / "work");
    return StartUnderX(x, "Gridpad", {(home.Path() / "work").string(), (home.Path() / "settings").string()},
                       home.Path());
  }

  testkit::TemporaryFolder home{"utility_programs"};
  XSession x;
};

TEST_F(UtilityPrograms, GridpadEndsWhenItsWindowClosesByTheCloseBoxOrExit) {
  for (const bool closeBox : {true, false}) {
    const pid_t pid = StartGridpad();
    ASSERT_GT(pid, 0);
    const std::optional<xcb_window_t> window = x.WaitForWindow(pid, "Gridpad");
    ASSERT_TRUE(window.has_value()) << "Gridpad showed no window";
    std::this_thread::sleep_for(300ms);  // the window takes the focus
    EXPECT_TRUE(EndsWhenClosed(x, pid, *window, closeBox, 'f')) << (closeBox ? "close box" : "File > Exit");
  }
}

TEST_F(UtilityPrograms, OdbcpullEndsWhenItsWindowClosesByTheCloseBoxOrExit) {
  for (const bool closeBox : {true, false}) {
    const pid_t pid = StartUnderX(x, "ODBCPULL", {}, home.Path());
    ASSERT_GT(pid, 0);
    const std::optional<xcb_window_t> window = x.WaitForWindow(pid, "Tolvar ODBC Query");
    ASSERT_TRUE(window.has_value()) << "ODBCPULL showed no window";
    // It asks for a data source at once; Esc cancels that, and the task window stays.
    const std::optional<xcb_window_t> source = x.WaitForWindow(pid, "Data Source");
    if (source) x.Key(*source, kEscape);
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(EndsWhenClosed(x, pid, *window, closeBox, 'q')) << (closeBox ? "close box" : "Query > Exit");
  }
}

// The signals a running process ignores and those it catches, from its status in /proc.
struct SignalDispositions {
  std::uint64_t ignored = 0;
  std::uint64_t caught = 0;
};
std::optional<SignalDispositions> DispositionsOf(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  SignalDispositions dispositions;
  bool read = false;
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("SigIgn:")) dispositions.ignored = std::stoull(line.substr(7), nullptr, 16), read = true;
    if (line.starts_with("SigCgt:")) dispositions.caught = std::stoull(line.substr(7), nullptr, 16);
  }
  return read ? std::optional(dispositions) : std::nullopt;
}

constexpr std::uint64_t Bit(int signal) { return std::uint64_t{1} << (signal - 1); }

// Each of the five programs ignores SIGXFSZ, so that a write past the file-size limit fails
// with a message instead of ending the program with the file half written, and catches SIGINT,
// SIGTERM and SIGHUP, so that a write in progress is undone before it ends. They are started
// with SIGXFSZ at its default, as a shell starts them. (The converter, which ends at once, is
// run under a file-size limit by its own tests.)
TEST_F(UtilityPrograms, EveryProgramIgnoresTheFileSizeSignalAndCatchesTheEndingOnes) {
  void (*const previous)(int) = ::signal(SIGXFSZ, SIG_DFL);
  struct Started {
    std::string name;
    pid_t pid;
  };
  std::vector<Started> started = {
      {"tolvar", StartUnderX(x, "tolvar", {}, home.Path())},
      {"Gridpad", StartGridpad()},
      {"ODBCPULL", StartUnderX(x, "ODBCPULL", {}, home.Path())},
  };
  ::signal(SIGXFSZ, previous);
  std::set<pid_t> servers;
  EXPECT_TRUE(WaitFor([&] { return !(servers = ChildrenNamed(started[0].pid, "tlvstart")).empty(); }, kGoneWithin))
      << "tolvar started no server";
  for (const pid_t server : servers) started.push_back({"tlvstart", server});
  const std::uint64_t ending = Bit(SIGINT) | Bit(SIGTERM) | Bit(SIGHUP);
  for (const Started& program : started) {
    SCOPED_TRACE(program.name);
    ASSERT_GT(program.pid, 0);
    std::optional<SignalDispositions> dispositions;
    EXPECT_TRUE(WaitFor(
        [&] {
          dispositions = DispositionsOf(program.pid);
          return dispositions && (dispositions->ignored & Bit(SIGXFSZ)) != 0 && (dispositions->caught & ending) == ending;
        },
        kGoneWithin))
        << std::hex << (dispositions ? dispositions->ignored : 0) << " " << (dispositions ? dispositions->caught : 0);
  }
  for (const Started& program : started) {
    if (program.name == "tlvstart") continue;
    ::kill(program.pid, SIGTERM);
    EXPECT_TRUE(EndsWithin(program.pid, kGoneWithin)) << program.name;
    EndIfRunning(program.pid);
  }
}

// The state letter of a process ('Z': defunct, '\0': gone).
char StateOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');
  return close == std::string::npos || close + 2 >= text.size() ? '\0' : text[close + 2];
}

// Edit > Run Worksheet Editor starts Gridpad; once it ends, the main program has collected it
// within a second, with no call of its own: no defunct child waits for the program's end.
TEST(StartedPrograms, AnEndedWorksheetEditorLeavesNoDefunctChild) {
  Installation installation;
  fs::create_symlink(fs::path(TOLVAR_PROGRAM_DIR) / "Gridpad",
                     fs::path(installation.environment.programFolder) / "Gridpad");
  ProgramRun run(installation);
  run.Start();
  ASSERT_TRUE(run.WaitUntilReady());
  const std::set<pid_t> before = ChildrenNamed(::getpid(), "Gridpad");
  run.main->Menus().Find("mnuEditRunGridpad")->Trigger();
  std::vector<pid_t> started;
  EXPECT_TRUE(WaitFor([&] {
    started.clear();
    for (const pid_t pid : ChildrenNamed(::getpid(), "Gridpad"))
      if (!before.contains(pid)) started.push_back(pid);
    return !started.empty();
  }));
  EXPECT_EQ(started.size(), 1u);
  for (const pid_t editor : started) {
    ::kill(editor, SIGTERM);
    EXPECT_TRUE(WaitFor([&] { return StateOf(editor) == '\0'; }, kGoneWithin))
        << "Gridpad " << editor << " is left " << (StateOf(editor) == 'Z' ? "defunct" : "running");
    if (StateOf(editor) != '\0') ::kill(editor, SIGKILL);
  }
}

}  // namespace
}  // namespace tolvar::shell::test
