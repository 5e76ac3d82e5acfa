// The server's working copies of worksheets in the transfer folder, with the real stand-in and
// the real worksheet window: a restart after the server died reopens the copy the window shows,
// changes kept; and a second file of the same name never overwrites the copy the server has open.

#include <gmock/gmock.h>

#include <signal.h>
#include <sys/stat.h>
#include <stdlib.h>

#include "frontend/shell/tests/program_fixture.h"
#include "frontend/shell/worksheet_window_host.h"
#include "frontend/worksheet/file/worksheet_file.h"
#include "platform/conventions/numbers.h"
#include "platform/ui/menus.h"
#include "testing/file_owner.h"

namespace tolvar::shell::test {
namespace {

using ::testing::HasSubstr;
using ui::Reply;

// The column names of a worksheet file, as the server left it.
std::vector<std::string> ColumnNames(const std::string& path, std::size_t count) {
  const worksheet::ReadResult read = worksheet::LoadWorksheetFile(path);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < count && i < read.worksheet.columns.size(); ++i)
    names.push_back(read.worksheet.columns[i].name);
  return names;
}

// A small worksheet file of the user's.
std::string UserWorksheet(const std::string& folder, const std::string& title) {
  fs::create_directories(folder);
  worksheet::WorksheetSizes sizes;
  sizes.columns = 4;
  sizes.columnLength = 10;
  worksheet::Worksheet ws = worksheet::NewWorksheet(sizes);
  ws.title = title;
  const std::string path = folder + "survey.wor";
  worksheet::SaveWorksheetFile(ws, path);
  return path;
}

class WorksheetCopies : public ::testing::Test {
 protected:
  void SetUp() override {
    run.Start();
    ASSERT_TRUE(run.WaitForPanel("ws", "Current Worksheet: UNTITLED.WOR "));
    ASSERT_TRUE(run.WaitUntilReady());
    // The servers started from here on record into the same file.
    ::setenv("TLVSTART_RECORD", run.RecordFile().c_str(), 1);
  }
  void TearDown() override { ::unsetenv("TLVSTART_RECORD"); }

  link::ServerLink& Link() { return *run.main->Link(); }
  WorksheetWindowHost& Window() { return *run.main->WorksheetWindow(); }
  std::string Transfer(const std::string& name) const { return installation.TransferFolder() + name; }

  // Sends the command and waits until the server has carried it out.
  void Run(const std::string& command) {
    Link().SendCommand(command);
    ASSERT_TRUE(WaitFor([&] { return Link().State() == link::ServerState::Ready; })) << command;
  }

  // Kills the server and answers Yes to the restart: the new server is up and has had its
  // settings (and whatever the reopening sent).
  void KillAndRestart() {
    const pid_t old = Link().ServerProcessId();
    ASSERT_EQ(::kill(old, SIGKILL), 0);
    run.prompts.Answer(Reply::Yes, "The Tolvar Server is not running.");
    ASSERT_TRUE(WaitFor([&] { return Link().ServerProcessId() != old; }));
    ASSERT_TRUE(run.WaitUntilReady());
  }

