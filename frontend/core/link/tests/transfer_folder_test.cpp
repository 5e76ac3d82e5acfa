// The transfer folder: made private, cleared at each start, and the start of the server.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <optional>

#include "frontend/core/link/tests/link_test_support.h"
#include "frontend/core/link/transfer_files.h"
#include "platform/system/folders.h"

namespace tolvar::link::test {
namespace {

using ::testing::Contains;
namespace fs = std::filesystem;

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  ::lstat(path.c_str(), &info);
  return info.st_mode & 07777;
}

TEST(TransferFolder, IsMadePrivateAndNeverALink) {
  LinkHarness h;
  h.link->PrepareTransferFolder();
  EXPECT_EQ(ModeOf(h.Transfer()), 0700u);
  EXPECT_EQ(h.Transfer(), h.folders.tempFolder + "Transfer/");

  LinkHarness planted;
  fs::create_directories(planted.root.Path() / "elsewhere");
  fs::create_directory_symlink(planted.root.Path() / "elsewhere", planted.folders.tempFolder + "Transfer");
  EXPECT_THROW(planted.link->PrepareTransferFolder(), sys::FolderError);
}

TEST(TransferFolder, ResetRemovesTransferFilesOnly) {
  LinkHarness h;
  h.link->PrepareTransferFolder();
  for (const char* name : {"A1.tra", "D12.tra", "ESCAPE.TRA", "Start.tra", ".C3.tra.x1y2z3.tmp"})
    WriteWholeFile(h.Transfer(name), "x");
  WriteWholeFile(h.Transfer("UNTITLED.WOR"), "worksheet");
  fs::create_directory(h.folders.tempFolder + "Transferold3");  // empty: goes
  EXPECT_TRUE(h.link->ResetTransferFolder());
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(h.Transfer())) left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"UNTITLED.WOR"});
  EXPECT_FALSE(fs::exists(h.folders.tempFolder + "Transferold3"));
}

TEST(TransferFolder, AFileThatCannotBeRemovedIsAskedAbout) {
  LinkHarness h;
  h.link->PrepareTransferFolder();
  // A folder of a transfer file's name cannot be removed as a file.
  fs::create_directory(h.Transfer("Z.tra"));
  WriteWholeFile(h.Transfer("A1.tra"), "x");

  h.prompts.Answer(ui::Reply::No, "Failed to delete the old Transfer file contents.\r\nDo you want to continue?");
  EXPECT_FALSE(h.link->ResetTransferFolder());
  EXPECT_TRUE(fs::exists(h.Transfer("Z.tra")));
  EXPECT_EQ(h.prompts.Questions().back().buttons, ui::MessageButtons::YesNo);

  // A folder set aside earlier that still holds files stays, and the new name is the next one.
  fs::create_directory(h.folders.tempFolder + "Transferold1");
  WriteWholeFile(h.folders.tempFolder + "Transferold1/C9.tra", "old");
  h.prompts.Answer(ui::Reply::Yes, "Failed to delete the old Transfer file contents.");
  EXPECT_TRUE(h.link->ResetTransferFolder());
  EXPECT_TRUE(fs::exists(h.folders.tempFolder + "Transferold1/C9.tra"));
  EXPECT_TRUE(fs::exists(h.folders.tempFolder + "Transferold2/Z.tra"));
  EXPECT_TRUE(fs::is_empty(h.Transfer()));
  EXPECT_EQ(ModeOf(h.Transfer()), 0700u);
}

TEST(TransferFolder, SettingAsideIsBounded) {
  LinkHarness h;
  h.link->PrepareTransferFolder();
  fs::create_directory(h.Transfer("Z.tra"));
  for (int n = 1; n <= kMaxSetAsideFolders; ++n) {
    const std::string taken = h.folders.tempFolder + "Transferold" + std::to_string(n);
    fs::create_directory(taken);
    WriteWholeFile(taken + "/keep", "x");
  }
  h.prompts.Answer(ui::Reply::Yes, "Failed to delete")
      .Answer(ui::Reply::Ok, "could not be set aside: all 100 names for it are taken");
  EXPECT_FALSE(h.link->ResetTransferFolder());
  EXPECT_TRUE(fs::exists(h.Transfer("Z.tra")));
}

