// The working copy of the user's worksheet left in the transfer folder never undoes a later save
// of the user's file. The user's file survey.wor holds 162.5 in X2 row 1; while the real stand-in
// is busy with a slow command the user types 4242.5 there, and then the server (or the program
// itself) is killed by a signal. Whatever the user answers, 4242.5 stays in the user's file:
// - saved at the dead server's exit (or just before the server died), no older copy is left;
// - declined there, the copy kept holds the edit, and re-opened and saved it writes it;
// - a copy older than its file (the program killed after a save, or the file rewritten by
//   another program) is offered with both times and saves only under a name the user gives;
// - a copy that cannot be written at the exit (the disk full) is said once, in the exit's words.

#include <gmock/gmock.h>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <QProcess>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <set>
#include <span>

#include "frontend/core/config/configuration.h"
#include "frontend/shell/tests/program_fixture.h"
#include "frontend/shell/tests/x_session.h"
#include "frontend/shell/worksheet_window_host.h"
#include "frontend/worksheet/file/worksheet_file.h"
#include "frontend/worksheet/window/frm_worksheet.h"
#include "platform/conventions/dates.h"
#include "platform/ui/menus.h"

namespace tolvar::shell::test::recovery {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ScriptedKind = ui::test::ScriptedPrompts::Kind;
using ui::Reply;

constexpr const char* kSaveQuestion = "Do you want to save  the changes to the current worksheet?";
constexpr const char* kReopenSurvey = "Do you want to re-open the worksheet survey.wor?";
constexpr const char* kServerDead = "The Tolvar Server is not running.";
constexpr double kInTheFile = 162.5;
constexpr double kTyped = 4242.5;

// X2 row 1 of a worksheet file.
double X2Row1(const std::string& path) {
  return worksheet::LoadWorksheetFile(path).worksheet.columns.at(1).values.at(0);
}

// A file's modification time as the questions show it.
std::string ShownTime(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return "(no file)";
  return conv::GeneralDate(conv::LocalTimeSerial(info.st_mtim.tv_sec));
}

class WorksheetRecovery : public ::testing::Test {
 public:  // the roads of a test reach the fixture through a reference
  void SetUp() override {
    // "SLOw" keeps the server busy until it is killed.
    std::ofstream(Fixtures()) << "when SLOw*\n  delay 300000\nend\n";
    ::setenv("TLVSTART_FIXTURES", Fixtures().c_str(), 1);
    fs::create_directories(installation.Root() / "data");
    WriteUserFile(kInTheFile);
  }
  void TearDown() override { ::unsetenv("TLVSTART_FIXTURES"); }

  std::string Fixtures() const { return (installation.Root() / "slow.txt").string(); }
  std::string UserFile() const { return (installation.Root() / "data/survey.wor").string(); }
  std::string Copy() const { return installation.TransferFolder() + "survey.wor"; }

  // The user's file with `x2` in X2 row 1, as any program writes it.
  void WriteUserFile(double x2, std::int32_t rows = 2) { WriteWorksheet(UserFile(), x2, rows); }
  // A worksheet file with `x2` in X2 row 1 and `rows` rows in X1 and X2.
  static void WriteWorksheet(const std::string& path, double x2, std::int32_t rows) {
    worksheet::WorksheetSizes sizes;
    sizes.columns = 4;
    sizes.columnLength = std::max(10, rows);
    worksheet::Worksheet ws = worksheet::NewWorksheet(sizes);
    ws.columns[0] = {{1, 2}, worksheet::kVariate, 0, 0, "Plot"};
    ws.columns[1] = {{x2, 3}, worksheet::kVariate, 0, 0, "Yield"};
    for (std::int32_t row = 2; row < rows; ++row) {
      ws.columns[0].values.push_back(row + 1);
      ws.columns[1].values.push_back(row);
    }
    worksheet::SaveWorksheetFile(ws, path);
  }

  static worksheet::WorksheetWindowModel& Model(ProgramRun& run) {
    return dynamic_cast<worksheet::frmWorksheet&>(run.main->WorksheetWindow()->Window()).Model();
  }
  static double ShownX2Row1(ProgramRun& run) {
    const std::span<const double> values = Model(run).GetDataArray(2);
    return values.empty() ? -1 : values[0];
  }

  void OpenTheUsersFile(ProgramRun& run) {
    run.Start();
    ASSERT_TRUE(run.WaitUntilReady());
    run.main->Config().saveOutputOnExit.current = false;
    run.main->OpenWorksheetFile(UserFile(), false, false);
    ASSERT_TRUE(run.WaitForPanel("ws", "Current Worksheet: survey.wor "));
    ASSERT_TRUE(run.WaitUntilReady());
    ASSERT_EQ(ShownX2Row1(run), kInTheFile);
  }

