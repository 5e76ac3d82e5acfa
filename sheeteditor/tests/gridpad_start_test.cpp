// Gridpad's start: the folders its command line names, what it reads of the main program's
// settings folder (whole keys only, writing nothing), and its recent files.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "frontend/core/settingsfile/settings_file.h"
#include "sheeteditor/gridpad_start.h"
#include "testing/temporary_folder.h"

namespace tolvar::gridpad {
namespace {

namespace fs = std::filesystem;

const GridpadFolders kDefaults{"/home/ann/TolvarWorking/", "/home/ann/.config/VQX/Tolvar/", "/opt/Tolvarws/", "/opt/Help/"};

TEST(GridpadStart, FoldersComeAsTwoItemsOrAsTheMainProgramsOneText) {
  struct Case {
    std::vector<std::string> arguments;
    std::string working;
    std::string settings;
  };
  const std::vector<Case> cases = {
      {{}, kDefaults.working, kDefaults.settings},
      {{"/data/My Work/", "/cfg/"}, "/data/My Work/", "/cfg/"},  // a blank inside a folder survives
      {{"/data/work /cfg"}, "/data/work/", "/cfg/"},
      {{"  /data/work   /cfg  "}, "/data/work/", "/cfg/"},
      {{"/data/work"}, "/data/work/", kDefaults.settings},
  };
  for (const Case& c : cases) {
    const GridpadFolders folders = FoldersFromArguments(c.arguments, kDefaults);
    EXPECT_EQ(folders.working, c.working);
    EXPECT_EQ(folders.settings, c.settings);
    EXPECT_EQ(folders.library, kDefaults.library);
  }
}

// Without arguments: the main program's settings folder in the XDG config home, the working
// folder its settings name, the library and help of the installation.
TEST(GridpadStart, WithoutArgumentsTheFoldersAreThoseOfTheMainProgram) {
  testkit::TemporaryFolder home;
  const std::string saved = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
  ::setenv("XDG_CONFIG_HOME", home.Path().c_str(), 1);
  const fs::path settings = home.Path() / "VQX/Tolvar";
  fs::create_directories(settings);
  std::ofstream(settings / "Tlvdata.dat", std::ios::binary) << "[Directory]\r\nWorking=/data/Rain fall/\r\n";
  const GridpadFolders folders = DefaultFolders("/opt/tolvar/Tolvar/");
  if (saved.empty())
    ::unsetenv("XDG_CONFIG_HOME");
  else
    ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  EXPECT_EQ(folders.settings, settings.string() + "/");
  EXPECT_EQ(folders.working, "/data/Rain fall/");
  EXPECT_EQ(folders.library, "/opt/tolvar/Tolvarws/");
  EXPECT_EQ(folders.help, "/opt/tolvar/Help/");
}

TEST(GridpadStart, SettingsAreReadFromWholeKeysAndNothingIsWritten) {
  testkit::TemporaryFolder folder;
  const std::string settings = folder.Path().string() + "/";
  // A longer key ending in "FileList" comes first, and a later section has its own FileList.
  std::ofstream(folder.Path() / "Tlvdata.dat", std::ios::binary)
      << "[Menu]\r\nOldFileList=OLD.WOR\t/old/OLD.WOR\r\n"
         "FileList=A.WOR\t/w/a.wor\tB.WOR\t/w/b.wor:DED OFF\tC.WOR\t/w/c.wor\tD.WOR\t/w/d.wor\tE.WOR\t/w/e.wor\r\n"
         "[Other]\r\nFileList=X.WOR\t/x.wor\r\n";
  settings::SettingsFile sizes = settings::DefaultSettingsFile();
  sizes.standardSizes.number[3] = 12;
  sizes.standardSizes.length[3] = 250;
  sizes.maximumSizes.number[3] = 40;
  sizes.missingCodes = {-1.0, -2.0, -3.0};
  settings::SaveSettingsFile(sizes, folder.Path() / "Tlvdata.bbc");
  const auto before = fs::last_write_time(folder.Path() / "Tlvdata.dat");

  const GridpadSettings read = ReadGridpadSettings(settings);
  ASSERT_EQ(read.recentFiles.size(), 4u) << "the fifth is left out";
  EXPECT_EQ(read.recentFiles[0].tag, "/w/a.wor");
  EXPECT_EQ(read.recentFiles[1].tag, "/w/b.wor:DED OFF");
  EXPECT_EQ(read.newWorksheet.sizes.number[3], 12);
  EXPECT_EQ(read.newWorksheet.sizes.length[3], 250);
  EXPECT_EQ(read.newWorksheet.limits.number[3], 40);
  EXPECT_EQ(read.newWorksheet.missingCodes[1], -2.0F);
  EXPECT_EQ(fs::last_write_time(folder.Path() / "Tlvdata.dat"), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 2);

  // A folder without the files: the built-in sizes, no recent files, nothing created.
  const fs::path empty = folder.Path() / "none";
  const GridpadSettings none = ReadGridpadSettings(empty.string());
  EXPECT_TRUE(none.recentFiles.empty());
  EXPECT_EQ(none.newWorksheet.sizes.number, settings::DefaultStandardSizes().number);
  EXPECT_FALSE(fs::exists(empty));
}

TEST(GridpadStart, RecentFilesCompareWholePathsAndKeepFour) {
  RecentFiles recent;
  for (const char* path : {"/a/one.wor", "/b/one.wor", "/a/two.wor", "/a/three.wor", "/a/four.wor"}) recent.Add(path);
  std::vector<std::string> tags;
  for (const auto& entry : recent.Entries()) tags.push_back(entry.tag);
  EXPECT_THAT(tags, ::testing::ElementsAre("/a/four.wor", "/a/three.wor", "/a/two.wor", "/b/one.wor"));
  recent.Add("/a/two.wor");
  EXPECT_EQ(recent.Entries()[0].tag, "/a/two.wor");
  EXPECT_EQ(recent.Entries()[0].caption, "TWO.WOR");
  EXPECT_EQ(recent.Entries().size(), 4u);
}

}  // namespace
}  // namespace tolvar::gridpad
