// The main program's start-up and shutdown with the real stand-in server over a real transfer
// folder: the status panels, the commands the server receives, a second instance, the
// configuration written back, the first worksheet, and the menus that follow the worksheet.

#include <gmock/gmock.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "frontend/core/config/config_store.h"
#include "frontend/shell/frm_output.h"
#include "frontend/shell/menu_map.h"
#include "frontend/shell/not_available_yet.h"
#include "frontend/shell/tests/program_fixture.h"
#include "frontend/shell/worksheet_window_host.h"
#include "platform/ui/menus.h"
#include "platform/ui/richtext/rich_text_box.h"

namespace tolvar::shell::test {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using ui::MessageIcon;
using ui::Reply;

// Must match the server's record byte for byte, the doubled line break included. Its length is
// also used below to cut the record into the settings and what follows them.
constexpr std::string_view kSettingsCommand = "COL 15 0;GRA 7 1;HIS 3;PAL 1;ZER 9\r\n\r\n";

// An item that cannot be found counts as disabled. An expected true therefore also proves that the
// item exists, while an expected false holds for an unknown name as well.
bool Enabled(frmMain& main, std::string_view name, int index = ui::kNoIndex) {
  const ui::MenuItem* item = main.Menus().Find(name, index);
  return item && item->Enabled();
}

TEST(StartupTest, StartsTheServerSendsTheSettingsAndShutsDownCleanly) {
  Installation installation;
  ProgramRun run(installation);
  run.Start();
  ASSERT_TRUE(run.main->IsLoaded());
  EXPECT_EQ(run.main->Caption(), "Tolvar+ for Windows");
  ASSERT_TRUE(run.WaitUntilReady());
  // The blank at the end belongs to the panel's text; the same goes for the other "ws" texts in
  // these tests.
  ASSERT_TRUE(run.WaitForPanel("ws", "Current Worksheet: UNTITLED.WOR ")) << run.Panel("ws");
  EXPECT_EQ(run.Panel("warn"), "Warnings On ");

  // The first command after the start is the stored settings, whose output nobody sees; then
  // the new untitled worksheet.
  const std::string recorded = run.Recorded();
  // An assertion rather than an expectation, because the substr below throws when the record is
  // shorter than the settings command.
  ASSERT_THAT(recorded, StartsWith(std::string(kSettingsCommand)));
  // The whole remainder is compared, so an additional command sent during the start would fail
  // here. The untitled worksheet is created in the transfer folder, not in the working folder.
  EXPECT_EQ(recorded.substr(kSettingsCommand.size()),
            "CREate @" + installation.TransferFolder() + "UNTITLED.WOR;TITle :DED ON\r\n\r\n");
  EXPECT_TRUE(Enabled(*run.main, "mnuManage"));

  // The output window shows the banner and the server's greeting, not the settings' output.
  ASSERT_TRUE(WaitFor([&] { return run.main->OutputForm().IsShown(); }));
  const std::string output = run.main->OutputForm().OutputBox()->Text();
  EXPECT_THAT(output, StartsWith("Tolvar+ for Windows - Version 0.1\r\n started on "));
  EXPECT_THAT(output, HasSubstr("is ready."));
  // "COL 15" is how the settings command begins, so neither its echo nor output quoting it may
  // reach the window.
  EXPECT_THAT(output, ::testing::Not(HasSubstr("COL 15")));
  // This copy exists while the program runs. Finding it here gives the check after the shutdown
  // its meaning, when it must be gone.
  EXPECT_TRUE(fs::is_regular_file(installation.WorkingFolder() + "Tlvdata.bbc"));

  // Closing: "QUIt" to the server, the configuration written, the server's copy removed.
  fs::remove(installation.SettingsFolder() + "Tlvdata.dat");
  // With this setting on, changed output leads to a save question at the end, and this test has no
  // answer scripted for one.
  run.main->Config().saveOutputOnExit.current = false;
  ASSERT_TRUE(run.main->Unload(ui::UnloadMode::ControlMenu));
  // The record is read afresh in each round, because the server may receive the command after
  // Unload has returned.
  ASSERT_TRUE(WaitFor([&] { return run.Recorded().ends_with("QUIt\r\n\r\n"); }));
  EXPECT_TRUE(WaitFor([&] { return run.ended; }));
  // The old file was deleted before the unload, so one that matches the configuration in memory
  // can only have been written by the shutdown.
  EXPECT_EQ(ReadWholeFile(installation.SettingsFolder() + "Tlvdata.dat"), config::WriteConfiguration(run.main->Config()));
  EXPECT_FALSE(fs::exists(installation.WorkingFolder() + "Tlvdata.bbc"));
  EXPECT_TRUE(fs::exists(installation.SettingsFolder() + "Tlvdata.bbc"));
}

// Both runs share one installation, and the first must still be alive when the second starts;
// otherwise there would be nothing to refuse.
TEST(StartupTest, ASecondInstanceRefusesToStart) {
  Installation installation;
  ProgramRun first(installation);
  first.Start();
  ASSERT_TRUE(first.WaitUntilReady());
  const std::string recordedBefore = first.Recorded();

  ProgramRun second(installation);
  // The leading blank is part of the message and is compared again below.
  second.prompts.Answer(Reply::Ok, " Unable to start Tolvar+, since it is already running on this machine");
  second.Start();
  // A refused start must leave three traces: the start is marked as stopped, the main window is
  // not loaded, and the run has ended.
  EXPECT_TRUE(second.main->StartupStopped());
  EXPECT_FALSE(second.main->IsLoaded());
  EXPECT_TRUE(second.ended);
  // Stops the test here if no question was asked, since the next lines read the first entry.
  ASSERT_EQ(second.prompts.Questions().size(), 1u);
  EXPECT_EQ(second.prompts.Questions()[0].text, " Unable to start Tolvar+, since it is already running on this machine");
  EXPECT_EQ(second.prompts.Questions()[0].icon, MessageIcon::Critical);

  // The first one goes on untouched.
  first.main->Link()->SendCommand("NOTe still here");
  // A longer record shows that the first program's server still receives commands after the second
  // one gave up.
  ASSERT_TRUE(WaitFor([&] { return first.Recorded().size() > recordedBefore.size(); }));
  EXPECT_TRUE(first.WaitUntilReady());
}

TEST(StartupTest, MenusFollowTheWorksheetThatTheServerCreatesAndCloses) {
  Installation installation;
  ProgramRun run(installation);
  // Before any worksheet the worksheet menus are disabled (the dialogues rely on it).
  run.main->Load();
  // Load has built the menus without Start having been called, which allows a look at them before
  // a server has created a worksheet.
  for (const auto& [name, index] : WorksheetMenuItems()) EXPECT_FALSE(Enabled(*run.main, name, index)) << name;
  run.Start();
  ASSERT_TRUE(run.WaitForPanel("ws", "Current Worksheet: UNTITLED.WOR "));
  for (const auto& [name, index] : WorksheetMenuItems()) EXPECT_TRUE(Enabled(*run.main, name, index)) << name;

  // The command goes straight to the server and no menu is used, so the menus can change only
  // through what the server reports back. Waiting for the panel makes sure that this report has
  // arrived before the menus are read.
  run.main->Link()->SendCommand("CLOse");
  ASSERT_TRUE(run.WaitForPanel("ws", "No Current Worksheet "));
  for (const auto& [name, index] : WorksheetMenuItems()) EXPECT_FALSE(Enabled(*run.main, name, index)) << name;
  // Without a worksheet the Climatic menu keeps its four items, File > Import/Export two.
  for (const char* name : {"mnuClimatic", "mnuClimaticFile", "mnuClimaticFileNew", "mnuClimaticFileClicom",
                           "mnuClimaticFileConfiguration", "mnuClimaticCrop", "mnuClimaticCropCoefficients"})
    EXPECT_TRUE(Enabled(*run.main, name)) << name;
  EXPECT_TRUE(Enabled(*run.main, "mnuFileImpExp", 1));
  EXPECT_TRUE(Enabled(*run.main, "mnuFileImpExp", 2));

  // A worksheet created by a plain command must enable the menus again, just as the untitled one
  // did at the start. The panel shows the file name without its folder.
  run.main->Link()->SendCommand("CREate @" + installation.WorkingFolder() + "crops.wor");
  ASSERT_TRUE(run.WaitForPanel("ws", "Current Worksheet: crops.wor "));
  for (const auto& [name, index] : WorksheetMenuItems()) EXPECT_TRUE(Enabled(*run.main, name, index)) << name;
}

// The blocks build on each other: each run finds in the transfer folder what the run before it
// left there, so they cannot be reordered or run singly.
TEST(StartupTest, OpensTheWorksheetOnTheCommandLineAndOffersTheOneLeftBehind) {
  Installation installation;
  const std::string folder = installation.Root().string() + "/My Data/";
  fs::create_directories(folder);
  {
    // The inner scope destroys this run before its worksheet is moved. There is no Unload, so its
    // files stay behind for the later blocks.
    ProgramRun run(installation);
    run.Start();
    ASSERT_TRUE(run.WaitForPanel("ws", "Current Worksheet: UNTITLED.WOR "));
    run.main->Link()->SendCommand("CREate @" + installation.WorkingFolder() + "survey.wor");
    ASSERT_TRUE(run.WaitForPanel("ws", "Current Worksheet: survey.wor "));
  }
  // The target folder has a blank in its name, which is what makes the quotes on the command line
  // necessary.
  fs::rename(installation.WorkingFolder() + "survey.wor", folder + "survey.wor");

  // A quoted path with blanks, blanks around it.
  {
    ProgramRun run(installation, Quiet("  \"" + folder + "survey.wor\" "));
    run.Start();
    ASSERT_TRUE(run.WaitForPanel("ws", "Current Worksheet: survey.wor "));
    // The server is told to open the file in the transfer folder, although the command line named
    // the one in "My Data". The program thus works on a copy, and that copy is what the next block
    // is offered.
    EXPECT_THAT(run.Recorded(), EndsWith("OPEn @" + installation.TransferFolder() + "survey.wor;TEMP:DED ON\r\n\r\n"));
    ASSERT_FALSE(run.main->Config().fileList.empty());
    // The caption is the file name in capitals, while the tag keeps the path as it was given,
    // followed by ":DED ON".
    EXPECT_EQ(run.main->Config().fileList[0].caption, "SURVEY.WOR");
    EXPECT_EQ(run.main->Config().fileList[0].tag, folder + "survey.wor:DED ON");
    // The menu counts from 1 and the list from 0, so item 1 shows entry 0.
    const ui::MenuItem* recent = run.main->Menus().Find("mnuFileList", 1);
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->Caption(), "SURVEY.WOR");
  }

