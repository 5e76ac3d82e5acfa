// The link against the real stand-in server: start, commands in order, the server's questions,
// and restarts after the server died or would not quit.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>

#include <QTimer>

#include "frontend/core/link/form_polling_timer.h"
#include "frontend/core/link/tests/link_test_support.h"
#include "platform/ui/form.h"
#include "platform/ui/timer.h"
#include "platform/ui/waiting.h"

namespace tolvar::link::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr std::string_view kReadyBanner = "Tolvar statistics server (stand-in for testing) is ready.";

// The main window's part that matters here: the timer `Polling`.
class PollingForm final : public ui::Form {
 public:
  PollingForm() : Form("frmMain") {}
  ui::Timer* Polling = nullptr;

 protected:
  void CreateControls() override { Polling = &Add<ui::Timer>("Polling"); }
};

// Handles window events (so the timer ticks) until `done` holds or `limit` has passed.
bool ProcessEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    ui::Pause(5ms);
  }
  return true;
}

TEST(ServerSession, StartsToServerReadyOnThePollingTimer) {
  PollingForm form;
  form.Load();
  FormPollingTimer polling(*form.Polling);
  LinkHarness h;
  // The harness's link, rebuilt on the form's timer.
  LinkSettings settings;
  settings.folders = h.folders;
  settings.serverMemory = 64;
  settings.timing = h.timing;
  h.link = std::make_unique<ServerLink>(settings, LinkServices{h.prompts, h.processes, *h.paths, polling, h.log},
                                        h.log.Windows());
  polling.Connect(*h.link);

  h.StartServer();
  h.link->RestartPolling();
  ASSERT_TRUE(ProcessEventsUntil([&] { return h.link->State() == ServerState::Ready; }, 2s))
      << "no \"Server ready\" within 2 s";
  EXPECT_THAT(h.log.Calls(), Contains("OnStatusPanel(server, \"Server ready\")"));
  EXPECT_THAT(h.log.OutputText(), ::testing::StartsWith("\r\n" + std::string(kReadyBanner) + "\r\n"));
  EXPECT_EQ(form.Polling->Interval(), h.timing.readyPoll.count());

  // A command, waited for as the dialogues wait; a shutdown after the bound ends the wait
  // instead of hanging the test.
  h.link->SendCommand("NOTe through the timer");
  EXPECT_EQ(form.Polling->Interval(), h.timing.busyPoll.count());
  QObject bound;  // ends the single shot with the test
  QTimer::singleShot(kBoundedWait, &bound, [&] { h.link->ShutDown(); });
  ASSERT_TRUE(h.link->WaitForServerReady());
  EXPECT_THAT(h.log.OutputText(), HasSubstr("\r\nthrough the timer\r\n"));
  h.link.reset();
  form.Unload();
}

TEST(ServerSession, TwoHundredCommandsEndInOrder) {
  LinkHarness h({.record = true});
  h.StartAndWaitReady();
  h.log.Clear();
  std::string expectedOutput, expectedRecord;
  for (int i = 1; i <= 200; ++i) {
    const std::string line = "Line " + std::to_string(i);
    h.link->SendCommand("NOTe " + line);
    expectedOutput += "\r\n" + line + "\r\n";
    expectedRecord += "NOTe " + line + "\r\n\r\n";
  }
  EXPECT_EQ(h.link->State(), ServerState::Busy);
  // Ready only once all 200 have ended.
  ASSERT_TRUE(h.Pump([&] { return h.link->State() == ServerState::Ready; }));
  EXPECT_EQ(h.log.OutputText(), expectedOutput);
  EXPECT_EQ(h.log.CallsStartingWith("OnServerState(\"ready\")").size(), 1u);
  EXPECT_EQ(h.link->Counters().command, 201);
  EXPECT_EQ(h.link->Counters().output, 202);  // the ready block and one block per command
  EXPECT_EQ(ReadWholeFile(h.RecordFile()), expectedRecord);
  EXPECT_EQ(h.link->LastCommandLine(), "NOTe Line 200");
  EXPECT_EQ(h.timer.restarts.back(), h.timing.readyPoll);
}

