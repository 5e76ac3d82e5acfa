#include "platform/conventions/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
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
    std::sort(names.begin(), names.end());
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

// A file-size limit of 16 bytes while it lives makes a write itself fail, also for a privileged
// user.
class SizeLimit {
 public:
  SizeLimit() : handler_(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit small = previous_;
    small.rlim_cur = 16;
    ::setrlimit(RLIMIT_FSIZE, &small);
  }
  ~SizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, handler_);
  }
  SizeLimit(const SizeLimit&) = delete;
  SizeLimit& operator=(const SizeLimit&) = delete;

 private:
  void (*handler_)(int);
  rlimit previous_{};
};

// Writing bytes and copying a file alike: the old file stays as it was, no temporary is left,
// and the message names the file and the cause.
TEST_F(AtomicFile, AFailedWriteKeepsTheOldFileAndNoTemporary) {
  const fs::path target = folder_ / "sheet.wor";
  const fs::path source = folder_ / "source.wor";
  WriteFileAtomically(source, std::string(4096, 'x'));
  const std::vector<std::pair<const char*, std::function<void()>>> writes = {
      {"bytes", [&] { WriteFileAtomically(target, std::string(4096, 'x')); }},
      {"a copy", [&] { CopyFileAtomically(source, target); }},
  };
  for (const auto& [what, write] : writes) {
    SCOPED_TRACE(what);
    WriteFileAtomically(target, "old");
    std::string message;
    {
      const SizeLimit limit;
      try {
        write();
      } catch (const FileWriteError& e) {
        message = e.what();
      }
    }
    EXPECT_EQ(message, "Cannot write " + target.string() + ": File too large");
    EXPECT_EQ(Read(target), "old");
    EXPECT_EQ(Names(), (std::vector<std::string>{"sheet.wor", "source.wor"}));
  }
}

TEST_F(AtomicFile, ACopyIsTheWholeFile) {
  std::string bytes;
  for (int i = 0; i < 200000; ++i) bytes += static_cast<char>(i * 7);
  WriteFileAtomically(folder_ / "source.wor", bytes);
  WriteFileAtomically(folder_ / "copy.wor", "old");
  CopyFileAtomically(folder_ / "source.wor", folder_ / "copy.wor");
  EXPECT_EQ(Read(folder_ / "copy.wor"), bytes);
  EXPECT_THROW(CopyFileAtomically(folder_ / "no such file", folder_ / "copy.wor"), FileWriteError);
  EXPECT_EQ(Read(folder_ / "copy.wor"), bytes);
}

TEST_F(AtomicFile, AMissingFolderIsReported) {
  EXPECT_THROW(WriteFileAtomically(folder_ / "no such folder" / "x.dat", "text"), FileWriteError);
  EXPECT_TRUE(Names().empty());
}

}  // namespace
}  // namespace tolvar::conv