// A working copy whose file was written later than the copy, or in the same step of the file
// clock, is older than that file; a copy written later, an untitled one and one whose file is
// gone are not.
TEST(WorkingCopies, AFileWrittenAfterItsCopyIsTold) {
  LinkHarness h;
  h.link->PrepareTransferFolder();
  const std::string copy = h.Transfer("survey.wor");
  const std::string file = (h.root.Path() / "survey.wor").string();
  const auto at = [](const std::string& path, std::time_t seconds, long nanoseconds) {
    const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  };
  struct Case {
    const char* what;
    std::string origin;
    long fileNanoseconds;  // the copy was written at 1000 s 500 ns
    bool told;
  };
  const Case cases[] = {
      {"written after the copy", file, 501, true},
      {"written in the same step", file, 500, true},
      {"written before the copy", file, 499, false},
      {"untitled", "UNTITLED.WOR", 501, false},
      {"gone", file + ".gone", 501, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteWholeFile(copy, "copy");
    WriteWholeFile(file, "file");
    RecordCopyOrigin(copy, c.origin);
    at(copy, 1000, 500);
    at(file, 1000, c.fileNanoseconds);
    const std::optional<CopyOriginChange> change = CopyOriginChangedSince(copy);
    ASSERT_EQ(change.has_value(), c.told);
    if (!change) continue;
    EXPECT_EQ(change->origin, file);
    EXPECT_EQ(change->copyWritten, 1000);
    EXPECT_EQ(change->originWritten, 1000);
  }
}

TEST(StartServer, WritesTheStartFileAndChecksTheFolderLengths) {
  // A working folder of exactly 79 characters with its "/" is accepted.
  TemporaryFolder base("link-len");
  std::string working = base.Path().string() + "/";
  working += std::string(78 - working.size(), 'w') + "/";
  ASSERT_EQ(working.size(), 79u);
  {
    LinkHarness h({.workingFolder = working});
    h.StartAndWaitReady();
    EXPECT_EQ(ReadWholeFile(h.Transfer("Start.tra")),
              working.substr(0, 78) + "+\r\n" + ServerProgramFolder().substr(0, ServerProgramFolder().size() - 1) +
                  "\r\n" + h.folders.tempFolder.substr(0, h.folders.tempFolder.size() - 1) + "\r\n64\r\n 1234 \r\n");
  }
  // One more character: the server is not started, and No ends the program.
  const std::string tooLong = working.substr(0, 78) + "x/";
  fs::create_directories(tooLong);
  LinkHarness h({.workingFolder = tooLong});
  h.link->PrepareTransferFolder();
  h.prompts.Answer(ui::Reply::No,
                   "The path names for the working, program and temporary folders\r\n"
                   "are too long for the Tolvar Server to handle (>80 characters).\r\n"
                   "Try using shortcuts to reduce the length of these path names.\r\n\r\n"
                   "Do you want to continue running Tolvar+?");
  h.link->StartServer();
  EXPECT_EQ(h.link->ServerProcessId(), 0);
  EXPECT_THAT(h.log.Calls(), Contains("OnShutDown()"));
  EXPECT_FALSE(h.link->WaitForServerReady());
}

TEST(StartServer, AServerThatCannotStartIsAskedAboutOnEveryTick) {
  LinkHarness h({.programFolder = "/nonexistent/"});
  h.prompts.Answer(ui::Reply::Yes, "The Tolvar server could not be started. Do you want to continue?");
  h.StartServer();
  EXPECT_EQ(h.link->ServerProcessId(), 0);
  EXPECT_EQ(h.link->State(), ServerState::NotRunning);
  EXPECT_THAT(h.log.Calls(), Contains("OnStatusPanel(server, \"Server not running\")"));
  EXPECT_EQ(h.prompts.Questions().back().icon, ui::MessageIcon::Critical);
  // The polling notices no server and asks; No ends the program.
  h.prompts.Answer(ui::Reply::No, "The Tolvar Server is not running.");
  h.link->PollingTick();
  EXPECT_THAT(h.log.Calls(), Contains("OnShutDown()"));
}

}  // namespace
}  // namespace tolvar::link::test
