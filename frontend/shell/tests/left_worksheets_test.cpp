// A worksheet left in the transfer folder by a run whose server died, with the real stand-in
// killed by a signal in the middle of a command: the next start offers it again, and what it
// holds is the user's until the user says otherwise. It opens as a changed worksheet of the
// file it was copied from, so every way out asks whether to save it and saving writes that
// file; after a further crash it is offered again under the same name.

#include <gmock/gmock.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/xattr.h>

#include <fstream>

#include "frontend/core/config/configuration.h"
#include "frontend/shell/tests/program_fixture.h"
#include "frontend/shell/worksheet_window_host.h"
#include "frontend/worksheet/file/worksheet_file.h"
#include "platform/ui/menus.h"

namespace tolvar::shell::test {
namespace {

using ::testing::ElementsAre;
using ui::Reply;

constexpr const char* kSaveQuestion = "Do you want to save  the changes to the current worksheet?";
constexpr const char* kReopenSurvey = "Do you want to re-open the worksheet survey.wor?";

std::vector<std::string> ColumnNames(const std::string& path) {
  const worksheet::ReadResult read = worksheet::LoadWorksheetFile(path);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < 2 && i < read.worksheet.columns.size(); ++i) names.push_back(read.worksheet.columns[i].name);
  return names;
}

class LeftWorksheets : public ::testing::Test {
 protected:
  void SetUp() override {
    // "SLOw" keeps the server busy until it is killed.
    std::ofstream(Fixtures()) << "when SLOw*\n  delay 600000\nend\n";
    ::setenv("TLVSTART_FIXTURES", Fixtures().c_str(), 1);
    fs::create_directories(installation.Root() / "data");
    worksheet::WorksheetSizes sizes;
    sizes.columns = 4;
    sizes.columnLength = 10;
    worksheet::SaveWorksheetFile(worksheet::NewWorksheet(sizes), UserFile());
  }
  void TearDown() override { ::unsetenv("TLVSTART_FIXTURES"); }

  std::string Fixtures() const { return (installation.Root() / "slow.txt").string(); }
  std::string UserFile() const { return (installation.Root() / "data/survey.wor").string(); }
  std::string Copy() const { return installation.TransferFolder() + "survey.wor"; }

  // A run that opens the user's file, adds a column and ends when its server dies while it
  // runs a command; the user answers No to every question. The working copy keeps the column.
  void RunThatCrashes() {
    ProgramRun run(installation, WithWorksheetWindow());
    run.Start();
    ASSERT_TRUE(run.WaitUntilReady());
    run.main->OpenWorksheetFile(UserFile(), false, false);
    ASSERT_TRUE(run.WaitForPanel("ws", "Current Worksheet: survey.wor "));
    ASSERT_TRUE(run.WaitUntilReady());
    run.main->Link()->SendCommand("ENTer 'Added';DATa 4 5 6");
    ASSERT_TRUE(run.WaitUntilReady());
    ASSERT_EQ(run.main->WorksheetWindow()->View().GetColumnName(1), "Added");
    CrashAndDecline(run);
  }

  // A run that adds a column to its new untitled worksheet and ends as RunThatCrashes does.
  void UntitledRunThatCrashes() {
    ProgramRun run(installation, WithWorksheetWindow());
    run.Start();
    ASSERT_TRUE(run.WaitForPanel("ws", "Current Worksheet: UNTITLED.WOR "));
    ASSERT_TRUE(run.WaitUntilReady());
    run.main->Link()->SendCommand("ENTer 'Added';DATa 4 5 6");
    ASSERT_TRUE(run.WaitUntilReady());
    ASSERT_EQ(run.main->WorksheetWindow()->View().GetColumnName(1), "Added");
    CrashAndDecline(run, installation.TransferFolder() + "UNTITLED.WOR");
  }

  // Kills the server in the middle of a command; the user declines to restart it and to save.
  // The working copy `copy` keeps the column.
  void CrashAndDecline(ProgramRun& run, std::string copy = {}) {
    if (copy.empty()) copy = Copy();
    link::ServerLink& link = *run.main->Link();
    link.SendCommand("SLOw");
    ASSERT_TRUE(WaitFor([&] { return run.Recorded().ends_with("SLOw\r\n\r\n"); }));
    run.prompts.Answer(Reply::No, "The Tolvar Server is not running.").Answer(Reply::No, kSaveQuestion);
    ASSERT_EQ(::kill(link.ServerProcessId(), SIGKILL), 0);
    ASSERT_TRUE(WaitFor([&] { return run.ended; }));
    ASSERT_THAT(ColumnNames(copy), ElementsAre("Added", ""));
    ASSERT_THAT(ColumnNames(UserFile()), ElementsAre("", ""));
  }

