// Paths for the server: safe paths pass unchanged, others through an alias that opens the same
// file; the working folder and default extensions as the windows' code expects.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/conventions/atomic_file.h"
#include "platform/system/server_paths.h"
#include "testing/files.h"
#include "testing/scratch_folder.h"

namespace tolvar::sys {
namespace {

namespace fs = std::filesystem;
using testkit::ScratchFolder;

using testkit::ReadWholeFile;
using testkit::WriteWholeFile;

// Gives each test a fresh working folder with one file and one subfolder, plus a separate folder
// for aliases. The member order matters: paths is built from privateFolder, so it must come after
// it, and it is destroyed first, while the folder holding its aliases still exists.
class ServerPathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dot in the folder name serves the test of default extensions, where a dot anywhere in
    // the path counts.
    fs::create_directory(work.Path() / "sub.dir");
    WriteWholeFile(work.Path() / "data.wor", "worksheet");
    paths.SetWorkingFolder(work.Path().string());
  }
  ScratchFolder work;
  ScratchFolder privateFolder;
  ServerPaths paths{privateFolder.Path().string()};
};

TEST_F(ServerPathsTest, AFileInTheWorkingFolderComesOutRelativeToIt) {
  EXPECT_EQ(paths.ShortPathName("data", ".wor"), "data.wor");
  // With true as the third argument the full path comes back even for a file in the working
  // folder.
  EXPECT_EQ(paths.ShortPathName("data.wor", {}, true), work.Slash() + "data.wor");
  EXPECT_EQ(paths.ShortPathName(work.Slash() + "new.wor"), "new.wor") << "a file yet to be made";
  EXPECT_EQ(paths.ShortPathName("sub.dir/data", ".wor"), "sub.dir/data") << "a name with a '.' gets no extension";
  // The dot segments are resolved before the path is made relative: "./sub.dir/../data.wor" comes
  // down to "data.wor".
  EXPECT_EQ(paths.ShortPathName("./sub.dir/../data.wor"), "data.wor");
  EXPECT_EQ(paths.ShortPathName("missing/data.wor"), "") << "neither the file nor its folder exists";
  EXPECT_EQ(paths.ShortPathName(work.Slash() + "sub.dir/"), "sub.dir/");
}

TEST_F(ServerPathsTest, OnlyLettersDigitsAndAFewSignsAreSafe) {
  EXPECT_TRUE(ServerPaths::IsSafeForServer("/home/ann/rain_2001.v2+~-/X.WOR"));
  // The list includes line breaks and a letter outside ASCII, whose UTF-8 bytes must be refused as
  // well.
  for (const char* unsafe : {"a b", "a:b", "a;b", "a'b", "a\"b", "a\nb", "a\rb", "a@b", "a,b", "caf\xc3\xa9", "a(b)"})
    EXPECT_FALSE(ServerPaths::IsSafeForServer(unsafe)) << unsafe;
}

TEST_F(ServerPathsTest, AnUnsafeFileNameGetsASafeAliasThatOpensTheSameFile) {
  const fs::path real = work.Path() / "my data;x.wor";
  WriteWholeFile(real, "rainfall");
  const std::string alias = paths.ShortPathName("my data;x.wor");
  EXPECT_TRUE(ServerPaths::IsSafeForServer(alias)) << alias;
  // rfind with position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(alias.rfind(privateFolder.Slash(), 0), 0u) << "in the private folder";
  EXPECT_EQ(fs::path(alias).extension(), ".wor");
  EXPECT_EQ(ReadWholeFile(alias), "rainfall");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next read. Appending through the alias also shows that it is no copy of the file.
  std::ofstream(alias, std::ios::app) << " 2001";  // the server writes into it
  EXPECT_EQ(ReadWholeFile(real.string()), "rainfall 2001");
  // The first call used the relative name and this one the full path; both must lead to the same
  // alias.
  EXPECT_EQ(paths.ShortPathName(real.string()), alias) << "one alias per path for the run";
  EXPECT_EQ(paths.LongPathName(alias), real.string());
  // ".WOR" matches the alias's ".wor" without regard to case, so nothing is appended that would
  // keep the alias from being recognised.
  EXPECT_EQ(paths.LongPathName(alias, ".WOR"), real.string());
}