  // "SLOw 1" runs; meanwhile `text` goes into the cell (grid row, column) and on to the busy
  // server, which never carries it out. With `send` false it waits in the window, as it does
  // until the window loses the activation.
  static void TypeWhileTheServerIsBusy(ProgramRun& run, std::int32_t row, std::int32_t col, const char* text,
                                       bool send = true) {
    run.main->Link()->SendCommand("SLOw 1");
    ASSERT_TRUE(WaitFor([&] { return run.Recorded().ends_with("SLOw 1\r\n\r\n"); }));
    worksheet::WorksheetWindowModel& model = Model(run);
    model.SetCurrentGridIndex(worksheet::kColumnsGrid);
    model.SetEditCell(row, col);
    ASSERT_TRUE(model.ValidateCellEdit(text, false));
    if (send) model.SubmitGridChanges();
  }

  // The server is killed by a signal; the user does not restart it, and answers `save` when
  // asked to save the worksheet.
  static void KillTheServer(ProgramRun& run, std::optional<Reply> save) {
    run.prompts.Answer(Reply::No, kServerDead);
    if (save) run.prompts.Answer(*save, kSaveQuestion);
    ASSERT_EQ(::kill(run.main->Link()->ServerProcessId(), SIGKILL), 0);
    ASSERT_TRUE(WaitFor([&] { return run.ended; }));
    EXPECT_EQ(run.prompts.Unanswered(), 0u);
  }

  static void SaveWithCtrlS(ProgramRun& run) {
    run.main->ActivateChild(run.main->WorksheetWindow()->Window());
    run.main->Menus().Find("mnuFileSave")->Trigger();
  }

  // The program `tolvar` itself opens the user's file (named on its command line), in this
  // installation's private folder; the file is then written as the program's File > Save writes
  // it, and the program is killed by a signal.
  void SaveInTheProgramAndKillIt() {
    const fs::path home = installation.Root() / "home";
    const std::string settings = (home / ".config/VQX/Tolvar/").string();
    fs::create_directories(settings);
    for (const char* name : {"Tlvdata.bbc", "Tlvdata.dat"})
      fs::copy_file(fs::path(TOLVAR_PROGRAM_DIR) / name, settings + name, fs::copy_options::overwrite_existing);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("HOME", QString::fromStdString(home.string()));
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString((home / ".config").string()));
    environment.insert("XDG_CONFIG_DIRS", QString::fromStdString((home / "etc/xdg").string()));
    environment.insert("XDG_DATA_HOME", QString::fromStdString((home / ".local/share").string()));
    environment.insert("XDG_CACHE_HOME", QString::fromStdString((home / ".cache").string()));
    // The same private folder, and so the same transfer folder, as the runs of this test.
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString((installation.Root() / "run").string()));
    program.setProcessEnvironment(environment);
    program.start(QString::fromStdString((fs::path(TOLVAR_PROGRAM_DIR) / "tolvar").string()),
                  {QString::fromStdString(UserFile())});
    ASSERT_TRUE(program.waitForStarted());
    const bool opened = WaitFor([&] { return fs::exists(Copy()) && fs::exists(Copy() + ".from"); });
    if (opened) WriteUserFile(kTyped);
    ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
    ASSERT_TRUE(program.waitForFinished(static_cast<int>(kBoundedWait.count())));
    ASSERT_TRUE(opened) << "the program did not open " << UserFile();
    ASSERT_EQ(program.exitStatus(), QProcess::CrashExit);
  }

  Installation installation;
};

// Saved at the exit after the server died, or just before it died: the copy goes with its
// record, and the next start offers nothing.
TEST_F(WorksheetRecovery, ASaveWhenTheServerDiedLeavesNoOlderCopyToOffer) {
  struct Road {
    const char* what;
    bool saveBeforeTheKill;
  };
  for (const Road road : {Road{"Yes to saving at the exit", false}, Road{"Ctrl+S before the server died", true}}) {
    SCOPED_TRACE(road.what);
    WriteUserFile(kInTheFile);
    {
      ProgramRun run(installation, WithWorksheetWindow());
      ASSERT_NO_FATAL_FAILURE(OpenTheUsersFile(run));
      ASSERT_NO_FATAL_FAILURE(TypeWhileTheServerIsBusy(run, 2, 2, "4242.5"));
      if (road.saveBeforeTheKill) SaveWithCtrlS(run);
      ASSERT_NO_FATAL_FAILURE(
          KillTheServer(run, road.saveBeforeTheKill ? std::nullopt : std::optional<Reply>(Reply::Yes)));
    }
    EXPECT_EQ(X2Row1(UserFile()), kTyped);
    EXPECT_FALSE(fs::exists(Copy()));
    EXPECT_FALSE(fs::exists(Copy() + ".from"));

    ProgramRun run(installation, WithWorksheetWindow());
    run.Start();
    ASSERT_TRUE(run.WaitForPanel("ws", "Current Worksheet: UNTITLED.WOR "));
    EXPECT_THAT(run.prompts.Questions(), IsEmpty());
    run.main->Config().saveOutputOnExit.current = false;
    run.main->Unload();
    EXPECT_EQ(X2Row1(UserFile()), kTyped);
  }
}