  // The copy left in the transfer folder is offered again; No deletes it and starts afresh.
  ASSERT_TRUE(fs::exists(installation.TransferFolder() + "survey.wor"));
  // Earlier runs created this file too. Without it only survey.wor is left to offer, which is the
  // one question the next run has an answer for.
  fs::remove(installation.TransferFolder() + "UNTITLED.WOR");
  {
    ProgramRun run(installation);
    run.prompts.Answer(Reply::No, "Do you want to re-open the worksheet survey.wor?");
    run.Start();
    // This run in turn leaves its UNTITLED.WOR behind, and the following block is asked about that
    // file.
    ASSERT_TRUE(run.WaitForPanel("ws", "Current Worksheet: UNTITLED.WOR "));
    EXPECT_FALSE(fs::exists(installation.TransferFolder() + "survey.wor"));
  }
  // Yes opens it where it lies, as an untitled worksheet kept out of the recent files.
  {
    ProgramRun run(installation);
    run.prompts.Answer(Reply::Yes, "Do you want to re-open the worksheet UNTITLED.WOR?");
    run.Start();
    ASSERT_TRUE(run.WaitForPanel("ws", "Current Worksheet: UNTITLED.WOR "));
    EXPECT_THAT(run.Recorded(), EndsWith("OPEn @" + installation.TransferFolder() + "UNTITLED.WOR;TEMP:DED ON\r\n\r\n"));
    // A worksheet is open, yet it has no file of its own as far as the user is concerned, so the
    // name stays empty.
    EXPECT_EQ(run.main->Link()->ActiveWorksheetFile(), "");
    EXPECT_EQ(run.main->Config().fileList.size(), 1u);  // survey.wor from before, nothing new
  }
}

