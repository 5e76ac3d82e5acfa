// The programs the main program starts, as a user meets them: under an X server of the test's
// own, Gridpad and ODBCPULL end as soon as their window closes, by the close box or by the menu's
// Exit; and the main program collects a program it started as soon as it ends, leaving no
// defunct child behind.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QCoreApplication>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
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
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (!entry.starts_with("DISPLAY=") && !entry.starts_with("QT_QPA_PLATFORM=") && !entry.starts_with("HOME=") &&
        !entry.starts_with("XDG_"))
      environment.push_back(entry);
  }
  fs::create_directories(home / "run");
  fs::permissions(home / "run", fs::perms::owner_all, fs::perm_options::replace);
  for (const std::string& entry :
       {"DISPLAY=" + x.Display(), std::string("QT_QPA_PLATFORM=xcb"), "HOME=" + home.string(),
        "XDG_CONFIG_HOME=" + (home / ".config").string(), "XDG_RUNTIME_DIR=" + (home / "run").string()})
    environment.push_back(entry);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string program = (fs::path(TOLVAR_PROGRAM_DIR) / name).string();
  std::vector<std::string> args = arguments;
  std::vector<char*> argv{program.data()};
  for (std::string& argument : args) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return 0;
  return pid;
}

// True when the program ended within the bound (it is collected then).
bool EndsWithin(pid_t pid, std::chrono::milliseconds bound) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (std::chrono::steady_clock::now() < deadline) {
    if (::waitpid(pid, nullptr, WNOHANG) == pid) return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

void EndIfRunning(pid_t pid) {
  if (pid <= 0 || ::waitpid(pid, nullptr, WNOHANG) != 0) return;
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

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

// The state letter of a process ('Z': defunct, '\0': gone).
char StateOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');
  return close == std::string::npos || close + 2 >= text.size() ? '\0' : text[close + 2];
}

// The children of this process running `name`, defunct ones included.
std::set<pid_t> ChildrenNamed(const std::string& name) {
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
    pid_t parent = 0;
    rest >> state >> parent;
    if (parent == ::getpid() && text.substr(open + 1, close - open - 1) == name) found.insert(std::stoi(id));
  }
  return found;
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
  const std::set<pid_t> before = ChildrenNamed("Gridpad");
  run.main->Menus().Find("mnuEditRunGridpad")->Trigger();
  std::vector<pid_t> started;
  EXPECT_TRUE(WaitFor([&] {
    started.clear();
    for (const pid_t pid : ChildrenNamed("Gridpad"))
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