// Declined at the dead server's exit: the copy holds the edit that only an unsent transfer file
// held, and the worksheet re-opened from it saves the edit into the user's file.
TEST_F(WorksheetRecovery, ACopyKeptAtTheDeadServersExitHoldsTheEditAndSavesIt) {
  {
    ProgramRun run(installation, WithWorksheetWindow());
    ASSERT_NO_FATAL_FAILURE(OpenTheUsersFile(run));
    ASSERT_NO_FATAL_FAILURE(TypeWhileTheServerIsBusy(run, 2, 2, "4242.5"));
    ASSERT_NO_FATAL_FAILURE(KillTheServer(run, Reply::No));
  }
  EXPECT_EQ(X2Row1(UserFile()), kInTheFile);
  ASSERT_TRUE(fs::exists(Copy()));
  EXPECT_EQ(X2Row1(Copy()), kTyped);

  ProgramRun run(installation, WithWorksheetWindow());
  run.prompts.Answer(Reply::Yes, kReopenSurvey);
  run.Start();
  ASSERT_TRUE(run.WaitForPanel("ws", "Current Worksheet: survey.wor "));
  ASSERT_TRUE(run.WaitUntilReady());
  ASSERT_FALSE(run.prompts.Questions().empty());
  EXPECT_EQ(run.prompts.Questions()[0].text, kReopenSurvey);  // nothing changed since the copy
  EXPECT_EQ(ShownX2Row1(run), kTyped);
  run.main->Config().saveOutputOnExit.current = false;
  run.prompts.Answer(Reply::Yes, kSaveQuestion);
  run.main->Menus().Find("mnuFileExit")->Trigger();
  ASSERT_TRUE(WaitFor([&] { return run.ended; }));
  EXPECT_EQ(X2Row1(UserFile()), kTyped);
  EXPECT_TRUE(WaitFor([&] { return !fs::exists(Copy()) && !fs::exists(Copy() + ".from"); }));
}