TEST(StartupTest, ANormalEndLeavesNoUnchangedWorksheetToReopen) {
  Installation installation;
  // The second start is the real check: it uses the same installation and would ask about a
  // worksheet that the first one had left behind.
  for (int start = 1; start <= 2; ++start) {
    MainWindowOptions options = Quiet();
    options.worksheetWindowFactory = ProgramWorksheetWindow();
    ProgramRun run(installation, std::move(options));
    run.Start();  // the scripted prompts fail on "Do you want to re-open the worksheet ...?"
    ASSERT_TRUE(run.WaitForPanel("ws", "Current Worksheet: UNTITLED.WOR ")) << "start " << start;
    ASSERT_TRUE(run.WaitUntilReady());
    // Seen here while the program runs, so its absence further down shows that it went during the
    // shutdown.
    EXPECT_TRUE(fs::exists(installation.TransferFolder() + "UNTITLED.WOR"));
    run.main->Config().saveOutputOnExit.current = false;
    ASSERT_TRUE(run.main->Unload(ui::UnloadMode::ControlMenu));
    ASSERT_TRUE(WaitFor([&] { return run.Recorded().ends_with("QUIt\r\n\r\n"); }));
    EXPECT_FALSE(fs::exists(installation.TransferFolder() + "UNTITLED.WOR")) << "start " << start;
    EXPECT_TRUE(run.prompts.Questions().empty()) << "start " << start;
  }
}