  Installation installation;
  ProgramRun run{installation, WithWorksheetWindow()};
};

TEST_F(WorksheetCopies, ARestartReopensTheUntitledWorksheetWithItsChanges) {
  Run("NAMe X1 'Before'");
  KillAndRestart();
  ASSERT_TRUE(run.WaitForPanel("ws", "Current Worksheet: UNTITLED.WOR "));
  EXPECT_THAT(run.Recorded(), HasSubstr("NAMe X1 'Before'\r\n\r\nOPEn @" + Transfer("UNTITLED.WOR") +
                                        ";TEMP:DED ON\r\n\r\nCOL "));
  EXPECT_EQ(Link().CurrentWorksheetPath(), Transfer("UNTITLED.WOR"));

  // The new server works on the same worksheet: a change now joins the one from before.
  Run("NAMe X2 'After'");
  EXPECT_THAT(ColumnNames(Transfer("UNTITLED.WOR"), 2), ::testing::ElementsAre("Before", "After"));
  EXPECT_EQ(Window().View().GetColumnName(1), "Before");
  EXPECT_EQ(Window().View().GetColumnName(2), "After");
  EXPECT_TRUE(Window().HasUnsavedChanges());
  EXPECT_TRUE(Window().Window().IsLoaded());
}

TEST_F(WorksheetCopies, ARestartReopensTheCopyOfAFileNotTheFileItself) {
  const std::string file = UserWorksheet(installation.Root().string() + "/data/", "On disk");
  run.main->OpenWorksheetFile(file, false, false);
  ASSERT_TRUE(run.WaitForPanel("ws", "Current Worksheet: survey.wor "));
  ASSERT_TRUE(run.WaitUntilReady());
  Run("NAMe X1 'Unsaved'");

  KillAndRestart();
  ASSERT_TRUE(run.WaitForPanel("ws", "Current Worksheet: survey.wor "));
  EXPECT_THAT(run.Recorded(), HasSubstr("OPEn @" + Transfer("survey.wor") + ";TEMP:DED ON\r\n\r\nCOL "));
  Run("NAMe X2 'After'");
  EXPECT_THAT(ColumnNames(Transfer("survey.wor"), 2), ::testing::ElementsAre("Unsaved", "After"));
  EXPECT_THAT(ColumnNames(file, 2), ::testing::ElementsAre("", ""));  // the user's file as it was
  EXPECT_TRUE(Window().HasUnsavedChanges());
  // No question but the restart's: nothing was refused as "already open".
  EXPECT_EQ(run.prompts.Questions().size(), 1u);
}

TEST_F(WorksheetCopies, ACopyThatIsGoneIsNotClaimedAfterARestart) {
  fs::remove(Transfer("UNTITLED.WOR"));
  run.prompts.Answer(Reply::Yes, "The Tolvar Server is not running.")
      .Answer(Reply::Ok, "The worksheet UNTITLED.WOR could not be opened again after the restart of the server");
  const pid_t old = Link().ServerProcessId();
  ASSERT_EQ(::kill(old, SIGKILL), 0);
  ASSERT_TRUE(WaitFor([&] { return Link().ServerProcessId() != old; }));
  ASSERT_TRUE(run.WaitUntilReady());
  EXPECT_EQ(run.Panel("ws"), "No Current Worksheet ");
  EXPECT_EQ(Link().CurrentWorksheetPath(), "");
  EXPECT_FALSE(Window().Window().IsLoaded());
  EXPECT_FALSE(run.main->Menus().Find("mnuManage")->Enabled());
  EXPECT_THAT(run.Recorded(), ::testing::Not(HasSubstr("OPEn @")));
}

TEST_F(WorksheetCopies, AnotherFileOfTheSameNameGetsACopyOfItsOwn) {
  const std::string first = UserWorksheet(installation.Root().string() + "/a/", "First");
  const std::string second = UserWorksheet(installation.Root().string() + "/b/", "Second");
  run.main->OpenWorksheetFile(first, false, false);
  ASSERT_TRUE(run.WaitForPanel("ws", "Current Worksheet: survey.wor "));
  Run("NAMe X1 'Edited'");

  run.prompts.Answer(Reply::No, "Do you want to save  the changes to the current worksheet?");
  run.main->OpenWorksheetFile(second, false, false);
  ASSERT_TRUE(run.WaitForPanel("ws", "Current Worksheet: survey_2.wor "));
  EXPECT_THAT(run.Recorded(), HasSubstr("OPEn @" + Transfer("survey_2.wor") + ";TEMP:DED ON\r\n\r\n"));
  EXPECT_EQ(Window().View().GetTitle(), "Second");
  // The first worksheet's copy goes once the server has the second open: its change was declined.
  EXPECT_FALSE(fs::exists(Transfer("survey.wor")));

  // Opening the first again while the second is current uses the plain name once more.
  run.main->OpenWorksheetFile(first, false, false);
  ASSERT_TRUE(run.WaitForPanel("ws", "Current Worksheet: survey.wor "));
  EXPECT_EQ(run.prompts.Questions().size(), 1u);  // only whether to save the edited first one
}

// ---- File > Save, Save As and Close Worksheet ------------------------------------------------

// The rows of a text file (CR LF, CR or LF line ends), each cut at its commas.
std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::string line;
  const auto endLine = [&] {
    if (line.empty()) return;
    std::vector<std::string> fields(1);
    for (const char c : line) {
      if (c == ',') fields.emplace_back();
      else if (c != '"') fields.back() += c;
    }
    rows.push_back(std::move(fields));
    line.clear();
  };
  for (const char c : text) {
    if (c == '\r' || c == '\n') endLine();
    else line += c;
  }
  endLine();
  return rows;
}

