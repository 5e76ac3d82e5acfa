// The lock that says a worksheet file is open in a program: taken and tested the same way by
// every holder, never creating a file, and carried over to the file a save puts in place.

#include "frontend/worksheet/file/worksheet_lock.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "testing/temporary_folder.h"

namespace tolvar::worksheet {
namespace {

namespace fs = std::filesystem;

// The temporary stream is destroyed at the end of the statement, so the text is flushed and the
// file closed before the caller goes on.
void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Whether another process sees the file in use (as another program would).
bool InUseSeenByAnotherProcess(const std::string& path) {
  // The child inherits the parent's memory but asks as a process of its own, and hands its answer
  // back as the exit status.
  const pid_t child = ::fork();
  // _exit skips destructors and exit handlers, so the child does not delete the temporary folder
  // or repeat the parent's buffered output.
  if (child == 0) ::_exit(WorksheetLock::InUse(path) ? 1 : 0);
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child that ended by a signal counts as not seeing the lock.
  return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

TEST(WorksheetLock, AHeldLockIsSeenByEveryOtherHolderAndGoesWithItsHolder) {
  testkit::TemporaryFolder folder;
  const std::string path = (folder.Path() / "crops.wor").string();
  Write(path, "@worksheet");
  EXPECT_FALSE(WorksheetLock::InUse(path));
  {
    std::optional<WorksheetLock> lock = WorksheetLock::Take(path);
    ASSERT_TRUE(lock.has_value());
    EXPECT_TRUE(WorksheetLock::InUse(path));
    EXPECT_TRUE(InUseSeenByAnotherProcess(path));
    EXPECT_FALSE(WorksheetLock::Take(path).has_value()) << "a second window of the same program";
    WorksheetLock moved = std::move(*lock);
    // Destroys the moved-from object, which must not release the lock that moved now holds.
    lock.reset();
    EXPECT_TRUE(WorksheetLock::InUse(path)) << "moving the lock keeps it";
  }
  // The end of the block destroyed moved, and the lock went with it.
  EXPECT_FALSE(WorksheetLock::InUse(path));
  EXPECT_FALSE(InUseSeenByAnotherProcess(path));
}

TEST(WorksheetLock, TestingOrTakingAMissingFileCreatesNothing) {
  testkit::TemporaryFolder folder;
  const std::string path = (folder.Path() / "missing.wor").string();
  EXPECT_FALSE(WorksheetLock::InUse(path));
  EXPECT_FALSE(WorksheetLock::Take(path).has_value());
  EXPECT_FALSE(fs::exists(path));
}

TEST(WorksheetLock, ARenewedLockHoldsTheFileASaveRenamedIntoPlace) {
  testkit::TemporaryFolder folder;
  const std::string path = (folder.Path() / "crops.wor").string();
  Write(path, "old");
  std::optional<WorksheetLock> lock = WorksheetLock::Take(path);
  ASSERT_TRUE(lock.has_value());
  Write(folder.Path() / "crops.tmp", "new");
  // The rename puts another file under the same path, while the lock still belongs to the file
  // that was there before.
  fs::rename(folder.Path() / "crops.tmp", path);
  EXPECT_FALSE(WorksheetLock::InUse(path)) << "the lock stayed on the replaced file";
  // Renew must lock the file now found at the path; until then others see it as free.
  ASSERT_TRUE(lock->Renew());
  EXPECT_TRUE(InUseSeenByAnotherProcess(path));
}

TEST(WorksheetLock, AReadOnlyFileCanBeLocked) {
  testkit::TemporaryFolder folder;
  const std::string path = (folder.Path() / "library.wor").string();
  Write(path, "@worksheet");
  // Leaves the owner only read permission, so Take must manage without needing to write to the
  // file.
  fs::permissions(path, fs::perms::owner_read);
  std::optional<WorksheetLock> lock = WorksheetLock::Take(path);
  EXPECT_TRUE(lock.has_value());
  EXPECT_TRUE(InUseSeenByAnotherProcess(path));
}

}  // namespace
}  // namespace tolvar::worksheet