TEST(StartupTest, CancellingTheShutdownAtTheSaveQuestionKeepsReadingTheServer) {
  Installation installation;
  ProgramRun run(installation);
  run.Start();
  ASSERT_TRUE(run.WaitUntilReady());
  // Turns on the question that the other shutdown tests switch off.
  run.main->Config().saveOutputOnExit.current = true;
  // The output of the start (the new worksheet) alone is no reason to ask; output asked for is.
  EXPECT_TRUE(WaitFor([&] { return !run.main->OutputForm().Changed(); }));
  run.main->Link()->SendCommand("NOTe asked for");
  ASSERT_TRUE(run.WaitUntilReady());
  // The wait above saw the output unchanged, so it is the requested note that sets this.
  EXPECT_TRUE(run.main->OutputForm().Changed());
  // The two blanks after "save" are part of the text.
  run.prompts.Answer(Reply::Cancel, "Do you want to save  the session output file?");
  run.main->Link()->ShutDown();  // as the server's QUI message does
  // The question may come only after ShutDown has returned, hence the wait.
  ASSERT_TRUE(WaitFor([&] { return !run.prompts.Questions().empty(); }));
  ASSERT_TRUE(run.main->IsLoaded());

  const std::string recordedBefore = run.Recorded();
  run.main->Link()->SendCommand("NOTe still here");
  ASSERT_TRUE(WaitFor([&] { return run.Recorded().size() > recordedBefore.size(); }));
  EXPECT_TRUE(run.WaitUntilReady());
  // Cancelling must also withdraw the request itself, not just keep the window loaded.
  EXPECT_FALSE(run.main->Link()->ShutDownRequested());
}

