// The Options dialogue driven by its controls: a change applied as default values reaches the
// configuration files and sends exactly the server commands of the settings the server knows,
// none for the rest; Close without applying changes nothing; leaving a changed tab asks once;
// and against the stand-in server, its recorder holds the commands byte for byte.

#include "frontend/dialogues/options/configuration/dlg_configuration.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "frontend/core/config/config_store.h"
#include "frontend/core/settingsfile/settings_file.h"
#include "frontend/core/text/text_files.h"
#include "frontend/dialogues/options/tests/server_services.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/controls_views.h"
#include "platform/ui/testing/qt_application.h"
#include "testing/files.h"

namespace tolvar::dialogues::options {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

// The program's side as start-up leaves it: warnings on, echo off, the shipped settings files in
// the program folder, and a settings folder of the user's own.
void PrepareProgram(dialogues::testing::BenchProgram& program) {
  // Starting from the defaults discards whatever an earlier case changed, so this can be called
  // repeatedly on one program.
  program.settings = config::DefaultConfiguration();
  for (const char* name : {"Tlvdata.bbc", "Tlvdata.dat"})
    fs::copy_file(fs::path(TOLVAR_PROGRAM_DIR) / name, fs::path(program.programFolder) / name,
                  fs::copy_options::overwrite_existing);
  // SetBoth makes the current and the saved value equal, so a later difference between them comes
  // from the test's own actions.
  program.settings.warningsOn.SetBoth(true);
  // Echo off means that chkSuppressEcho opens ticked, which is why the echo case unticks it and
  // expects "COM On".
  program.settings.echoCommands = false;
  program.settings.workingFolder.SetBoth(program.workingFolder);
  program.settings.libraryFolder.SetBoth(program.workingFolder);
  program.settingsSaveFolder = program.settingsFolder;
  // The server's copy lies in the working folder, apart from the user's own file of the same name
  // in the settings folder.
  program.serverSettingsFile = program.workingFolder + "Tlvdata.bbc";
  fs::copy_file(fs::path(TOLVAR_PROGRAM_DIR) / "Tlvdata.bbc", program.serverSettingsFile,
                fs::copy_options::overwrite_existing);
}

// Tabs are numbered from 1 in the tests and the dialogue, but from 0 in the container: tab 3,
// Graphics, is container index 2.
void ShowTab(DialogueDriver& d, int tab) {
  static_cast<ui::TabContainer&>(d.Control("TabStrip1")).SetCurrTab(tab - 1);
}

// Gives each test a fresh bench with a prepared program, and reads back the two files that hold
// saved settings. The two readers are public because the case lambdas call them through a
// ConfigurationDialogueTest reference, which protected access from a derived test class would not
// allow.
class ConfigurationDialogueTest : public ::testing::Test {
 public:
  std::string SavedText() const { return testkit::ReadWholeFile(bench.program.settingsFolder + "Tlvdata.dat"); }
  settings::SettingsFile SavedBinary() const {
    return settings::LoadSettingsFile(bench.program.settingsFolder + "Tlvdata.bbc");
  }

 protected:
  void SetUp() override { PrepareProgram(bench.program); }