TEST_F(ServerPathsTest, AFolderWithABlankIsAliasedAsAFolder) {
  fs::create_directory(work.Path() / "My Files");
  WriteWholeFile(work.Path() / "My Files" / "old.wor", "old");
  // Only the folder part has a blank, so the folder gets the alias and the file keeps its own
  // name.
  const std::string alias = paths.ShortPathName(work.Slash() + "My Files/old.wor");
  EXPECT_TRUE(ServerPaths::IsSafeForServer(alias)) << alias;
  EXPECT_EQ(fs::path(alias).filename(), "old.wor");
  // A program that replaces the file by a rename still reaches the real folder.
  conv::WriteFileAtomically(alias, std::string_view("new"));
  // Had the alias been a link to the file itself, the rename would have replaced the link and left
  // "old" in the real file.
  EXPECT_EQ(ReadWholeFile((work.Path() / "My Files" / "old.wor").string()), "new");
  EXPECT_EQ(paths.LongPathName(alias), work.Slash() + "My Files/old.wor");

  const std::string folder = paths.ShortPathName(work.Slash() + "My Files/");
  // The slash is kept so that callers can append a file name directly, as the next check does.
  EXPECT_EQ(folder.back(), '/');
  EXPECT_TRUE(fs::exists(folder + "old.wor"));
}

TEST_F(ServerPathsTest, LongPathNameAddsTheExtensionUnlessItEndsWithItInAnyCase) {
  EXPECT_EQ(paths.LongPathName("data", ".wor"), work.Slash() + "data.wor");
  EXPECT_EQ(paths.LongPathName("DATA.WOR", ".wor"), work.Slash() + "DATA.WOR") << "the folder exists";
  // Only the wanted extension counts here: "data.txt" becomes "data.txt.wor", whereas
  // ShortPathName adds nothing to a name that has a dot.
  EXPECT_EQ(paths.LongPathName("data.txt", ".wor"), work.Slash() + "data.txt.wor");
  EXPECT_EQ(paths.LongPathName("nowhere/data", ".wor"), "");
}

TEST_F(ServerPathsTest, TheAliasesGoWithTheRun) {
  WriteWholeFile(work.Path() / "a b.wor", "x");
  std::string alias;
  {
    // A second object in its own block, so that its destructor runs inside the test.
    ServerPaths run(privateFolder.Path().string());
    run.SetWorkingFolder(work.Path().string());
    alias = run.ShortPathName("a b.wor");
    ASSERT_TRUE(fs::is_symlink(alias));
  }
  // symlink_status looks at the link itself, so even a link whose target is gone would be noticed.
  EXPECT_FALSE(fs::exists(fs::symlink_status(alias)));
  EXPECT_TRUE(fs::exists(work.Path() / "a b.wor")) << "the file itself stays";
}

TEST_F(ServerPathsTest, APathThatCannotBeAliasedIsRefusedWithAClearMessage) {
  ScratchFolder unsafeBase;
  // The alias folder has a blank in its own path, so any alias made inside it would be refused
  // too.
  fs::create_directory(unsafeBase.Path() / "with blank");
  ServerPaths run((unsafeBase.Path() / "with blank").string());
  WriteWholeFile(work.Path() / "a;b.wor", "x");
  try {
    // The full path is given because this object has no working folder set.
    run.ShortPathName(work.Slash() + "a;b.wor");
    ADD_FAILURE() << "an unsafe path was let through";
  } catch (const UnsafePathError& error) {
    EXPECT_NE(std::string(error.what()).find("no safe alias"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace tolvar::sys