class SavingWorksheets : public WorksheetCopies {
 protected:
  void Trigger(const char* item) {
    run.main->ActivateChild(Window().Window());
    run.main->Menus().Find(item)->Trigger();
  }
  std::string Shown(std::int32_t column, std::int32_t row) const {
    const worksheet::WorksheetValue value = run.main->WorksheetWindow()->View().GetDataValue(3, column, row);
    if (const double* number = std::get_if<double>(&value)) return conv::CStr(*number);
    return {};
  }
};

TEST_F(SavingWorksheets, SaveAsWritesWhatBothWorksheetReadersReadAndTheServerOpensIt) {
  Run("ENTer X1\r\n1.5\r\n2\r\n-3.25\r\n\r\nENTer X2\r\n10\r\n20\r\n30\r\n\r\nNAMe X1 'Height' X2 'Site'");
  const std::string data = installation.Root().string() + "/data/";
  fs::create_directories(data);
  const std::string saved = data + "survey.wor";
  run.prompts.AnswerFile(saved);
  Trigger("mnuFileSaveAs");
  ASSERT_EQ(run.prompts.Questions().size(), 1u);
  EXPECT_EQ(run.prompts.Questions()[0].file.title, "Save Worksheet As");
  EXPECT_EQ(run.prompts.Questions()[0].file.fileName, "*.wor");  // UNTITLED.WOR is no name to propose
  ASSERT_TRUE(WaitFor([&] { return Link().CurrentWorksheetPath() == saved; }));
  ASSERT_TRUE(run.WaitForPanel("ws", "Current Worksheet: survey.wor "));
  EXPECT_THAT(run.Recorded(), HasSubstr("OPEn @" + saved + ":DED ON\r\n"));

  // The front end's reader.
  const worksheet::Worksheet ws = worksheet::LoadWorksheetFile(saved).worksheet;
  for (std::int32_t c = 1; c <= 2; ++c)
    for (std::int32_t r = 1; r <= 3; ++r)
      EXPECT_EQ(conv::CStr(ws.columns[static_cast<std::size_t>(c) - 1].values.at(static_cast<std::size_t>(r) - 1)),
                Shown(c, r))
          << "X" << c << " row " << r;
  // The converter's reader, through the converter itself.
  const std::string csv = installation.Root().string() + "/survey.csv";
  ASSERT_EQ(std::system(("\"" SHEETMILL_PATH "\" \"" + saved + "\" \"" + csv + "\" >/dev/null").c_str()), 0);
  const auto rows = CsvRows(ReadWholeFile(csv));
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[0].at(0), "Height");
  EXPECT_EQ(rows[0].at(1), "Site");
  for (std::size_t r = 1; r <= 3; ++r)
    for (std::size_t c = 0; c < 2; ++c)
      EXPECT_EQ(conv::Val(rows[r].at(c)), conv::Val(Shown(static_cast<std::int32_t>(c + 1), static_cast<std::int32_t>(r))))
          << "row " << r << " column " << c + 1;

  // The server works on the saved file now: Save submits the edits, closing asks nothing.
  Run("NAMe X3 'Later'");
  Trigger("mnuFileCloseWorksheet");
  ASSERT_TRUE(run.WaitForPanel("ws", "No Current Worksheet "));
  EXPECT_EQ(run.prompts.Questions().size(), 1u);
  EXPECT_EQ(worksheet::LoadWorksheetFile(saved).worksheet.columns[2].name, "Later");
  EXPECT_EQ(run.main->Config().fileList.at(0).tag, saved + ":DED ON");
}

