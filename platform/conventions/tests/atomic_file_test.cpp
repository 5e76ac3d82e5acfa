#include "platform/conventions/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/files.h"
#include "testing/temporary_folder.h"

namespace tolvar::conv {
namespace {

namespace fs = std::filesystem;

class AtomicFile : public ::testing::Test {
 protected:
  static std::string Read(const fs::path& path) { return testkit::ReadWholeFile(path); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    return names;
  }

  testkit::TemporaryFolder folder{"conventions-test"};
  const fs::path folder_ = folder.Path();
};

TEST_F(AtomicFile, ReplacesTheContentAndLeavesNothingElse) {
  const fs::path target = folder_ / "Tlvdata.dat";
  WriteFileAtomically(target, "first version, somewhat longer\r\n");
  WriteFileAtomically(target, "second\r\n");
  EXPECT_EQ(Read(target), "second\r\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"Tlvdata.dat"});
}

TEST_F(AtomicFile, AFailedWriteKeepsTheOldFileAndNoTemporary) {
  const fs::path target = folder_ / "sheet.wor";
  WriteFileAtomically(target, "old");

  // A file-size limit makes the write itself fail, also for a privileged user.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit previous{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
  rlimit small = previous;
  small.rlim_cur = 16;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  bool threw = false;
  try {
    WriteFileAtomically(target, std::string(4096, 'x'));
  } catch (const FileWriteError& e) {
    threw = true;
    EXPECT_NE(std::string(e.what()).find("sheet.wor"), std::string::npos) << e.what();
  }
  ::setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_TRUE(threw);
  EXPECT_EQ(Read(target), "old");
  EXPECT_EQ(Names(), std::vector<std::string>{"sheet.wor"});
}

TEST_F(AtomicFile, AMissingFolderIsReported) {
  EXPECT_THROW(WriteFileAtomically(folder_ / "no such folder" / "x.dat", "text"), FileWriteError);
  EXPECT_TRUE(Names().empty());
}

}  // namespace
}  // namespace tolvar::conv