  // A start that answers Yes to re-opening the copy: the column is shown, not yet saved.
  void Reopen(ProgramRun& run) {
    run.prompts.Answer(Reply::Yes, kReopenSurvey);
    run.Start();
    ASSERT_TRUE(run.WaitForPanel("ws", "Current Worksheet: survey.wor "));
    ASSERT_TRUE(run.WaitUntilReady());
    ASSERT_EQ(run.main->WorksheetWindow()->View().GetColumnName(1), "Added");
    ASSERT_TRUE(run.main->WorksheetWindow()->HasUnsavedChanges());
  }

  Installation installation;
};

TEST_F(LeftWorksheets, EveryWayOutAsksToSaveTheReopenedWorksheetIntoItsOwnFile) {
  struct WayOut {
    const char* name;
    std::function<void(ProgramRun&)> take;
    bool endsTheProgram;
  };
  const WayOut ways[] = {
      {"File > Exit", [](ProgramRun& run) { run.main->Menus().Find("mnuFileExit")->Trigger(); }, true},
      {"the close box (Alt+F4)", [](ProgramRun& run) { run.main->Unload(ui::UnloadMode::ControlMenu); }, true},
      {"File > Close Worksheet", [](ProgramRun& run) { run.main->Menus().Find("mnuFileCloseWorksheet")->Trigger(); },
       false},
  };
  for (const WayOut& way : ways) {
    SCOPED_TRACE(way.name);
    fs::copy_file(UserFile(), UserFile() + ".was", fs::copy_options::overwrite_existing);
    ASSERT_NO_FATAL_FAILURE(RunThatCrashes());
    ProgramRun run(installation, WithWorksheetWindow());
    ASSERT_NO_FATAL_FAILURE(Reopen(run));
    run.main->Config().saveOutputOnExit.current = false;  // the start read the configuration

    run.prompts.Answer(Reply::Yes, kSaveQuestion);
    way.take(run);
    if (way.endsTheProgram) {
      ASSERT_TRUE(WaitFor([&] { return run.ended; }));
    } else {
      ASSERT_TRUE(run.WaitForPanel("ws", "No Current Worksheet "));
    }
    EXPECT_EQ(run.prompts.Unanswered(), 0u);
    EXPECT_THAT(ColumnNames(UserFile()), ElementsAre("Added", ""));
    // Once saved, the copy has had its day, and nothing is offered at the next start.
    EXPECT_TRUE(WaitFor([&] { return !fs::exists(Copy()); }));
    EXPECT_FALSE(fs::exists(Copy() + ".from"));
    if (!way.endsTheProgram) run.main->Unload();
    fs::rename(UserFile() + ".was", UserFile());
  }
}

TEST_F(LeftWorksheets, AfterAFurtherCrashTheWorksheetIsStillTheUsersFile) {
  ASSERT_NO_FATAL_FAILURE(RunThatCrashes());
  {
    ProgramRun run(installation, WithWorksheetWindow());
    ASSERT_NO_FATAL_FAILURE(Reopen(run));
    ASSERT_NO_FATAL_FAILURE(CrashAndDecline(run));
  }
  ProgramRun run(installation, WithWorksheetWindow());
  ASSERT_NO_FATAL_FAILURE(Reopen(run));
  // File > Save writes the file the copy came from, asking for no name.
  run.main->ActivateChild(run.main->WorksheetWindow()->Window());
  run.main->Menus().Find("mnuFileSave")->Trigger();
  EXPECT_THAT(ColumnNames(UserFile()), ElementsAre("Added", ""));
  EXPECT_FALSE(run.main->WorksheetWindow()->HasUnsavedChanges());
  EXPECT_EQ(run.prompts.Questions().size(), 1u);  // the re-open question alone
  ASSERT_FALSE(run.main->Config().fileList.empty());
  EXPECT_EQ(config::RecentFilePath(run.main->Config().fileList[0].tag), UserFile());
}

// Esc or the close box on the re-open question keeps the copy: this run's own worksheets never
// take its place (the untitled one moves to a free name, as New Worksheet makes its file anew;
// the user's file opened meanwhile gets a copy of another name), and the next start offers it.
TEST_F(LeftWorksheets, EscOrTheCloseBoxKeepsTheCopyAndTheNextStartOffersItAgain) {
  struct Road {
    const char* what;
    std::function<void()> crash;
    std::string left;       // the copy the run that crashed left
    std::string offeredAs;  // the name a later start offers it under
  };
  const Road roads[] = {
      {"a copy of the user's file", [this] { RunThatCrashes(); }, "survey.wor", "survey.wor"},
      {"an untitled worksheet", [this] { UntitledRunThatCrashes(); }, "UNTITLED.WOR", "UNTITLED_2.WOR"},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    ASSERT_NO_FATAL_FAILURE(road.crash());
    const std::string left = installation.TransferFolder() + road.left;
    const std::string kept = installation.TransferFolder() + road.offeredAs;
    {
      ProgramRun run(installation, WithWorksheetWindow());
      run.prompts.Answer(Reply::Dismissed, "Do you want to re-open the worksheet " + road.left + "?");
      run.Start();
      ASSERT_TRUE(run.WaitForPanel("ws", "Current Worksheet: UNTITLED.WOR "));
      ASSERT_TRUE(run.WaitUntilReady());
      ASSERT_TRUE(fs::exists(kept));
      // The user opens the file of the same name, and closes it again.
      run.main->OpenWorksheetFile(UserFile(), false, false);
      ASSERT_TRUE(run.WaitUntilReady());
      ASSERT_THAT(ColumnNames(UserFile()), ElementsAre("", ""));
      run.main->Menus().Find("mnuFileCloseWorksheet")->Trigger();
      ASSERT_TRUE(run.WaitForPanel("ws", "No Current Worksheet "));
      run.main->Config().saveOutputOnExit.current = false;
      run.main->Unload();
      ASSERT_TRUE(run.ended);
      EXPECT_EQ(run.prompts.Unanswered(), 0u);
    }
    ASSERT_TRUE(fs::exists(kept)) << "a worksheet of the run after took its place";
    ASSERT_THAT(ColumnNames(kept), ElementsAre("Added", ""));

    ProgramRun run(installation, WithWorksheetWindow());
    run.prompts.Answer(Reply::Yes, "Do you want to re-open the worksheet " + road.offeredAs + "?");
    run.Start();
    ASSERT_TRUE(run.WaitForPanel("ws", "Current Worksheet: " + road.offeredAs + " "));
    ASSERT_TRUE(run.WaitUntilReady());
    EXPECT_EQ(run.main->WorksheetWindow()->View().GetColumnName(1), "Added");
    EXPECT_TRUE(run.main->WorksheetWindow()->HasUnsavedChanges());
    EXPECT_EQ(run.prompts.Unanswered(), 0u);
    run.main->Config().saveOutputOnExit.current = false;
    run.prompts.Answer(Reply::No, kSaveQuestion);
    run.main->Unload();
    fs::remove(left);
    fs::remove(kept);
  }
}

// Worksheets left by an earlier run that do not read as worksheets (copies cut short) are never
// offered, but the start says where they lie, and keeps them: New Worksheet moves a left
// untitled one aside, and the user's file of the same name as the other opens through a copy of
// another name. The next start says where they lie again.
TEST_F(LeftWorksheets, CopiesThatDoNotReadAreSaidAtStartAndKept) {
  const std::string whole = ReadWholeFile(UserFile());
  const std::string cut = whole.substr(0, whole.size() / 2);
  const std::string transfer = installation.TransferFolder();
  fs::create_directories(transfer);
  fs::permissions(transfer, fs::perms::owner_all, fs::perm_options::replace);
  testkit::WriteWholeFile(Copy(), cut);
  testkit::WriteWholeFile(transfer + "UNTITLED.WOR", cut);
  const std::string untitledKept = transfer + "UNTITLED_2.WOR";
  // A start: it says where the copies lie, and keeps them.
  const auto start = [&](ProgramRun& run) {
    run.prompts.Answer(Reply::Ok, "cannot be read");
    run.Start();
    ASSERT_TRUE(run.WaitForPanel("ws", "Current Worksheet: UNTITLED.WOR "));
    ASSERT_TRUE(run.WaitUntilReady());
    ASSERT_EQ(run.prompts.Questions().size(), 1u);
    const std::string& note = run.prompts.Questions()[0].text;
    EXPECT_TRUE(note.starts_with("Worksheets left by an earlier run cannot be read, so they are not offered for "
                                 "re-opening. They are kept where they are:\r\n" +
                                 untitledKept + " ("))
        << note;
    EXPECT_THAT(note, ::testing::HasSubstr("\r\n" + Copy() + " ("));
    EXPECT_EQ(run.prompts.Unanswered(), 0u);
    EXPECT_EQ(ReadWholeFile(Copy()), cut);
    EXPECT_EQ(ReadWholeFile(untitledKept), cut);
    run.main->Config().saveOutputOnExit.current = false;
  };
  {
    ProgramRun run(installation, WithWorksheetWindow());
    ASSERT_NO_FATAL_FAILURE(start(run));
    run.main->OpenWorksheetFile(UserFile(), false, false);
    const std::string opened = "OPEn @" + transfer + "survey_2.wor;TEMP:DED ON\r\n\r\n";
    ASSERT_TRUE(WaitFor([&] { return run.Recorded().ends_with(opened); })) << run.Recorded();
    ASSERT_TRUE(run.WaitUntilReady());
    EXPECT_EQ(ReadWholeFile(Copy()), cut) << "the user's file was copied over the copy left";
    run.main->Unload();
    ASSERT_TRUE(run.ended);
  }
  ProgramRun run(installation, WithWorksheetWindow());
  ASSERT_NO_FATAL_FAILURE(start(run));
  run.main->Unload();
}

// The copy of old bytes that a writer killed in the middle of a write in place left in the
// system's temporary folder, or in the work folder of a converter run killed with the program,
// is said at start, with the file it is of, and kept; another file there of a name like it is
// not taken for one.
TEST_F(LeftWorksheets, OldContentsLeftByAKilledWriterAreSaidAtStartAndKept) {
  const fs::path folder = installation.Root() / "system temporary";
  installation.environment.oldContentsFolder = folder.string();
  const fs::path copy = folder / "tolvar-old-survey.wor.Ab12Cd";
  testkit::WriteWholeFile(copy, "old bytes");
  ASSERT_EQ(::setxattr(copy.c_str(), "user.tolvar.file", UserFile().data(), UserFile().size(), 0), 0);
  testkit::WriteWholeFile(folder / "tolvar-old-notes.txt", "not a copy");
  const fs::path converterCopy =
      fs::path(installation.environment.tempFolder) / "work-Zy98Xw" / "tolvar-old-target.wor.Ef34Gh";
  testkit::WriteWholeFile(converterCopy, "older bytes");
  ProgramRun run(installation, WithWorksheetWindow());
  run.prompts.Answer(Reply::Ok, "left copies");
  run.Start();
  ASSERT_TRUE(run.WaitUntilReady());
  ASSERT_EQ(run.prompts.Questions().size(), 1u);
  EXPECT_EQ(run.prompts.Questions()[0].text,
            "Programs ended while they wrote over files left copies of the files' old contents. They are kept where "
            "they are:\r\n" + copy.string() + " (the old contents of " + UserFile() + ")\r\n" +
                converterCopy.string());
  EXPECT_EQ(run.prompts.Unanswered(), 0u);
  EXPECT_EQ(ReadWholeFile(copy), "old bytes");
  EXPECT_EQ(ReadWholeFile(converterCopy), "older bytes");
  run.main->Config().saveOutputOnExit.current = false;
  run.main->Unload();
}

// Declining to re-open a copy deletes it with its record: a later copy of the same name, from
// a new worksheet, is not taken for the user's file.
TEST_F(LeftWorksheets, DecliningToReopenForgetsTheCopyAndWhereItCameFrom) {
  ASSERT_NO_FATAL_FAILURE(RunThatCrashes());
  ASSERT_TRUE(fs::exists(Copy() + ".from"));
  ProgramRun run(installation, WithWorksheetWindow());
  run.prompts.Answer(Reply::No, kReopenSurvey);
  run.Start();
  ASSERT_TRUE(run.WaitForPanel("ws", "Current Worksheet: UNTITLED.WOR "));
  EXPECT_FALSE(fs::exists(Copy()));
  EXPECT_FALSE(fs::exists(Copy() + ".from"));
}

}  // namespace
}  // namespace tolvar::shell::test