// A new file in a folder that takes none is refused with the reason and another name is asked
// for; the worksheet keeps its changes. A file that is there, which the user may write, is
// written in place all the same.
TEST_F(SavingWorksheets, ASaveTheDiskRefusesLeavesTheOldFileAndSaysSo) {
  const std::string shut = installation.Root().string() + "/shut/";
  const std::string old = UserWorksheet(shut, "Old contents");
  const std::string before = ReadWholeFile(old);
  ::chmod(shut.c_str(), 0555);
  Run("NAMe X1 'New'");
  // The name chosen is refused with the reason, and another is asked for: the user cancels.
  run.prompts.AnswerFile(shut + "new.wor").Answer(Reply::Ok, "cannot be written").AnswerFile(std::nullopt);
  Trigger("mnuFileSave");
  ::chmod(shut.c_str(), 0755);
  ASSERT_EQ(run.prompts.Questions().size(), 3u);
  EXPECT_EQ(run.prompts.Questions()[1].text,
            "The file " + shut +
                "new.wor cannot be written: its folder is read-only.\r\n\r\nChoose another name for the "
                "worksheet.");
  EXPECT_EQ(run.prompts.Questions()[2].file.fileName, "new.wor");
  EXPECT_FALSE(fs::exists(shut + "new.wor"));
  EXPECT_EQ(ReadWholeFile(old), before);
  EXPECT_TRUE(Window().HasUnsavedChanges());
  EXPECT_EQ(Link().CurrentWorksheetPath(), Transfer("UNTITLED.WOR"));

  ::chmod(shut.c_str(), 0555);
  run.prompts.AnswerFile(old);
  Trigger("mnuFileSave");
  ::chmod(shut.c_str(), 0755);
  EXPECT_EQ(run.prompts.Questions().size(), 4u);
  EXPECT_THAT(ColumnNames(old, 1), ::testing::ElementsAre("New"));
  EXPECT_FALSE(Window().HasUnsavedChanges());
}

// Save writes into the user's file as it is: a worksheet opened through a link to a file in
// another folder is saved into that file, which keeps its mode, owner and group, and the link
// stays a link.
TEST_F(SavingWorksheets, SaveKeepsWhatTheUsersFileIs) {
  const std::string data = installation.Root().string() + "/data/";
  const std::string file = UserWorksheet(data + "elsewhere/", "On disk");
  ASSERT_NO_FATAL_FAILURE(testkit::MakeAnothers(file, 0640));
  const std::string link = data + "linked.wor";
  fs::create_symlink(file, link);
  run.main->OpenWorksheetFile(link, false, false);
  ASSERT_TRUE(run.WaitForPanel("ws", "Current Worksheet: linked.wor "));
  ASSERT_TRUE(run.WaitUntilReady());
  Run("NAMe X1 'Changed'");
  Trigger("mnuFileSave");
  EXPECT_TRUE(run.prompts.Questions().empty());
  EXPECT_FALSE(Window().HasUnsavedChanges());
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_THAT(ColumnNames(file, 1), ::testing::ElementsAre("Changed"));
  testkit::ExpectStillAnothers(file, 0640);
}

// Save on a worksheet from a read-only file of the user's says which file cannot be written and
// why, in one message whose lines end in CR LF, before the Save As box asks for another name:
// whether the file was read-only when opened (the worksheet opened untitled) or became so since.
TEST_F(SavingWorksheets, SavingAReadOnlyFileSaysWhyBeforeItAsksForAnotherName) {
  struct Road {
    const char* what;
    bool readOnlyWhenOpened;
  };
  const std::string data = installation.Root().string() + "/data/";
  for (const Road road : {Road{"read-only when opened", true}, Road{"made read-only since", false}}) {
    SCOPED_TRACE(road.what);
    const std::string file = UserWorksheet(data, "On disk");
    const std::string before = ReadWholeFile(file);
    const std::string elsewhere = data + "elsewhere.wor";
    if (road.readOnlyWhenOpened) ::chmod(file.c_str(), 0444);
    run.main->OpenWorksheetFile(file, false, false);
    ASSERT_TRUE(run.WaitForPanel("ws", "Current Worksheet: survey.wor "));
    ASSERT_TRUE(run.WaitUntilReady());
    if (!road.readOnlyWhenOpened) ::chmod(file.c_str(), 0444);
    Run("NAMe X1 'Changed'");
    const std::size_t asked = run.prompts.Questions().size();
    run.prompts.Answer(Reply::Ok, "cannot be written").AnswerFile(elsewhere);
    Trigger("mnuFileSave");
    ::chmod(file.c_str(), 0644);

    EXPECT_EQ(run.prompts.Unanswered(), 0u);
    ASSERT_EQ(run.prompts.Questions().size(), asked + 2);
    const auto& said = run.prompts.Questions()[asked];
    EXPECT_EQ(said.text, "The file " + file +
                             " cannot be written: it is read-only.\r\n\r\nChoose another name for "
                             "the worksheet.");
    EXPECT_EQ(run.prompts.Questions()[asked + 1].file.title, "Save Worksheet As");
    EXPECT_EQ(ReadWholeFile(file), before);
    EXPECT_THAT(ColumnNames(elsewhere, 1), ::testing::ElementsAre("Changed"));
    EXPECT_FALSE(Window().HasUnsavedChanges());
    fs::remove(elsewhere);
  }
}

