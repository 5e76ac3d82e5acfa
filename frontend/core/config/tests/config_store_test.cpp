#include "frontend/core/config/config_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "frontend/core/config/program_folders.h"
#include "testing/files.h"
#include "testing/temporary_folder.h"

namespace tolvar::config {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

using testkit::ReadWholeFile;
using testkit::WriteWholeFile;

// A private folder for one test with a program folder holding the files the build ships, and
// the user's folders around it.
class ConfigStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folders_.programFolder = (root_ / "install/Tolvar/").string();
    folders_.appDataFolder = (root_ / "config/").string();
    folders_.commonAppDataFolder = (root_ / "etc/").string();
    folders_.documentsFolder = (root_ / "Documents/").string();
    folders_.tempFolder = (root_ / "run/").string();
    folders_.worksheetLibraryFolder = (root_ / "install/Tolvarws/").string();
    fs::create_directories(folders_.programFolder);
    fs::create_directories(folders_.tempFolder);
    for (const char* name : {"Tlvdata.bbc", "Tlvdata.dat"})
      fs::copy_file(fs::path(TOLVAR_PROGRAM_DIR) / name, fs::path(folders_.programFolder) / name);
    hooks_.tell = [this](const std::string& text, bool critical) { told_.push_back((critical ? "!" : "") + text); };
    hooks_.chooseFolder = [this](const std::string& start) {
      chooserStarts_.push_back(start);
      return chosenFolder_;
    };
  }
  std::string UserFolder() const { return folders_.appDataFolder + "VQX/Tolvar/"; }
  std::string CommonFolder() const { return folders_.commonAppDataFolder + "VQX/Tolvar/"; }

  testkit::TemporaryFolder folder_{"config_store_test"};  // removed with what a test left behind
  const fs::path root_ = folder_.Path();
  StoreFolders folders_;
  StoreHooks hooks_;
  std::vector<std::string> told_;
  std::vector<std::string> chooserStarts_;
  std::string chosenFolder_;
};

TEST_F(ConfigStoreTest, FirstStartCopiesTheShippedFilesAndMakesTheWorkingFolder) {
  const LoadedConfiguration loaded = LoadConfiguration(folders_, hooks_);
  EXPECT_THAT(told_, IsEmpty());
  EXPECT_EQ(loaded.settingsFolder, UserFolder());
  EXPECT_EQ(ReadWholeFile(UserFolder() + "Tlvdata.dat"), ReadWholeFile(folders_.programFolder + "Tlvdata.dat"));
  EXPECT_EQ(ReadWholeFile(UserFolder() + "Tlvdata.bbc"), ReadWholeFile(folders_.programFolder + "Tlvdata.bbc"));
  const std::string working = folders_.documentsFolder + "TolvarWorking/";
  EXPECT_TRUE(fs::is_directory(working));
  EXPECT_EQ(loaded.config.workingFolder.saved, working);
  EXPECT_EQ(loaded.config.libraryFolder.current, folders_.worksheetLibraryFolder);

  // What the shipped files say.
  const Configuration& c = loaded.config;
  EXPECT_EQ(c.versionText, "Version 0.1");
  EXPECT_EQ(c.serverMemory.current, 4);
  EXPECT_EQ(c.graphTableSettings.current, kDefaultGraphTableSettings);
  EXPECT_EQ(c.savedWindowPositions[0], (WindowGeometry{500, 400, 9000, 9000}));
  EXPECT_TRUE(c.warningsOn.current);
  EXPECT_FALSE(c.echoCommands);
  EXPECT_EQ(c.standardSizes.current, settings::DefaultStandardSizes());
  EXPECT_EQ(c.climaticSizes.current.number[3], 100);
  EXPECT_EQ(c.climaticSizes.current.length[3], 366);
}