TEST(ServerSession, DiscardedOutputReachesNeitherWindowNorSpool) {
  LinkHarness h;
  h.StartAndWaitReady();
  h.Run("SPO @spool1");
  ASSERT_TRUE(h.link->Spooling());
  h.log.Clear();
  h.link->SubmitCommand("NOTe secret", true);
  EXPECT_TRUE(h.link->DiscardNextOutput());
  ASSERT_TRUE(h.Pump([&] { return h.link->State() == ServerState::Ready; }));
  EXPECT_FALSE(h.link->DiscardNextOutput());
  EXPECT_EQ(h.log.OutputText(), "");
  h.Run("NOTe shown");
  EXPECT_EQ(h.log.OutputText(), "\r\nshown\r\n");
  // The spool file also has the (empty) end of the SPO command itself.
  EXPECT_EQ(ReadWholeFile(h.Working("spool1.spo")), "\r\n\r\nshown\r\n");
}

TEST(ServerSession, KilledServerIsNoticedAndRestartedCountingFromOne) {
  LinkHarness h;
  h.StartAndWaitReady();
  h.Run("CREate @first");
  const std::string worksheet = h.link->CurrentWorksheetPath();
  ASSERT_FALSE(worksheet.empty());
  const pid_t old = h.link->ServerProcessId();
  // A block the old server might have left beyond the counters: the new server must never
  // have it read as its own.
  WriteWholeFile(h.Transfer("C5.tra"), "STRAY\r\n\t\r\n");
  WriteWholeFile(h.Transfer("D5.tra"), "");
  h.log.Clear();

  ASSERT_EQ(::kill(old, SIGKILL), 0);
  h.prompts.Answer(ui::Reply::Yes, "The Tolvar Server is not running.\r\nClick 'Yes' if you wish to try to restart it.");
  ASSERT_TRUE(h.Pump([&] { return h.link->ServerProcessId() != old; }));
  EXPECT_EQ(h.prompts.Questions().back().icon, ui::MessageIcon::Critical);
  EXPECT_FALSE(h.processes.IsProcessRunning(old));
  // While the question is open the server is shown as not running; the new server has no
  // worksheet until it reports one open, and the window is asked to have its copy reopened.
  const std::vector<std::string> restarted{"OnServerState(\"not running\")",
                                           "OnStatusPanel(server, \"Server not running\")",
                                           "OnStatusPanel(ws, \"No Current Worksheet \")",
                                           "OnWorksheetMenusEnabled(false)", "OnReopenWorksheet(" + worksheet + ")"};
  EXPECT_THAT(h.log.Calls(), ::testing::IsSupersetOf(restarted));
  EXPECT_EQ(h.link->CurrentWorksheetPath(), "");
  EXPECT_TRUE(h.link->ServerClosedWorksheet());
  // The restart sent "QUIt" to the old folder, then counted again from 1: the settings are
  // the new server's first command.
  EXPECT_EQ(h.link->Counters().command, 2);
  EXPECT_EQ(h.link->Counters().output, 1);
  EXPECT_FALSE(std::filesystem::exists(h.Transfer("C5.tra")));

  ASSERT_TRUE(h.Pump([&] { return h.link->State() == ServerState::Ready; }));
  for (int i = 1; i <= 5; ++i) h.Run("NOTe after " + std::to_string(i));
  EXPECT_THAT(h.log.OutputText(), Not(HasSubstr("STRAY")));
  // The new server's greeting is shown; the settings command's answer is not.
  EXPECT_THAT(h.log.OutputText(), HasSubstr(kReadyBanner));
  EXPECT_THAT(h.log.OutputText(), Not(HasSubstr("COL 1 0")));
  EXPECT_THAT(h.log.OutputText(), HasSubstr("\r\nafter 5\r\n"));

  // The reopened copy is the worksheet the window shows: it reads only what differs, keeping
  // its own file name and unsaved state. An open of anything after that is read afresh.
  h.log.Clear();
  h.Run("OPEn @" + worksheet + ";TEMP");
  EXPECT_EQ(h.link->CurrentWorksheetPath(), worksheet);
  EXPECT_FALSE(h.link->ServerClosedWorksheet());
  EXPECT_THAT(h.log.Calls(), Contains("UpdateWorksheet(" + worksheet + ", -1, 1, \"\")"));
  EXPECT_THAT(h.log.CallsStartingWith("ReadCurrent"), ::testing::IsEmpty());
  EXPECT_THAT(h.log.Calls(), Contains("OnStatusPanel(ws, \"Current Worksheet: first \")"));
  h.log.Clear();
  h.Run("OPEn @" + worksheet + ";TEMP");
  EXPECT_THAT(h.log.Calls(), Contains("ReadCurrent(" + worksheet + ", " + worksheet + ", false)"));
}