TEST_F(SavingWorksheets, ClosingAChangedWorksheetFromTheUsersFileAsksAndSavesIt) {
  const std::string file = UserWorksheet(installation.Root().string() + "/data/", "On disk");
  run.main->OpenWorksheetFile(file, false, false);
  ASSERT_TRUE(run.WaitForPanel("ws", "Current Worksheet: survey.wor "));
  ASSERT_TRUE(run.WaitUntilReady());
  Run("NAMe X1 'Changed'");
  run.prompts.Answer(Reply::Yes, "Do you want to save  the changes to the current worksheet?");
  Window().Window().SetWindowState(ui::WindowState::Minimized);
  Trigger("mnuFileCloseWorksheet");
  ASSERT_TRUE(run.WaitForPanel("ws", "No Current Worksheet "));
  ASSERT_TRUE(run.WaitUntilReady());
  EXPECT_EQ(run.prompts.Questions().at(0).title, "Save ");
  EXPECT_THAT(ColumnNames(file, 1), ::testing::ElementsAre("Changed"));  // Yes: the user's file
  EXPECT_FALSE(fs::exists(Transfer("survey.wor")));                       // the copy went with the window
  EXPECT_THAT(run.Recorded(), HasSubstr("CLOse\r\n"));
  EXPECT_FALSE(Window().Window().IsLoaded());
  // Reopening from the recent files shows the window as it was: minimised.
  EXPECT_EQ(run.main->Config().fileList.at(0).tag, file + ":DED OFF");
}

TEST_F(SavingWorksheets, ANewWorksheetAsksWhetherToSaveTheChangedOne) {
  Run("NAMe X1 'Typed'");
  const std::string before = run.Recorded();
  // Yes, then the name box is cancelled: nothing is replaced.
  run.prompts.Answer(Reply::Yes, "Do you want to save  the changes to the current worksheet?").AnswerFile(std::nullopt);
  Trigger("mnuFileNewWorksheet");
  EXPECT_EQ(run.Recorded(), before);
  EXPECT_TRUE(Window().HasUnsavedChanges());
  EXPECT_EQ(Window().View().GetColumnName(1), "Typed");

  run.prompts.Answer(Reply::No, "Do you want to save  the changes to the current worksheet?");
  Trigger("mnuFileNewWorksheet");
  ASSERT_TRUE(WaitFor([&] { return Window().View().GetColumnName(1).empty(); }));
  EXPECT_THAT(run.Recorded().substr(before.size()), HasSubstr("CREate @"));
  EXPECT_EQ(run.prompts.Questions().size(), 3u);
}

TEST_F(SavingWorksheets, WindowResetSizePutsTheWorksheetWindowBackInItsStoredPlace) {
  ui::ChildForm& window = Window().Window();
  ASSERT_TRUE(WaitFor([&] { return window.IsShown(); }));
  const int left = window.Left();
  const int top = window.Top();
  const int width = window.Width();
  window.Move(left + 900, top + 600, width / 2, window.Height() / 2);
  ASSERT_NE(window.Left(), left);
  Trigger("mnuWindowResetSize");
  EXPECT_EQ(window.Left(), left);
  EXPECT_EQ(window.Top(), top);
  EXPECT_EQ(window.Width(), width);
}

}  // namespace
}  // namespace tolvar::shell::test