  DialogueBench bench;
};

// One row of the table below: the tab to show, the single change to make there, and what must
// follow. `commands` is the complete expected list in order, so an empty one demands that nothing
// is sent.
struct SettingCase {
  const char* name;
  int tab;
  std::function<void(DialogueDriver&)> change;
  std::vector<std::string> commands;
  std::function<void(const ConfigurationDialogueTest&)> saved;  // what the files hold afterwards
};

TEST_F(ConfigurationDialogueTest, EachSettingAppliedAsDefaultIsSavedWithOnlyItsOwnCommands) {
  const auto textHolds = [](std::string line) {
    // The line is captured by value because the returned check runs long after the parameter is
    // gone. With the line end included, "Memory=16" cannot be satisfied by "Memory=160".
    return [line](const ConfigurationDialogueTest& t) { EXPECT_THAT(t.SavedText(), HasSubstr(line + "\r\n")); };
  };
  // List choices are saved by index: "Vertical" is item 2 of its list and gives LineType=2, while
  // "April" is index 3 but is saved as month 4. In the background case Blue is index 4 in the
  // fourth place of the Colours line, and the command carries the unchanged colours along with it.
  // The echo case can only check that the warnings stayed on in the file, since echo has no saved
  // value.
  const SettingCase cases[] = {
      {"warnings", 1, [](DialogueDriver& d) { d.Untick("chkWarning"); }, {"WAR Off"},
       [](const ConfigurationDialogueTest& t) { EXPECT_FALSE(t.SavedBinary().WarningsOn()); }},
      {"echo", 1, [](DialogueDriver& d) { d.Untick("chkSuppressEcho"); }, {"COM On"},
       [](const ConfigurationDialogueTest& t) { EXPECT_TRUE(t.SavedBinary().WarningsOn()); }},
      {"output prompt", 1, [](DialogueDriver& d) { d.Untick("chkSaveOutput"); }, {}, textHolds("SaveOutput=False")},
      {"toolbar", 1, [](DialogueDriver& d) { d.Untick("chkshowToolbar"); }, {}, textHolds("Toolbar=False")},
      {"memory", 1, [](DialogueDriver& d) { d.SetText("txtTolvarMemory", "16"); }, {}, textHolds("Memory=16")},
      {"background colour", 3, [](DialogueDriver& d) { d.Choose("cboBack", "Blue"); },
       {"COL 15 0;GRA 4 1;HIS 3;PAL 1;ZER 9"}, textHolds("Colours=3\t1\t1\t4\t9\t0\t15")},
      {"line type", 3, [](DialogueDriver& d) { d.Choose("cboLineType", "Vertical"); }, {}, textHolds("LineType=2")},
      {"symbol size", 3, [](DialogueDriver& d) { d.SetText("txtSymbolSize", "5"); }, {}, textHolds("SymbolSize=5")},
      {"start month", 4, [](DialogueDriver& d) { d.Choose("cboMonth", "April"); }, {}, textHolds("StartMonth=4")},
      {"climatic menu", 4, [](DialogueDriver& d) { d.Untick("chkClimaticMenu"); }, {}, textHolds("Climatic=False")},
      {"margin heading", 5, [](DialogueDriver& d) { d.SetText("txtTableMarginHeading", "Total"); }, {},
       textHolds("MarginHeading=Total")},
      {"heading size", 5, [](DialogueDriver& d) { d.SetText("txtTableHeadingSize", "12"); }, {},
       textHolds("HeadingSize=12")},
  };
  for (const SettingCase& test : cases) {
    SCOPED_TRACE(test.name);
    // The bench is shared by all rows, so commands of the previous row would otherwise be counted
    // in this one.
    bench.commands.Clear();
    PrepareProgram(bench.program);
    // With the old file gone, a matching line can only have been written by this row's apply.
    fs::remove(bench.program.settingsFolder + "Tlvdata.dat");
    dlg_Configuration dialogue(bench.services);
    DialogueDriver d(dialogue);
    d.Open();
    ShowTab(d, test.tab);
    // An untouched tab offers nothing to apply; the button becomes usable through the change that
    // follows.
    EXPECT_FALSE(d.Usable("cmdApplyDefault"));
    test.change(d);
    d.Click("cmdApplyDefault");
    // Compares number, order and text, so an extra command fails the row as much as a missing one.
    EXPECT_THAT(bench.commands.Sent(), ElementsAreArray(test.commands));
    test.saved(*this);
    EXPECT_FALSE(d.Usable("cmdApply"));
    d.Click("cmdClose");  // nothing pending: no question
    EXPECT_FALSE(d.IsOpen());
  }
  // No answers were queued in the loop, and no row may have caused a question, neither on applying
  // nor on closing.
  EXPECT_THAT(bench.prompts.Questions(), IsEmpty());
}

TEST_F(ConfigurationDialogueTest, CloseWithoutApplyingChangesNothing) {
  // A full copy, taken before the dialogue opens, so that the comparison after closing covers
  // every setting and not just the two touched.
  const config::Configuration before = bench.program.settings;
  dlg_Configuration dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Untick("chkWarning");
  d.SetText("txtTolvarMemory", "64");
  // Answers are queued before the click because the question comes up, and is answered, while the
  // click is still being handled.
  bench.prompts.Answer(ui::Reply::No, std::string(kApplyQuestion));
  d.Click("cmdClose");
  EXPECT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  EXPECT_EQ(bench.program.settings, before);
  // The bench starts without this file, so its absence shows that closing did not save.
  EXPECT_FALSE(fs::exists(bench.program.settingsFolder + "Tlvdata.dat"));

  // The next opening shows the values in force again.
  d.Open();
  // A ticked box reads as "1". The dialogue object is the same as before, so this also shows that
  // the discarded edits were not kept in it.
  EXPECT_EQ(d.Text("chkWarning"), "1");
  EXPECT_EQ(d.Text("txtTolvarMemory"), "4");
  d.Click("cmdClose");
}

TEST_F(ConfigurationDialogueTest, ApplyAsCurrentValuesLeavesTheSavedOnesAndResetsComeBack) {
  dlg_Configuration dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  ShowTab(d, 5);
  d.SetText("txtTableDataSize", "8");
  d.Click("cmdApply");
  // Apply touches only the current half: 8 is in force while the saved size remains the default
  // 10. The two resets below rely on this difference.
  EXPECT_EQ(bench.program.settings.tableDataSize.current, 8);
  EXPECT_EQ(bench.program.settings.tableDataSize.saved, 10);
  EXPECT_FALSE(d.Usable("cmdReset"));
  EXPECT_TRUE(d.Usable("cmdResetDefault"));  // after Apply only this one
  EXPECT_EQ(bench.program.settingsApplied, 1);
  d.Click("cmdResetDefault");
  EXPECT_EQ(d.Text("txtTableDataSize"), "10");
  // Getting 8 back shows that the reset to 10 just before only filled the box and left the current
  // value alone.
  d.Click("cmdReset");
  EXPECT_EQ(d.Text("txtTableDataSize"), "8");

  // A box that holds no whole number is refused; nothing changes.
  d.SetText("txtTableDataSize", "big");
  // The text must match what NumberRefusal builds from the box's wording and its limits 1 and 127.
  bench.prompts.Answer(ui::Reply::Ok, "The text size for data must be a whole number from 1 to 127");
  d.Click("cmdApply");
  EXPECT_EQ(bench.program.settings.tableDataSize.current, 8);
  // The refused text is still in the box as an unapplied change, so closing asks; No drops it.
  bench.prompts.Answer(ui::Reply::No, std::string(kApplyQuestion));
  d.Click("cmdClose");
}

TEST_F(ConfigurationDialogueTest, LeavingAChangedTabAsksOnceAndYesAppliesThatTab) {
  dlg_Configuration dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Untick("chkWarning");
  // A single Yes is queued for the whole test, to be used up by the tab change on the next line.
  bench.prompts.Answer(ui::Reply::Yes, std::string(kApplyQuestion));
  ShowTab(d, 3);
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("WAR Off"));
  EXPECT_FALSE(bench.program.settings.warningsOn.current);
  EXPECT_FALSE(dialogue.ChangesPending());
  ShowTab(d, 2);  // nothing pending: no question
  d.Click("cmdClose");
  // Counts over the whole test so far, which proves that neither the second tab change nor the
  // close asked again.
  EXPECT_EQ(bench.prompts.Questions().size(), 1u);