// Shipped files that may not be written (a read-only installation) become files of the user's
// own, which his settings are then saved into.
TEST_F(ConfigStoreTest, TheUsersCopiesOfReadOnlyShippedFilesCanBeSaved) {
  for (const char* name : {"Tlvdata.bbc", "Tlvdata.dat"})
    fs::permissions(folders_.programFolder + name, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const LoadedConfiguration loaded = LoadConfiguration(folders_, hooks_);
  ASSERT_EQ(loaded.settingsFolder, UserFolder());
  for (const char* name : {"Tlvdata.bbc", "Tlvdata.dat"})
    EXPECT_NE(fs::status(UserFolder() + name).permissions() & fs::perms::owner_write, fs::perms::none) << name;
  EXPECT_EQ(SaveConfiguration(loaded.config, loaded.settingsFolder, folders_.programFolder), "");
  EXPECT_THAT(told_, IsEmpty());
}

TEST_F(ConfigStoreTest, DefaultsComeFromTheAllUsersFolderOnlyWhenItHoldsBoth) {
  WriteWholeFile(CommonFolder() + "Tlvdata.dat", "[System]\r\nMemory=32\r\n");
  fs::copy_file(folders_.programFolder + "Tlvdata.bbc", CommonFolder() + "Tlvdata.bbc");
  EXPECT_EQ(LoadConfiguration(folders_, hooks_).config.serverMemory.current, 32);

  // The user's folder now holds both and is used as it stands.
  fs::remove(CommonFolder() + "Tlvdata.dat");
  EXPECT_EQ(LoadConfiguration(folders_, hooks_).config.serverMemory.current, 32);

  // With one file missing, both come from the program folder when all-users has only one.
  fs::remove(UserFolder() + "Tlvdata.bbc");
  EXPECT_EQ(LoadConfiguration(folders_, hooks_).config.serverMemory.current, 4);
  EXPECT_THAT(told_, IsEmpty());
}

TEST_F(ConfigStoreTest, ConfiguredWorkingFolderThatIsGoneFallsBackToTheDefault) {
  fs::create_directories(UserFolder());
  fs::copy_file(folders_.programFolder + "Tlvdata.bbc", UserFolder() + "Tlvdata.bbc");
  WriteWholeFile(UserFolder() + "Tlvdata.dat", "[Directory]\r\nWorking=" + (root_ / "gone").string() + "\r\n");
  const LoadedConfiguration loaded = LoadConfiguration(folders_, hooks_);
  EXPECT_THAT(told_, ElementsAre("The working directory specified in the configuration file no longer exists"));
  EXPECT_EQ(loaded.config.workingFolder.saved, folders_.documentsFolder + "TolvarWorking/");
}

TEST_F(ConfigStoreTest, WorkingFolderFallsBackToTheTemporaryFolderThenToTheChooser) {
  // A documents "folder" that is a file: nothing can be made in it.
  WriteWholeFile(root_ / "Documents", "not a folder");
  hooks_.commandFormOfFolder = [](const std::string& folder) { return folder + "cmd"; };
  LoadedConfiguration loaded = LoadConfiguration(folders_, hooks_);
  ASSERT_THAT(told_, SizeIs(1));
  EXPECT_THAT(told_[0], HasSubstr("Failed to create the default working directory\r\n        "));
  EXPECT_THAT(told_[0], HasSubstr("Created a temporary one in " + folders_.tempFolder + "TolvarWorking/"));
  EXPECT_EQ(loaded.config.workingFolder.saved, folders_.tempFolder + "TolvarWorking/");
  EXPECT_EQ(loaded.config.workingFolder.current, folders_.tempFolder + "TolvarWorking/cmd/");

  told_.clear();
  folders_.tempFolder = (root_ / "Documents/sub/").string();
  chosenFolder_ = (root_ / "chosen").string();
  fs::create_directories(chosenFolder_);
  loaded = LoadConfiguration(folders_, hooks_);
  EXPECT_THAT(chooserStarts_, ElementsAre(folders_.documentsFolder + "TolvarWorking/"));
  EXPECT_EQ(loaded.config.workingFolder.saved, chosenFolder_ + "/");
  EXPECT_TRUE(loaded.workingFolderFound);

  chosenFolder_.clear();
  loaded = LoadConfiguration(folders_, hooks_);
  EXPECT_FALSE(loaded.workingFolderFound);
  EXPECT_EQ(told_.back(), "!Unable to start Tolvar as a working directory could not be found");
}

// A user's settings file that cannot be read is kept aside and made anew from the shipped one,
// with one message; the program folder is never the place settings are saved to.
TEST_F(ConfigStoreTest, CorruptUserSettingsAreKeptAsideAndRebuiltFromTheShippedOnes) {
  fs::create_directories(UserFolder());
  fs::copy_file(folders_.programFolder + "Tlvdata.dat", UserFolder() + "Tlvdata.dat");
  WriteWholeFile(UserFolder() + "Tlvdata.bbc", std::string(100, 'x'));  // far too short
  const std::string shippedBinary = ReadWholeFile(folders_.programFolder + "Tlvdata.bbc");
  const std::string shippedText = ReadWholeFile(folders_.programFolder + "Tlvdata.dat");
  LoadedConfiguration loaded = LoadConfiguration(folders_, hooks_);
  ASSERT_THAT(told_, SizeIs(1));
  EXPECT_THAT(told_[0], HasSubstr("100 bytes long"));
  EXPECT_THAT(told_[0], HasSubstr("kept as " + UserFolder() + "Tlvdata.bbc.corrupt"));
  EXPECT_EQ(ReadWholeFile(UserFolder() + "Tlvdata.bbc.corrupt"), std::string(100, 'x'));
  EXPECT_EQ(ReadWholeFile(UserFolder() + "Tlvdata.bbc"), shippedBinary);
  EXPECT_EQ(loaded.settingsFolder, UserFolder());
  EXPECT_TRUE(loaded.config.warningsOn.current);  // the shipped file's

  // Saving goes to the user's folder and leaves the program folder as shipped; the next start
  // finds sound files and says nothing.
  loaded.config.fileList = {{"a.wor", "/w/a.wor", true}};
  loaded.config.warningsOn.saved = false;
  ASSERT_EQ(SaveConfiguration(loaded.config, loaded.settingsFolder, folders_.programFolder), "");
  EXPECT_EQ(ReadWholeFile(folders_.programFolder + "Tlvdata.bbc"), shippedBinary);
  EXPECT_EQ(ReadWholeFile(folders_.programFolder + "Tlvdata.dat"), shippedText);
  told_.clear();
  loaded = LoadConfiguration(folders_, hooks_);
  EXPECT_THAT(told_, IsEmpty());
  EXPECT_FALSE(loaded.config.warningsOn.current);

  // An unreadable text file goes aside under a name of its own, the first one kept.
  WriteWholeFile(UserFolder() + "Tlvdata.dat", std::string(5u << 20, '['));
  loaded = LoadConfiguration(folders_, hooks_);
  ASSERT_THAT(told_, SizeIs(1));
  EXPECT_THAT(told_[0], HasSubstr("kept as " + UserFolder() + "Tlvdata.dat.corrupt"));
  EXPECT_EQ(ReadWholeFile(UserFolder() + "Tlvdata.dat"), shippedText);
  EXPECT_TRUE(fs::exists(UserFolder() + "Tlvdata.bbc.corrupt"));
  EXPECT_EQ(loaded.settingsFolder, UserFolder());

  // Never into the program folder.
  EXPECT_THAT(SaveConfiguration(loaded.config, folders_.programFolder, folders_.programFolder),
              HasSubstr("cannot be saved"));
  EXPECT_EQ(ReadWholeFile(folders_.programFolder + "Tlvdata.dat"), shippedText);
}

// A text file that holds no settings at all (binary bytes, an emptied file) is not taken for a
// configuration whose every setting is missing: it goes aside like an unreadable one, the user
// is told once, and the shipped settings take its place, the main window inside the screen.
TEST_F(ConfigStoreTest, AUserTextFileWithoutSettingsIsKeptAsideAndToldOnce) {
  const std::string shippedText = ReadWholeFile(folders_.programFolder + "Tlvdata.dat");
  const std::string garbage[] = {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18), "", "Memory=16\r\n"};
  for (const std::string& bytes : garbage) {
    SCOPED_TRACE(bytes);
    fs::remove_all(UserFolder());
    fs::create_directories(UserFolder());
    fs::copy_file(folders_.programFolder + "Tlvdata.bbc", UserFolder() + "Tlvdata.bbc");
    WriteWholeFile(UserFolder() + "Tlvdata.dat", bytes);
    told_.clear();
    const LoadedConfiguration loaded = LoadConfiguration(folders_, hooks_);
    ASSERT_THAT(told_, SizeIs(1));
    EXPECT_THAT(told_[0], HasSubstr("holds no Tolvar settings"));
    EXPECT_THAT(told_[0], HasSubstr("kept as " + UserFolder() + "Tlvdata.dat.corrupt"));
    EXPECT_EQ(ReadWholeFile(UserFolder() + "Tlvdata.dat.corrupt"), bytes);
    EXPECT_EQ(ReadWholeFile(UserFolder() + "Tlvdata.dat"), shippedText);
    EXPECT_EQ(loaded.settingsFolder, UserFolder());
    EXPECT_EQ(loaded.config.windowPositions[0], kDefaultMainWindow);
  }
  // With the shipped file unusable too, the built-in defaults keep the main window inside.
  WriteWholeFile(UserFolder() + "Tlvdata.dat", "garbage");
  WriteWholeFile(folders_.programFolder + "Tlvdata.dat", "garbage");
  const LoadedConfiguration loaded = LoadConfiguration(folders_, hooks_);
  EXPECT_THAT(told_.back(), HasSubstr("The built-in default configuration will be used."));
  EXPECT_EQ(loaded.config.windowPositions[0], kDefaultMainWindow);
}