// A copy older than the user's file: the program killed by a signal after its save, or the file
// rewritten by another program after the copy was made. The question says so with both times;
// the worksheet re-opened from the copy is saved only under a name the user gives, by File >
// Exit and by Ctrl+S alike.
TEST_F(WorksheetRecovery, ACopyOlderThanItsFileIsOfferedWithBothTimesAndNeverSavedOverIt) {
  struct Road {
    const char* what;
    std::function<void(WorksheetRecovery&)> leaveAnOlderCopy;
  };
  const Road roads[] = {
      {"the program killed after the save", [](WorksheetRecovery& test) { test.SaveInTheProgramAndKillIt(); }},
      {"the file rewritten by another program",
       [](WorksheetRecovery& test) {
         {
           ProgramRun run(test.installation, WithWorksheetWindow());
           ASSERT_NO_FATAL_FAILURE(test.OpenTheUsersFile(run));
           ASSERT_NO_FATAL_FAILURE(TypeWhileTheServerIsBusy(run, 2, 1, "7"));
           ASSERT_NO_FATAL_FAILURE(KillTheServer(run, Reply::No));
         }
         ASSERT_TRUE(fs::exists(test.Copy()));
         test.WriteUserFile(kTyped);
       }},
  };
  struct WayOut {
    const char* what;
    bool exit;  // File > Exit and Yes; else Ctrl+S
  };
  for (const Road& road : roads) {
    for (const WayOut way : {WayOut{"File > Exit", true}, WayOut{"Ctrl+S", false}}) {
      SCOPED_TRACE(std::string(road.what) + ", then " + way.what);
      WriteUserFile(kInTheFile);
      ASSERT_FALSE(fs::exists(Copy()));
      ASSERT_NO_FATAL_FAILURE(road.leaveAnOlderCopy(*this));
      ASSERT_EQ(X2Row1(UserFile()), kTyped);
      ASSERT_EQ(X2Row1(Copy()), kInTheFile);
      const std::string copyTime = ShownTime(Copy());
      const std::string fileTime = ShownTime(UserFile());

      ProgramRun run(installation, WithWorksheetWindow());
      run.prompts.Answer(Reply::Yes, kReopenSurvey);
      run.Start();
      ASSERT_TRUE(run.WaitForPanel("ws", "Current Worksheet: survey.wor "));
      ASSERT_TRUE(run.WaitUntilReady());
      run.main->Config().saveOutputOnExit.current = false;
      ASSERT_FALSE(run.prompts.Questions().empty());
      const std::string question = run.prompts.Questions()[0].text;
      EXPECT_THAT(question, HasSubstr(UserFile() + " was changed on " + fileTime));
      EXPECT_THAT(question, HasSubstr("after this copy of it was last changed on " + copyTime));
      EXPECT_EQ(ShownX2Row1(run), kInTheFile);

      const std::string elsewhere = (installation.Root() / "data/recovered.wor").string();
      if (way.exit) {
        run.prompts.Answer(Reply::Yes, kSaveQuestion).AnswerFile(elsewhere);
        run.main->Menus().Find("mnuFileExit")->Trigger();
        ASSERT_TRUE(WaitFor([&] { return run.ended; }));
        EXPECT_EQ(X2Row1(UserFile()), kTyped);
        ASSERT_TRUE(fs::exists(elsewhere));
        EXPECT_EQ(X2Row1(elsewhere), kInTheFile);
      } else {
        run.prompts.AnswerFile(std::nullopt);  // the name is asked for, and the user cancels
        SaveWithCtrlS(run);
      }
      EXPECT_EQ(run.prompts.Unanswered(), 0u);
      ASSERT_FALSE(run.prompts.Questions().empty());
      EXPECT_EQ(run.prompts.Questions().back().kind, ScriptedKind::File);
      EXPECT_EQ(X2Row1(UserFile()), kTyped);
      fs::remove(elsewhere);
    }
  }
}

// Files may grow to a few bytes (or `room` bytes) only while it lives, as on a full disk or under
// a file-size limit: a write that goes further fails ("File too large") instead of ending the
// process.
class FullDisk {
 public:
  explicit FullDisk(rlim_t room = 16) {
    ::getrlimit(RLIMIT_FSIZE, &was_);
    signal_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit full = was_;
    full.rlim_cur = room;
    ::setrlimit(RLIMIT_FSIZE, &full);
  }
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &was_);
    ::signal(SIGXFSZ, signal_);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit was_{};
  sighandler_t signal_ = SIG_DFL;
};

// The dead server's exit cannot write the edit into the copy: one message says so in the words
// of the exit (no server is restarted), what is lost and which file the next start offers.
TEST_F(WorksheetRecovery, ACopyTheFullDiskRefusesAtTheExitIsSaidOnceInTheExitsWords) {
  {
    ProgramRun run(installation, WithWorksheetWindow());
    ASSERT_NO_FATAL_FAILURE(OpenTheUsersFile(run));
    ASSERT_NO_FATAL_FAILURE(TypeWhileTheServerIsBusy(run, 2, 2, "4242.5"));
    const FullDisk full;
    run.prompts.Answer(Reply::No, kServerDead)
        .Answer(Reply::No, kSaveQuestion)
        .Answer(Reply::Ok, "could not be kept for the next start");
    ASSERT_EQ(::kill(run.main->Link()->ServerProcessId(), SIGKILL), 0);
    ASSERT_TRUE(WaitFor([&] { return run.ended; }));
    EXPECT_EQ(run.prompts.Unanswered(), 0u);
    ASSERT_EQ(run.prompts.Questions().size(), 3u);
    const ui::test::ScriptedPrompts::Question& said = run.prompts.Questions()[2];
    EXPECT_EQ(said.text, "The worksheet as the window shows it could not be kept for the next start. Cannot write " +
                             Copy() +
                             ": File too large.\r\n\r\nThe next start offers the worksheet as the server "
                             "last wrote it, from " +
                             Copy() + ": the edits made since then are lost.");
    EXPECT_EQ(said.icon, ui::MessageIcon::Exclamation);
  }
  // The copy is as the server left it, and is offered.
  ASSERT_TRUE(fs::exists(Copy()));
  EXPECT_EQ(X2Row1(Copy()), kInTheFile);
  EXPECT_EQ(X2Row1(UserFile()), kInTheFile);
  ProgramRun run(installation, WithWorksheetWindow());
  run.prompts.Answer(Reply::No, kReopenSurvey);
  run.Start();
  ASSERT_TRUE(run.WaitForPanel("ws", "Current Worksheet: UNTITLED.WOR "));
  EXPECT_EQ(run.prompts.Unanswered(), 0u);
}