TEST(ServerSession, ADeadServerIsShownNotRunningAndNoEndsTheProgram) {
  LinkHarness h;
  h.StartAndWaitReady();
  h.log.Clear();
  ASSERT_EQ(::kill(h.link->ServerProcessId(), SIGKILL), 0);
  h.prompts.Answer(ui::Reply::No, "The Tolvar Server is not running.");
  ASSERT_TRUE(h.Pump([&] { return !h.prompts.Questions().empty(); }));
  EXPECT_EQ(h.link->State(), ServerState::NotRunning);
  EXPECT_THAT(h.log.Calls(), ::testing::ElementsAre("OnServerState(\"not running\")",
                                                    "OnStatusPanel(server, \"Server not running\")",
                                                    "OnInterruptMacroEnabled(false)", "OnShutDown()"));
}

TEST(ServerSession, RestartEndsAServerThatDoesNotQuit) {
  // This server answers "QUIt" by waiting for ten minutes.
  LinkHarness h({.fixtures = "when QUIt\n  delay 600000\nend\n"});
  h.StartAndWaitReady();
  const pid_t old = h.link->ServerProcessId();
  const auto started = std::chrono::steady_clock::now();
  h.link->RestartServer();
  EXPECT_GE(std::chrono::steady_clock::now() - started, h.timing.serverQuitWait);
  EXPECT_FALSE(h.processes.IsProcessRunning(old));
  EXPECT_NE(h.link->ServerProcessId(), old);
  ASSERT_TRUE(h.Pump([&] { return h.link->State() == ServerState::Ready; }));
  h.Run("NOTe new server");
  EXPECT_THAT(h.log.OutputText(), HasSubstr("\r\nnew server\r\n"));
}

TEST(ServerSession, QuestionsOfTheServerAreAnswered) {
  LinkHarness h;
  h.StartAndWaitReady();
  WriteWholeFile(h.Working("in.dat"), "1 2 3\r\n");

  h.prompts.Answer(ui::Reply::No, "Warning: Go on?");
  h.Run("ASK ERR 1 Go on?");
  EXPECT_THAT(h.log.OutputText(), HasSubstr("Reply: N\r\n"));
  EXPECT_EQ(h.prompts.Questions().back().title, "Tolvar ");
  EXPECT_EQ(h.prompts.Questions().back().buttons, ui::MessageButtons::YesNo);

  h.prompts.AnswerFile(h.Working("in.dat"));
  h.Run("ASK EXI 1 @Choose the data file");
  EXPECT_THAT(h.log.OutputText(), HasSubstr("Reply: @in.dat\r\n"));
  const ui::FileRequest& box = h.prompts.Questions().back().file;
  EXPECT_EQ(box.title, "Choose the data file");
  EXPECT_EQ(box.filter,
            "Worksheets (*.wor)|*.wor|Text files (*.txt)|*.txt|Data files (*.dat)|*.dat|Output files (*.out)|*.out|"
            "Rich Text Format (*.rtf)|*.rtf|Tolvar 1.x and 2.x Graphs (*.tgr)|*.tgr|All Files (*.*)|*.*|");
  EXPECT_EQ(box.flags, ui::kFilePathMustExist | ui::kFileHideReadOnly);

  // A cancelled file box: the empty reply, not "@" and nothing.
  h.prompts.AnswerFile(std::nullopt);
  h.Run("ASK EXI 1 @Choose the data file");
  EXPECT_THAT(h.log.OutputText(), HasSubstr("Reply: \r\n"));
  EXPECT_THAT(h.log.OutputText(), Not(HasSubstr("Reply: @\r\n")));

  h.prompts.AnswerInput("Ann", "Your name?");
  h.Run("ASK EXI 1 Your name?");
  EXPECT_THAT(h.log.OutputText(), HasSubstr("Reply: Ann\r\n"));

  // Odd levels above 1 are answered No without a box; level 0 only sets the status bar.
  h.Run("ASK ERR 3 Quietly");
  h.Run("ASK ERR 0 status.txt");
  EXPECT_THAT(h.log.Calls(), Contains("OnStatusPanel(server, \"Error: status.txt\")"));
  EXPECT_EQ(h.link->Counters().reply, 6);
  EXPECT_EQ(h.prompts.Questions().size(), 4u);
}

}  // namespace
}  // namespace tolvar::link::test