  // The tab last shown comes back; the Climatic menu's Options asks for the Climatic tab.
  d.Open();
  // The container counts from 0, so 1 is the Worksheet tab shown last, and the 3 below is the
  // Climatic tab asked for as 4.
  EXPECT_EQ(static_cast<ui::TabContainer&>(d.Control("TabStrip1")).CurrTab(), 1);
  d.Click("cmdClose");
  dialogue.SetStartTab(4);
  d.Open();
  EXPECT_EQ(static_cast<ui::TabContainer&>(d.Control("TabStrip1")).CurrTab(), 3);
  d.Click("cmdClose");
}

TEST_F(ConfigurationDialogueTest, SizesFolderAndColourButtons) {
  // Stands in for the user in the sizes dialogue: each request that follows gets 60 as its
  // number[3], whichever button made it.
  bench.program.sizesAnswer = [](worksheet::SizeExchange& request) { request.sizes.number[3] = 60; };
  dlg_Configuration dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  // A copy and not a reference, so it still holds the old sizes when compared after the button.
  const settings::WorksheetSizes maximum = bench.program.settings.maximumSizes.current;
  ShowTab(d, 2);
  d.Click("cmdResizeMax");
  ASSERT_EQ(bench.program.sizesRequests.size(), 1u);
  EXPECT_EQ(bench.program.sizesRequests[0].missingCodes[0], 0.0f);  // no missing values for maximum sizes
  EXPECT_EQ(bench.program.settings.maximumSizes.current, maximum);  // in force until Apply
  d.Click("cmdResizeWs");
  d.Click("cmdApply");
  EXPECT_EQ(bench.program.settings.standardSizes.current.number[3], 60);
  EXPECT_EQ(bench.program.settings.maximumSizes.current.number[3], 60);
  // The sizes reach the server through its settings file, which is why the next check expects no
  // command at all.
  EXPECT_EQ(settings::LoadSettingsFile(bench.program.serverSettingsFile).standardSizes.number[3], 60);
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());

  // The climatic sizes show their matrix order, kept as its length alone, and keep it.
  ShowTab(d, 4);
  bench.program.settings.climaticSizes.current.length[4] = 20;
  d.Click("cmdClimaticWs");
  // The third request, after those for the maximum and the standard sizes, so index 2 is the
  // climatic one.
  ASSERT_EQ(bench.program.sizesRequests.size(), 3u);
  EXPECT_EQ(bench.program.sizesRequests[2].sizes.number[4], 20);
  d.Click("cmdApply");
  EXPECT_EQ(bench.program.settings.climaticSizes.current.length[4], 20);

  ShowTab(d, 1);
  const std::string readOnly = (bench.Folder() / "readonly").string();
  fs::create_directories(readOnly);
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
  // Removing the write permission does not stop every user, root for example, so the refusal is
  // tested only where the folder really is barred.
  if (IsFolderWriteBarred(readOnly + "/")) {
    // Two answers in the order they are needed: the folder picked, then the box that refuses it.
    // The text box must keep the earlier folder.
    bench.prompts.AnswerFolder(readOnly).Answer(ui::Reply::Ok, std::string(kWorkingFolderReadOnly));
    d.Click("cmdBrowseWorking");
    EXPECT_EQ(d.Text("txtWorkingDir"), bench.program.workingFolder);
  }
  // Done whether or not the check above ran, so the folder does not stay write-protected.
  fs::permissions(readOnly, fs::perms::owner_all);

  ShowTab(d, 5);
  bench.prompts.AnswerColour(ui::Colour{255, 0, 0});
  d.Click("cmdTableMarginColour");
  d.Click("cmdApply");
  // Red alone gives 255, so the stored number has red in its lowest byte.
  EXPECT_EQ(bench.program.settings.tableMarginColour.current, 255u);
  d.Click("cmdClose");
}