// A worksheet larger than a file-size limit cannot be copied into the transfer folder as it is
// opened: the message names the cause, nothing of the copy stays there, and the next start
// offers nothing. A copy cut short that an earlier run left is not offered either: the start
// says where it lies.
TEST_F(WorksheetRecovery, ACopyThatCannotBeWrittenWholeIsSaidAndNeverOffered) {
  constexpr rlim_t kLimit = 64 * 1024;
  constexpr std::int32_t kRows = 20000;
  const auto startOffersNothing = [&](bool copyLeft) {
    ProgramRun run(installation, WithWorksheetWindow());
    if (copyLeft) run.prompts.Answer(Reply::Ok, "A worksheet left by an earlier run cannot be read");
    run.Start();
    ASSERT_TRUE(run.WaitForPanel("ws", "Current Worksheet: UNTITLED.WOR "));
    EXPECT_EQ(run.prompts.Questions().size(), copyLeft ? 1u : 0u);
    if (copyLeft) EXPECT_THAT(run.prompts.Questions()[0].text, HasSubstr("\r\n" + Copy() + " ("));
  };
  WriteUserFile(kInTheFile, kRows);
  ASSERT_GT(fs::file_size(UserFile()), kLimit);
  {
    ProgramRun run(installation, WithWorksheetWindow());
    run.Start();
    ASSERT_TRUE(run.WaitUntilReady());
    run.prompts.Answer(Reply::Ok, "Could not copy");
    {
      const FullDisk limit(kLimit);
      run.main->OpenWorksheetFile(UserFile(), false, false);
    }
    EXPECT_EQ(run.prompts.Unanswered(), 0u);
    ASSERT_EQ(run.prompts.Questions().size(), 1u);
    EXPECT_EQ(
        run.prompts.Questions()[0].text,
        "Could not copy the worksheet into the temporary folder. \r\nCannot write " + Copy() + ": File too large");
    for (const fs::directory_entry& entry : fs::directory_iterator(installation.TransferFolder()))
      EXPECT_THAT(entry.path().filename().string(), ::testing::Not(HasSubstr("survey"))) << "a partial copy";
  }
  ASSERT_NO_FATAL_FAILURE(startOffersNothing(false));

  WriteWorksheet(Copy(), kTyped, kRows);
  link::RecordCopyOrigin(Copy(), UserFile());
  fs::resize_file(Copy(), kLimit);
  ASSERT_NO_FATAL_FAILURE(startOffersNothing(true));
  EXPECT_EQ(fs::file_size(Copy()), kLimit) << "the copy cut short stays as it is";
}