TEST_F(ConfigStoreTest, ShippedSettingsThatCannotBeReadGiveTheBuiltInOnes) {
  fs::create_directories(UserFolder());
  fs::copy_file(folders_.programFolder + "Tlvdata.dat", UserFolder() + "Tlvdata.dat");
  WriteWholeFile(UserFolder() + "Tlvdata.bbc", std::string(100, 'x'));
  WriteWholeFile(folders_.programFolder + "Tlvdata.bbc", std::string(1184, '\0'));
  const LoadedConfiguration loaded = LoadConfiguration(folders_, hooks_);
  EXPECT_THAT(told_.back(), HasSubstr("The built-in default settings will be used."));
  EXPECT_EQ(loaded.config.standardSizes.current, settings::DefaultSettingsFile().standardSizes);
}

TEST_F(ConfigStoreTest, ReadsAWindows1252ConfigurationFile) {
  fs::create_directories(UserFolder());
  fs::copy_file(folders_.programFolder + "Tlvdata.bbc", UserFolder() + "Tlvdata.bbc");
  WriteWholeFile(UserFolder() + "Tlvdata.dat", "[Table]\r\nMarginHeading=Gesamt \xE9t\xE9\r\n");
  EXPECT_EQ(LoadConfiguration(folders_, hooks_).config.tableMarginHeading.current, "Gesamt \u00E9t\u00E9");
}

