// Every road that unloads the main window ends the program: the application's event loop
// returns, with the program's own end handler, and the server it started is gone and collected.
// The program `tolvar` itself, run as a user would, ends when its server tells it to.

#include <gmock/gmock.h>

#include <signal.h>
#include <stdlib.h>

#include <QApplication>
#include <QProcess>
#include <QTimer>

#include "frontend/shell/tests/program_fixture.h"
#include "platform/ui/menus.h"

namespace tolvar::shell::test {
namespace {

using ui::Reply;

// What the event loop returns when the program did not end within the bound.
constexpr int kStillRunning = 99;

// A process that exists, zombies included (a zombie is an ended child nobody collected).
bool ProcessExists(pid_t pid) { return fs::exists("/proc/" + std::to_string(pid)); }

class ProgramEnd : public ::testing::Test {
 protected:
  // Starts the program with the stand-in answering "NOTe goodbye" with the server's QUI message.
  void Start() {
    run.main->OnProgramEnd = ProgramEndHandler();
    const std::string fixtures = (installation.Root() / "fixtures.txt").string();
    testkit::WriteWholeFile(fixtures, "when NOTe goodbye\n  message QUI\nend\n");
    ::setenv("TLVSTART_FIXTURES", fixtures.c_str(), 1);
    run.Start();
    ::unsetenv("TLVSTART_FIXTURES");
    ASSERT_TRUE(run.WaitForPanel("ws", "Current Worksheet: UNTITLED.WOR "));
    ASSERT_TRUE(run.WaitUntilReady());
    run.main->Config().saveOutputOnExit.current = false;
    server = run.main->Link()->ServerProcessId();
    ASSERT_GT(server, 0);
  }

  // Takes the road from inside the application's event loop, as the user would; the loop's
  // exit code, or kStillRunning when the program did not end within the bound.
  int RunUntilTheProgramEnds(const std::function<void()>& road) {
    QObject bound;  // the timers go with it
    QTimer::singleShot(0, &bound, road);
    QTimer::singleShot(kBoundedWait, &bound, [] { QCoreApplication::exit(kStillRunning); });
    return QApplication::exec();
  }

  // The program ended: its window unloaded, and once it is gone, so is its server.
  void ExpectEnded(int exitCode) {
    EXPECT_EQ(exitCode, 0) << "the event loop went on after the main window unloaded";
    EXPECT_FALSE(run.main->IsLoaded());
    run.main.reset();
    EXPECT_FALSE(ProcessExists(server)) << "the server " << server << " was left running or uncollected";
  }

  Installation installation;
  ProgramRun run{installation};
  pid_t server = 0;
};

TEST_F(ProgramEnd, FileExit) {
  Start();
  ExpectEnded(RunUntilTheProgramEnds([&] { run.main->Menus().Find("mnuFileExit")->Trigger(); }));
  EXPECT_THAT(run.Recorded(), ::testing::EndsWith("QUIt\r\n\r\n"));
}

TEST_F(ProgramEnd, TheWindowsCloseBox) {
  Start();
  ExpectEnded(RunUntilTheProgramEnds([&] { run.main->Window()->close(); }));
}

TEST_F(ProgramEnd, TheServersQuiMessage) {
  Start();
  ExpectEnded(RunUntilTheProgramEnds([&] { run.main->Link()->SendCommand("NOTe goodbye"); }));
}

TEST_F(ProgramEnd, NoToTheDeadServerQuestion) {
  Start();
  run.prompts.Answer(Reply::No, "The Tolvar Server is not running.");
  ExpectEnded(RunUntilTheProgramEnds([&] { ::kill(server, SIGKILL); }));
  EXPECT_EQ(run.prompts.Questions().size(), 1u);
}

TEST_F(ProgramEnd, NoToLostData) {
  Start();
  const std::string transfer = run.main->Link()->TransferFolder();
  const std::string marker = transfer + link::TransferFileName('D', run.main->Link()->Counters().output);
  run.prompts.Answer(Reply::Ok, "Error 53 while opening")
      .Answer(Reply::No, "Some of Tolvar's output is missing. Do you want to continue?");
  ExpectEnded(RunUntilTheProgramEnds([&] { testkit::WriteWholeFile(marker, ""); }));
}

TEST_F(ProgramEnd, YesInTheUnexpectedErrorBox) {
  run.RegisterBrokenSortDialogue();
  Start();
  run.prompts.Answer(Reply::Yes, "Unexpected error 13 occurred in Sort");
  ExpectEnded(RunUntilTheProgramEnds([&] { run.main->Menus().Find("mnuManageSort")->Trigger(); }));
}

// The program `tolvar` in a home of its own, on the offscreen platform; its server quits it at
// once. Its exit code, or kStillRunning when it did not end within the bound.
int RunTheProgram(const fs::path& home) {
  const std::string config = (home / ".config").string();
  const fs::path runtime = home / "run";
  fs::create_directories(runtime);
  fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
  if (!InstallQuietSettings(config + "/VQX/Tolvar/")) return -1;
  const std::string fixtures = (home / "fixtures.txt").string();
  testkit::WriteWholeFile(fixtures, "when CREate*\n  message QUI\nend\n");

  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("HOME", QString::fromStdString(home.string()));
  environment.insert("XDG_CONFIG_HOME", QString::fromStdString(config));
  environment.insert("XDG_CONFIG_DIRS", QString::fromStdString((home / "etc/xdg").string()));
  environment.insert("XDG_DATA_HOME", QString::fromStdString((home / ".local/share").string()));
  environment.insert("XDG_CACHE_HOME", QString::fromStdString((home / ".cache").string()));
  environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
  environment.insert("TLVSTART_FIXTURES", QString::fromStdString(fixtures));
  program.setProcessEnvironment(environment);
  program.start(QString::fromStdString((fs::path(TOLVAR_PROGRAM_DIR) / "tolvar").string()), {});
  if (!program.waitForStarted()) return -1;
  if (!program.waitForFinished(static_cast<int>(kBoundedWait.count()))) {
    program.kill();
    program.waitForFinished();
    return kStillRunning;
  }
  return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
}

TEST(TheProgram, EndsWhenItsServerQuitsItAndStartsAgainAfterwards) {
  testkit::TemporaryFolder home("tolvar_home");
  EXPECT_EQ(RunTheProgram(home.Path()), 0);
  // Had the first run lingered, the second would be refused as "already running".
  EXPECT_EQ(RunTheProgram(home.Path()), 0);
}

}  // namespace
}  // namespace tolvar::shell::test