// The installation's temporary folder, and so its transfer folder, on a small file system of its
// own, which Fill fills: every write there fails then, as on a full disk. Mounting needs the
// superuser (CI runs the tests as root); TOLVAR_NO_MOUNT_TESTS lets a test that cannot mount
// be skipped.
class SmallTransferDisk {
 public:
  explicit SmallTransferDisk(std::string folder) : folder_(std::move(folder)) {
    if (::mount("tolvar-tests", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k,mode=700") != 0)
      problem_ = "Cannot mount a small file system on " + folder_ + ": " + std::strerror(errno);
  }
  ~SmallTransferDisk() {
    if (problem_.empty()) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  SmallTransferDisk(const SmallTransferDisk&) = delete;
  SmallTransferDisk& operator=(const SmallTransferDisk&) = delete;

  // Why it could not be mounted; "" when it is.
  const std::string& Problem() const { return problem_; }

  // One file takes all the room left; Free gives it back.
  void Fill() const {
    const int fd = ::open((folder_ + "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    const std::string block(4096, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    const int error = errno;
    ::close(fd);
    ASSERT_EQ(error, ENOSPC);
  }
  void Free() const { fs::remove(folder_ + "filler"); }

 private:
  std::string folder_;
  std::string problem_;
};

bool HasLoneCarriageReturn(const std::string& text) {
  for (std::size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r', at + 1))
    if (at + 1 == text.size() || text[at + 1] != '\n') return true;
  return false;
}

// The server dies while the transfer folder is full and an edit waits in the worksheet window.
// Whatever the user answers, one box is up at a time: the dead-server question alone (the
// window, losing the activation to it, sends nothing to a server that has gone), then what the
// road taken says. The write that fails there is said once, with its file and reason, and no
// box holds a lone carriage return.
TEST_F(WorksheetRecovery, AFullTransferFolderAtTheServersDeathAsksOneQuestionAtATime) {
  const std::string deadServer =
      "The Tolvar Server is not running.\r\nClick 'Yes' if you wish to try to restart it.\r\nClick 'No' if you "
      "wish to exit from Tolvar.";
  const std::string diskFull = ": No space left on device";
  const std::string notKept =
      "The worksheet as the window shows it could not be kept for the next start. Cannot write " + Copy() + diskFull +
      ".\r\n\r\nThe next start offers the worksheet as the server last wrote it, from " + Copy() +
      ": the edits made since then are lost.";
  struct Road {
    const char* what;
    const char* name;                                  // of its pictures
    std::vector<std::pair<Reply, std::string>> boxes;  // each answer, and the box's whole text
  };
  const Road roads[] = {
      {"No: the program ends", "no", {{Reply::No, deadServer}, {Reply::No, kSaveQuestion}, {Reply::Ok, notKept}}},
      {"Yes: the server is restarted, and cannot be given its first command",
       "yes",
       {{Reply::Yes, deadServer},
        {Reply::Ok,
         "The worksheet as the window shows it could not be written for the restarted server, so the "
         "server opens it as it was left: recent edits may be missing from it.\r\n\r\nCannot write " +
             Copy() + diskFull},
        {Reply::No, "The Tolvar Server could not be restarted. Cannot write " + installation.TransferFolder() +
                        "A1.tra: Disk full.\r\n\r\n" + deadServer},
        {Reply::No, kSaveQuestion},
        {Reply::Ok, notKept}}},
  };
  const char* pictures = std::getenv("TOLVAR_SCREENSHOTS");
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    const SmallTransferDisk disk(installation.environment.tempFolder);
    if (!disk.Problem().empty() && std::getenv("TOLVAR_NO_MOUNT_TESTS")) GTEST_SKIP() << disk.Problem();
    ASSERT_EQ(disk.Problem(), "") << "(TOLVAR_NO_MOUNT_TESTS=1 skips this test)";
    {
      ProgramRun run(installation, WithWorksheetWindow());
      run.prompts.ShowBoxes(pictures ? std::string(pictures) + "/full_transfer_folder_" + road.name + "_box" : "");
      ASSERT_NO_FATAL_FAILURE(OpenTheUsersFile(run));
      ASSERT_NO_FATAL_FAILURE(TypeWhileTheServerIsBusy(run, 2, 2, "4242.5", false));
      ASSERT_NO_FATAL_FAILURE(disk.Fill());
      for (const auto& [reply, text] : road.boxes) run.prompts.Answer(reply, text);
      ASSERT_EQ(::kill(run.main->Link()->ServerProcessId(), SIGKILL), 0);
      ASSERT_TRUE(WaitFor([&] { return run.ended; }));
      EXPECT_EQ(run.prompts.MostBoxesAtOnce(), 1u);
      std::vector<std::string> asked;
      for (const ui::test::ScriptedPrompts::Question& question : run.prompts.Questions()) {
        asked.push_back(question.text);
        EXPECT_FALSE(HasLoneCarriageReturn(question.text)) << question.text;
      }
      std::vector<std::string> expected;
      for (const auto& box : road.boxes) expected.push_back(box.second);
      EXPECT_EQ(asked, expected);
    }
    EXPECT_EQ(X2Row1(UserFile()), kInTheFile);
    EXPECT_EQ(X2Row1(Copy()), kInTheFile) << "the copy is as the server last wrote it";
  }
}

// The same with a restart that fails ("Disk full" for its first command), as the user goes on
// from there. The edit that waited in the window (4242.5) is never lost without a word: kept in the
// copy for the next start once there is room again, saved in the user's file with no older copy
// left to offer, or handed to the next restart that works, whose server opens the worksheet.
TEST_F(WorksheetRecovery, AfterAFailedRestartTheEditIsKeptSavedOrReopenedAsWithoutOne) {
  const std::string deadServer = "The Tolvar Server is not running.";
  const std::string notWritten = "could not be written for the restarted server";
  const std::string notRestarted =
      "The Tolvar Server could not be restarted. Cannot write " + installation.TransferFolder() + "A1.tra: Disk full.";
  struct Road {
    const char* what;
    bool free;                                         // room is made while the failure is asked
    std::vector<std::pair<Reply, std::string>> boxes;  // after Yes, notWritten and the failure
    std::function<void(WorksheetRecovery&, ProgramRun&)> thenInTheRun;
    std::function<void(WorksheetRecovery&)> atTheNextStart;
  };
  const Road roads[] = {
      {"room made, then No and No to saving: the copy holds the edit for the next start",
       true,
       {{Reply::No, notRestarted}, {Reply::No, kSaveQuestion}},
       nullptr,
       [](WorksheetRecovery& test) {
         EXPECT_EQ(X2Row1(test.Copy()), kTyped);
         ProgramRun next(test.installation, WithWorksheetWindow());
         next.prompts.Answer(Reply::Yes, kReopenSurvey);
         next.Start();
         ASSERT_TRUE(next.WaitForPanel("ws", "Current Worksheet: survey.wor "));
         ASSERT_TRUE(next.WaitUntilReady());
         ASSERT_FALSE(next.prompts.Questions().empty());
         EXPECT_EQ(next.prompts.Questions()[0].text, kReopenSurvey);
         EXPECT_EQ(ShownX2Row1(next), kTyped);
       }},
      {"no room, then No and No to saving: the exit says the edit could not be kept",
       false,
       {{Reply::No, notRestarted},
        {Reply::No, kSaveQuestion},
        {Reply::Ok, "could not be kept for the next start. Cannot write " + Copy() + ": No space left on device"}},
       nullptr,
       [](WorksheetRecovery& test) { EXPECT_EQ(X2Row1(test.Copy()), kInTheFile); }},
      {"No and Yes to saving: the file holds the edit, and no copy is offered",
       false,
       {{Reply::No, notRestarted}, {Reply::Yes, kSaveQuestion}},
       nullptr,
       [](WorksheetRecovery& test) {
         EXPECT_EQ(X2Row1(test.UserFile()), kTyped);
         EXPECT_FALSE(fs::exists(test.Copy()));
         EXPECT_FALSE(fs::exists(test.Copy() + ".from"));
         ProgramRun next(test.installation, WithWorksheetWindow());
         next.Start();
         ASSERT_TRUE(next.WaitForPanel("ws", "Current Worksheet: UNTITLED.WOR "));
         EXPECT_THAT(next.prompts.Questions(), IsEmpty());
       }},
      {"room made, then Yes: the restart works and its server opens the worksheet",
       true,
       {{Reply::Yes, notRestarted}},
       [](WorksheetRecovery& test, ProgramRun& run) {
         EXPECT_TRUE(run.WaitForPanel("ws", "Current Worksheet: survey.wor ")) << run.Panel("ws");
         ASSERT_TRUE(run.WaitUntilReady());
         // Opened by the first server, and again by the restarted one.
         const std::string recorded = run.Recorded();
         const std::string open = "OPEn @" + test.Copy() + ";TEMP:DED ON";
         std::size_t opened = 0;
         for (std::size_t at = recorded.find(open); at != std::string::npos; at = recorded.find(open, at + 1)) ++opened;
         EXPECT_EQ(opened, 2u) << recorded;
         EXPECT_EQ(ShownX2Row1(run), kTyped);
         EXPECT_EQ(X2Row1(test.Copy()), kTyped);
       },
       nullptr},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    WriteUserFile(kInTheFile);
    const SmallTransferDisk disk(installation.environment.tempFolder);
    if (!disk.Problem().empty() && std::getenv("TOLVAR_NO_MOUNT_TESTS")) GTEST_SKIP() << disk.Problem();
    ASSERT_EQ(disk.Problem(), "") << "(TOLVAR_NO_MOUNT_TESTS=1 skips this test)";
    {
      ProgramRun run(installation, WithWorksheetWindow());
      fs::remove(run.RecordFile());
      run.prompts.ShowBoxes();
      ASSERT_NO_FATAL_FAILURE(OpenTheUsersFile(run));
      ASSERT_NO_FATAL_FAILURE(TypeWhileTheServerIsBusy(run, 2, 2, "4242.5", false));
      ASSERT_NO_FATAL_FAILURE(disk.Fill());
      run.prompts.Answer(Reply::Yes, deadServer).Answer(Reply::Ok, notWritten);
      for (std::size_t box = 0; box < road.boxes.size(); ++box) {
        run.prompts.Answer(road.boxes[box].first, road.boxes[box].second);
        if (box == 0 && road.free) run.prompts.Meanwhile([&] { disk.Free(); });
      }
      // The restarted server records what it is sent, after the "QUIt" the old one was sent.
      ::setenv("TLVSTART_RECORD", run.RecordFile().c_str(), 1);
      ASSERT_EQ(::kill(run.main->Link()->ServerProcessId(), SIGKILL), 0);
      if (road.thenInTheRun) {
        ASSERT_TRUE(WaitFor([&] { return run.prompts.Unanswered() == 0; }));
        road.thenInTheRun(*this, run);
      } else {
        ASSERT_TRUE(WaitFor([&] { return run.ended; }));
      }
      ::unsetenv("TLVSTART_RECORD");
      EXPECT_EQ(run.prompts.Unanswered(), 0u);
      EXPECT_EQ(run.prompts.MostBoxesAtOnce(), 1u);
    }
    disk.Free();
    if (road.atTheNextStart) road.atTheNextStart(*this);
    fs::remove(Copy());
    fs::remove(Copy() + ".from");
  }
}

// The program `tolvar` itself, under a limit on the size of the files it writes that was set
// before it started (as `prlimit --fsize` sets it): a worksheet larger than the limit, left by a
// run that did not end normally, is re-opened, the server is killed, and the user declines to
// restart it and to save. The copy cannot take the worksheet the window shows: the write fails,
// the message says so as on a full disk, and the program ends normally, the copy as it was.
TEST_F(WorksheetRecovery, UnderAFileSizeLimitTheExitSaysTheCopyCannotBeKeptAndEndsNormally) {
  constexpr rlim_t kLimit = 64 * 1024;
  constexpr std::uint32_t kReturn = 0xff0d;
  constexpr std::int32_t kRows = 20000;
  XSession x;
  ASSERT_FALSE(x.Display().empty()) << "Xvfb could not be started";
  WriteUserFile(kInTheFile, kRows);
  fs::create_directories(installation.TransferFolder());
  fs::permissions(installation.TransferFolder(), fs::perms::owner_all, fs::perm_options::replace);
  WriteWorksheet(Copy(), kTyped, kRows);
  ASSERT_GT(fs::file_size(Copy()), kLimit);
  link::RecordCopyOrigin(Copy(), UserFile());
  fs::last_write_time(UserFile(), fs::last_write_time(Copy()) - std::chrono::hours(1));
  // The installation's root is the home: its run folder holds the transfer folder.
  const fs::path home = installation.Root();
  ASSERT_TRUE(InstallQuietSettings((home / ".config/VQX/Tolvar/").string()));
  // Once the worksheet is open, the server has the program open a spool file, and waits.
  const std::string opened = (home / "opened.spo").string();
  const std::string fixtures = (home / "fixtures.txt").string();
  testkit::WriteWholeFile(fixtures, "when DED ON\n  message SPO|0|0|1|" + opened + "\n  delay 600000\nend\n");
  const pid_t program = x.StartProgram((fs::path(TOLVAR_PROGRAM_DIR) / "tolvar").string(), {}, home,
                                       {"TLVSTART_FIXTURES=" + fixtures}, kLimit);
  ASSERT_GT(program, 0);
  // The one box up is answered with `key`, pressed until the box goes; false when none came.
  const auto answer = [&](std::uint32_t key) {
    const std::vector<xcb_window_t> boxes = x.WaitForDialogueBoxes(program);
    if (boxes.empty()) return false;
    EXPECT_EQ(boxes.size(), 1u) << "boxes up at once";
    for (int press = 0; press < 20 && x.IsShown(boxes.back()); ++press) {
      x.Focus(boxes.back());
      x.Key(boxes.back(), key);
      WaitFor([&] { return !x.IsShown(boxes.back()); }, std::chrono::seconds(1));
    }
    return !x.IsShown(boxes.back());
  };
  EXPECT_TRUE(answer('y')) << "the worksheet left was not offered";
  EXPECT_TRUE(WaitFor([&] { return fs::exists(opened); })) << "the worksheet was not opened";
  const std::set<pid_t> servers = ChildrenNamed(program, "tlvstart");
  EXPECT_EQ(servers.size(), 1u);
  for (const pid_t server : servers) ::kill(server, SIGKILL);
  EXPECT_TRUE(answer('n')) << "no dead-server question";
  EXPECT_TRUE(answer('n')) << "no save question";
  EXPECT_TRUE(answer(kReturn)) << "no message that the copy cannot be kept";
  const std::optional<int> status = WaitForEnd(program, kBoundedWait);
  EndIfRunning(program);
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  EXPECT_FALSE(WIFSIGNALED(*status)) << "ended by signal " << WTERMSIG(*status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  EXPECT_EQ(X2Row1(Copy()), kTyped) << "the copy is as it was left";
  EXPECT_EQ(X2Row1(UserFile()), kInTheFile);
}

}  // namespace
}  // namespace tolvar::shell::test::recovery