// Has no expectations of its own; it walks through the five tabs and saves a picture of each,
// named after the page, such as dlg_Configuration_General.
TEST_F(ConfigurationDialogueTest, EveryPageAsTheUserSeesIt) {
  dlg_Configuration dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  const char* pages[] = {"General", "Worksheet", "Graphics", "Climatic", "Tables"};
  for (int tab = 1; tab <= 5; ++tab) {
    ShowTab(d, tab);
    d.SaveScreenshot(std::string("dlg_Configuration_") + pages[tab - 1]);
  }
  d.Click("cmdClose");
}

// Against the stand-in server: only the changed settings' commands reach its recorder.
TEST(ConfigurationEndToEnd, TheServerReceivesOnlyTheChangedSettings) {
  testing::ServerServices server;
  link::test::LinkHarness& harness = server.harness;
  PrepareProgram(server.program);
  server.program.serverPaths = nullptr;  // the bench's folders, not the harness's

  dlg_Configuration dialogue(server.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_FALSE(d.Usable("cmdApply"));  // nothing changed: nothing to send
  d.Untick("chkWarning");
  d.Click("cmdApply");
  // The warning change has been applied by now, so this tab change raises no question and needs no
  // queued answer.
  ShowTab(d, 3);
  d.Choose("cboText", "Red");
  // The line style is a setting without a server command, so it must leave no trace in the record.
  d.Choose("cboLineStyle", "Dotted");
  d.Click("cmdApply");
  d.Click("cmdClose");
  // The record is written on the server's side, so it can be read only after the server is done.
  ASSERT_TRUE(server.WaitForServer());
  // Each command is followed by two line ends in the record. Red is index 1, and the text colour
  // is the second number after COL, hence "COL 15 1"; the other colours keep their defaults.
  EXPECT_EQ(testkit::ReadWholeFile(harness.RecordFile()), "WAR Off\r\n\r\nCOL 15 1;GRA 7 1;HIS 3;PAL 1;ZER 9\r\n\r\n");
  EXPECT_FALSE(harness.link->WarningsOn());  // the server's WAR message
}

}  // namespace
}  // namespace tolvar::dialogues::options