// The argument false gives an installation whose server cannot be started. Answering No stops the
// start, but the configuration must be written all the same and no server copy left in the working
// folder.
TEST(StartupTest, WithoutAServerTheConfigurationIsStillSaved) {
  Installation installation(false);
  ProgramRun run(installation);
  run.prompts.Answer(Reply::No, "The Tolvar server could not be started. Do you want to continue?");
  run.Start();
  EXPECT_TRUE(run.main->StartupStopped());
  EXPECT_FALSE(run.main->IsLoaded());
  EXPECT_TRUE(fs::is_regular_file(installation.SettingsFolder() + "Tlvdata.dat"));
  EXPECT_FALSE(fs::exists(installation.WorkingFolder() + "Tlvdata.bbc"));
}

TEST(StartupTest, WithoutAServerTheWorksheetMenusStayDisabled) {
  Installation installation(false);
  ProgramRun run(installation);
  run.prompts.Answer(Reply::Yes, "The Tolvar server could not be started. Do you want to continue?");
  run.Start();
  // Yes loads the main window without a server, so no worksheet is ever reported and nothing may
  // enable these menus.
  ASSERT_TRUE(run.main->IsLoaded());
  for (const char* name : {"mnuManage", "mnuStatistics", "mnuGraphics"}) EXPECT_FALSE(Enabled(*run.main, name)) << name;
  for (const auto& [name, index] : WorksheetMenuItems()) EXPECT_FALSE(Enabled(*run.main, name, index)) << name;
}

TEST(StartupTest, TheSplashShowsTheVersionAndGoesOnAClick) {
  Installation installation;
  MainWindowOptions options = Quiet();
  options.showSplash = true;
  ProgramRun run(installation, std::move(options));
  run.Start();
  ASSERT_TRUE(run.WaitUntilReady());
  // Found by its window flag among all top-level windows. Qt::SplashScreen combines several bits
  // and testFlag wants them all set, so an ordinary window or dialogue does not match.
  QWidget* splash = nullptr;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && window->windowFlags().testFlag(Qt::SplashScreen)) splash = window;
  ASSERT_NE(splash, nullptr);
  EXPECT_FALSE(run.main->Window()->isVisible());  // hidden until the splash closes
  const QList<QLabel*> labels = splash->findChildren<QLabel*>();
  EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return l->text() == " Version 0.1"; }));
  QTest::mouseClick(splash, Qt::LeftButton);
  // The windows are listed afresh in each round and the splash pointer is not used again, since a
  // closed window may already have been deleted.
  EXPECT_TRUE(WaitFor([&] {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible() && window->windowFlags().testFlag(Qt::SplashScreen)) return false;
    return true;
  }));
  EXPECT_TRUE(run.main->Window()->isVisible());
  EXPECT_TRUE(run.main->OutputForm().IsShown());
}

TEST(StartupTest, ADialogueThatFailsGivesTheUnexpectedErrorBox) {
  Installation installation;
  ProgramRun run(installation);
  // Registered before the start, so that the menu item below meets the failing dialogue instead of
  // the usual one.
  run.RegisterBrokenSortDialogue();
  run.Start();
  ASSERT_TRUE(run.WaitForPanel("ws", "Current Worksheet: UNTITLED.WOR "));

  // No expected text is given here; the wording is checked in full below.
  run.prompts.Answer(Reply::No);
  // The box is asked and answered inside Trigger, so the question can be read without waiting.
  run.main->Menus().Find("mnuManageSort")->Trigger();
  ASSERT_EQ(run.prompts.Questions().size(), 1u);
  const auto& box = run.prompts.Questions()[0];
  EXPECT_EQ(box.text,
            "Unexpected error 13 occurred in Sort:\r\nThe column list could not be filled\r\n"
            "Do you want to close down the program and restart it?");
  EXPECT_EQ(box.buttons, ui::MessageButtons::YesNo);
  EXPECT_EQ(box.icon, MessageIcon::Exclamation);
  EXPECT_EQ(box.title, "Tolvar");
  // The form that failed is still on record as the last dialogue after the error has been handled.
  EXPECT_EQ(run.main->LastDialogueForm()->Name(), "dlg_Sort");
  EXPECT_TRUE(run.main->IsLoaded());  // No: the program goes on
}

}  // namespace
}  // namespace tolvar::shell::test
