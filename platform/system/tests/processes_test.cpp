// Starting programs with argument lists, their exit codes, and whether they still run.

#include <gtest/gtest.h>

#include <signal.h>
#include <string.h>

#include <QCoreApplication>
#include <QUrl>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/desktop.h"
#include "platform/system/processes.h"
#include "testing/scratch_folder.h"

namespace tolvar::sys {
namespace {

namespace fs = std::filesystem;
using testkit::ScratchFolder;

// The state letter of a process in /proc ('Z' for a zombie).
char StateOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');
  return close == std::string::npos ? '\0' : text[close + 2];
}

bool WaitForState(pid_t pid, char state) {
  for (int i = 0; i < 500; ++i) {
    if (StateOf(pid) == state) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(ShellAndWaitTest, PassesArgumentsAsTheyAreAndReturnsTheExitCode) {
  Processes processes;
  // The program checks that it got the argument whole: blanks, quote and all.
  const std::string argument = "my \"data\" file;x";
  EXPECT_EQ(processes.ShellAndWait("/bin/sh", {"-c", "test \"$1\" = 'my \"data\" file;x' && exit 7; exit 1", "sh",
                                               argument}),
            7);
  EXPECT_EQ(processes.ShellAndWait("sh", {"-c", "exit 0"}), 0) << "a program name is looked up in PATH";
  EXPECT_EQ(processes.ShellAndWait("/bin/sh", {"-c", "kill -9 $$"}), kSignalExitBase + SIGKILL);
}

// The main program ignores SIGXFSZ (and SIGPIPE) for itself; a program it starts has each at its
// default all the same: the signal ends it, as it would one started from a shell.
TEST(ShellAndWaitTest, AStartedProgramHasTheSignalsTheProgramIgnoresAtTheirDefault) {
  for (const int signal : {SIGXFSZ, SIGPIPE}) {
    SCOPED_TRACE(::strsignal(signal));
    const sighandler_t was = ::signal(signal, SIG_IGN);
    Processes processes;
    const int exitCode = processes.ShellAndWait("/bin/sh", {"-c", "kill -" + std::to_string(signal) + " $$; exit 3"});
    ::signal(signal, was);
    EXPECT_EQ(exitCode, kSignalExitBase + signal);
  }
}

TEST(ShellAndWaitTest, NeverRunsAShell) {
  ScratchFolder folder;
  const fs::path marker = folder.Path() / "touched";
  Processes processes;
  const std::string argument = "x; touch " + marker.string();
  EXPECT_EQ(processes.ShellAndWait("/usr/bin/test", {argument, "=", argument}), 0);
  EXPECT_FALSE(fs::exists(marker));
}

TEST(ShellAndWaitTest, AProgramThatCannotBeStartedIsAnError) {
  Processes processes;
  EXPECT_THROW(processes.ShellAndWait("/nonexistent/Sheetmill", {}), ProcessStartError);
  EXPECT_THROW(processes.StartProgram("no-such-program-here", {}), ProcessStartError);
}

TEST(IsProcessRunningTest, IsFalseForAnExitedChildNotYetCollected) {
  Processes processes;
  const pid_t pid = processes.StartProgram("/bin/sh", {"-c", "exit 3"});
  ASSERT_TRUE(WaitForState(pid, 'Z')) << "the ended child waits to be collected";
  EXPECT_FALSE(processes.IsProcessRunning(pid));
  EXPECT_FALSE(processes.IsProcessRunning(pid)) << "and stays ended";
}

// A started program that ends is collected by the event loop, with no call of the owner's: no
// zombie waits for the next start or question.
TEST(StartProgramTest, AnEndedProgramIsCollectedAtOnce) {
  Processes processes;
  const pid_t pid = processes.StartProgram("/bin/sh", {"-c", "exit 0"});
  for (int i = 0; i < 500 && StateOf(pid) != '\0'; ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(StateOf(pid), '\0') << "the ended program " << pid << " was left uncollected";
  EXPECT_FALSE(processes.IsProcessRunning(pid));
}

TEST(IsProcessRunningTest, IsTrueWhileAChildRuns) {
  Processes processes;
  const pid_t pid = processes.StartProgram("/bin/sleep", {"30"});
  EXPECT_TRUE(processes.IsProcessRunning(pid));
  ::kill(pid, SIGTERM);
  for (int i = 0; i < 500 && processes.IsProcessRunning(pid); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(processes.IsProcessRunning(pid));
}

TEST(IsProcessRunningTest, OtherProcessesAndUnknownIds) {
  Processes processes;
  EXPECT_TRUE(processes.IsProcessRunning(::getpid()));
  EXPECT_FALSE(processes.IsProcessRunning(0));
  EXPECT_FALSE(processes.IsProcessRunning(-1));
  EXPECT_FALSE(processes.IsProcessRunning(4194304 + 1)) << "beyond any process id";
}

TEST(DesktopTest, OpensExistingDocumentsOnly) {
  ScratchFolder folder;
  std::ofstream(folder.Path() / "Intro.pdf") << "%PDF";
  std::vector<QUrl> opened;
  const Desktop desktop([&](const QUrl& url) {
    opened.push_back(url);
    return true;
  });
  EXPECT_TRUE(desktop.OpenDocument((folder.Path() / "Intro.pdf").string()));
  EXPECT_FALSE(desktop.OpenDocument((folder.Path() / "Climatic.pdf").string()));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].toLocalFile().toStdString(), (folder.Path() / "Intro.pdf").string());
}

}  // namespace
}  // namespace tolvar::sys
