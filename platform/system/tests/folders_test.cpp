// Folders: the private temporary folder and the special folders.

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/system/folders.h"
#include "platform/system/single_instance.h"
#include "testing/scratch_folder.h"

namespace tolvar::sys {
namespace {

namespace fs = std::filesystem;
using testkit::ScratchFolder;

// Sets an environment variable for one test.
class ScopedEnvironment {
 public:
  // Passing std::nullopt removes the variable for the test. The old value is copied first, because
  // the text getenv points to may change once setenv runs.
  ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  // A variable that was not set before is removed again rather than left empty, since the two can
  // mean different things to the code under test.
  ~ScopedEnvironment() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

unsigned Mode(const std::string& path) {
  struct stat info {};
  ::lstat(path.c_str(), &info);
  // The mask drops the file type and keeps the permission, set-id and sticky bits: 040700 becomes
  // 0700, so comparing with 0700 also shows that no special bit is set.
  return info.st_mode & 07777;
}

TEST(TempFolderTest, IsAPrivateFolderUnderTheRuntimeFolder) {
  ScratchFolder runtime;
  // Declared after the scratch folder, so the variable is restored before that folder object is
  // destroyed.
  ScopedEnvironment env("XDG_RUNTIME_DIR", runtime.Path().string());
  const std::string folder = TempFolder();
  EXPECT_EQ(folder, runtime.Slash() + "tolvar/");
  EXPECT_EQ(Mode(folder), 0700u);
  ::chmod(folder.c_str(), 0755);
  // The folder exists by now, so this call has to accept it and set its mode again, not only
  // create it.
  EXPECT_EQ(TempFolder(), folder);
  EXPECT_EQ(Mode(folder), 0700u) << "a looser mode is tightened";
}

TEST(TempFolderTest, FallsBackToTheCacheFolderWithoutARuntimeFolder) {
  ScratchFolder cache;
  ScopedEnvironment runtime("XDG_RUNTIME_DIR", std::nullopt);
  ScopedEnvironment env("XDG_CACHE_HOME", cache.Path().string());
  EXPECT_EQ(TempFolder(), cache.Slash() + "tolvar/");
}

TEST(TempFolderTest, RefusesALinkOrAFolderOfAnotherUser) {
  ScratchFolder runtime;
  ScopedEnvironment env("XDG_RUNTIME_DIR", runtime.Path().string());
  ScratchFolder elsewhere;
  fs::create_directory_symlink(elsewhere.Path(), runtime.Path() / "tolvar");
  EXPECT_THROW(TempFolder(), FolderError);
  // With a trailing slash the system follows the link and reports the folder behind it, so a check
  // of the path as given would miss the link.
  EXPECT_THROW(EnsurePrivateFolder(runtime.Slash() + "tolvar/"), FolderError);  // trailing slash too
  fs::remove(runtime.Path() / "tolvar");
  if (::geteuid() == 0) {  // only root can give a folder away
    fs::create_directory(runtime.Path() / "tolvar");
    // If chown failed, the folder would still belong to the test's own user and the check below
    // would prove nothing.
    ASSERT_EQ(::chown((runtime.Path() / "tolvar").c_str(), 65534, 65534), 0);
    // EXPECT_THROW cannot look at the message, so the exception is caught by hand and ADD_FAILURE
    // marks the path where none came.
    try {
      TempFolder();
      ADD_FAILURE() << "a folder of another user was accepted";
    } catch (const FolderError& error) {
      EXPECT_NE(std::string(error.what()).find("belongs to another user"), std::string::npos) << error.what();
    }
  }
}

TEST(TempFolderTest, WorkFoldersAreNewPrivateAndInsideThePrivateFolder) {
  ScratchFolder runtime;
  const std::string privateFolder = runtime.Slash() + "tolvar/";
  // The private folder does not exist yet; the first call has to make it along with the work
  // folder.
  const std::string first = NewPrivateWorkFolder(privateFolder);
  const std::string second = NewPrivateWorkFolder(privateFolder);
  EXPECT_NE(first, second);
  for (const std::string& folder : {first, second}) {
    EXPECT_TRUE(folder.starts_with(privateFolder + "work-")) << folder;
    EXPECT_TRUE(folder.ends_with("/")) << folder;
    EXPECT_TRUE(fs::is_directory(folder)) << folder;
    EXPECT_TRUE(fs::is_empty(folder)) << folder;
    EXPECT_EQ(Mode(folder), 0700u) << folder;
  }
  EXPECT_EQ(Mode(privateFolder), 0700u);
  // A private folder that is a link is refused, as TempFolder refuses it.
  ScratchFolder elsewhere;
  fs::create_directory_symlink(elsewhere.Path(), runtime.Path() / "linked");
  EXPECT_THROW(NewPrivateWorkFolder(runtime.Slash() + "linked/"), FolderError);
}

TEST(SpecialFolderTest, KnownIdsGiveFoldersEndingWithASlash) {
  ScratchFolder config;
  ScopedEnvironment env("XDG_CONFIG_HOME", config.Path().string());
  EXPECT_EQ(AppDataFolder(), config.Slash());
  EXPECT_EQ(SpecialFolder(kUserSettingsFolderId), config.Slash());
  // An unknown id gives an empty string, not an exception.
  EXPECT_EQ(SpecialFolder(999), "");
  const std::string program = ProgramFolder();
  // Stops the test here when the folder is empty, as back() on an empty string is undefined.
  ASSERT_FALSE(program.empty());
  EXPECT_EQ(program.back(), '/');
  // Ties the test to the name of the test program: renaming that binary means changing this line.
  EXPECT_TRUE(fs::exists(program + "platform_tests"));
}

TEST(SingleInstanceTest, ASecondInstanceIsRefusedUntilTheFirstEnds) {
  ScratchFolder folder;
  {
    std::optional<SingleInstanceLock> first = SingleInstanceLock::TryAcquire(folder.Path().string(), "tolvar");
    ASSERT_TRUE(first.has_value());
    // Both attempts come from one process, so the lock must also exclude its own process; POSIX
    // record locks taken with fcntl would not.
    EXPECT_FALSE(SingleInstanceLock::TryAcquire(folder.Path().string(), "tolvar").has_value());
    EXPECT_TRUE(SingleInstanceLock::TryAcquire(folder.Path().string(), "Gridpad").has_value()) << "another program";
  }
  // Leaving the block destroyed the first lock, which must free the name for a new one.
  EXPECT_TRUE(SingleInstanceLock::TryAcquire(folder.Path().string(), "tolvar").has_value());
  // A missing folder is reported as an error, so that it is not mistaken for an instance already
  // running.
  EXPECT_THROW(SingleInstanceLock::TryAcquire((folder.Path() / "missing").string(), "tolvar"), FolderError);
}

}  // namespace
}  // namespace tolvar::sys