TEST_F(ConfigStoreTest, SavingWritesTheTextAndRefreshesTheBinaryFile) {
  LoadedConfiguration loaded = LoadConfiguration(folders_, hooks_);
  Configuration& config = loaded.config;
  config.warningsOn.saved = false;
  config.missingCodes.saved = {-1, -2, -3};
  config.standardSizes.saved.number[3] = 60;
  ::chmod((UserFolder() + "Tlvdata.dat").c_str(), 0600);
  ASSERT_EQ(SaveConfiguration(config, loaded.settingsFolder, folders_.programFolder), "");

  EXPECT_EQ(ReadWholeFile(UserFolder() + "Tlvdata.dat"), WriteConfiguration(config));
  struct stat info {};
  ASSERT_EQ(::stat((UserFolder() + "Tlvdata.dat").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);  // an existing file keeps its permissions

  const settings::SettingsFile shipped = settings::LoadSettingsFile(folders_.programFolder + "Tlvdata.bbc");
  const settings::SettingsFile saved = settings::LoadSettingsFile(UserFolder() + "Tlvdata.bbc");
  EXPECT_FALSE(saved.WarningsOn());
  EXPECT_EQ(saved.missingCodes, (MissingCodes{-1, -2, -3}));
  EXPECT_EQ(saved.standardSizes.number[3], 60);
  EXPECT_EQ(saved.echoFlag, shipped.echoFlag);
  EXPECT_EQ(saved.serverTexts, shipped.serverTexts);
  EXPECT_EQ(fs::file_size(UserFolder() + "Tlvdata.bbc"), fs::file_size(folders_.programFolder + "Tlvdata.bbc"));

  // A settings folder that cannot be written: the failure is returned, nothing half written.
  ::chmod(UserFolder().c_str(), 0500);
  if (::access(UserFolder().c_str(), W_OK) != 0) {
    EXPECT_THAT(SaveConfiguration(config, loaded.settingsFolder, folders_.programFolder), HasSubstr("Tlvdata.dat"));
    EXPECT_EQ(ReadWholeFile(UserFolder() + "Tlvdata.dat"), WriteConfiguration(config));
  }
  ::chmod(UserFolder().c_str(), 0700);
}

TEST(ProgramFoldersTest, FoldersLieAroundTheProgramFolder) {
  const ProgramFolders f = SetProgramFolders("/opt/stat/Tolvar", "/run/user/7/tolvar/");
  EXPECT_EQ(f.programFolder, "/opt/stat/Tolvar/");
  EXPECT_EQ(f.utilityFolder, "/opt/stat/Utility/");
  EXPECT_EQ(f.worksheetLibraryFolder, "/opt/stat/Tolvarws/");
  EXPECT_EQ(f.helpFolder, "/opt/stat/Help/");
  EXPECT_EQ(f.localLibraryFolder, "/opt/stat/Tolvar/Loclib/");
  EXPECT_EQ(f.climaticLibraryFolder, "/opt/stat/Tolvar/Climlib/");
  EXPECT_EQ(f.macroLibraryFolder, "/opt/stat/Tolvar/Tlvlib/");
  EXPECT_EQ(f.settingsFolder, "/opt/stat/Tolvar/");
  EXPECT_EQ(f.tempFolderPath, "/run/user/7/tolvar/");
  EXPECT_EQ(ApplicationHelpFile(f), "/opt/stat/Help/Tolvar.hlp");
}

}  // namespace
}  // namespace tolvar::config
