#include "platform/conventions/atomic_file.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "testing/files.h"
#include "testing/run_program.h"
#include "testing/temporary_folder.h"

namespace tolvar::conv {
namespace {

namespace fs = std::filesystem;

// The names in a folder and below, a temporary file left behind among them.
std::vector<std::string> AllNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    names.push_back(entry.path().lexically_relative(folder).string());
  std::sort(names.begin(), names.end());
  return names;
}

class AtomicFile : public ::testing::Test {
 protected:
  static std::string Read(const fs::path& path) { return testkit::ReadWholeFile(path); }
  std::vector<std::string> Names() const { return AllNames(folder_); }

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

// The new file that a write makes beside the file is known by its name, so that whoever ends a
// writer half-way can remove it; no other name is taken for it.
TEST_F(AtomicFile, TheNewFileBesideIsKnownByItsName) {
  const fs::path target = folder_ / "rain.wor";
  WriteFileAtomically(target, "old");
  FileReplacement file(target);
  file.Write("new");
  const std::vector<std::string> names = Names();
  ASSERT_EQ(names.size(), 2u);
  const std::string& beside = names[0] == "rain.wor" ? names[1] : names[0];
  EXPECT_TRUE(IsNewFileBeside(target, beside)) << beside;
  EXPECT_TRUE(IsNewFileBeside("rain.wor", beside)) << beside;
  for (const char* other : {"rain.wor", ".rain.wor.tmp", ".rain.wor.ab12cd.$$$", ".rain.wor.ab12cd34ef.tmp.x",
                            ".other.wor.ab12cd34ef.tmp", ".rain.wor.ab12cd34e.tmp"})
    EXPECT_FALSE(IsNewFileBeside(target, other)) << other;
  file.Discard();
  EXPECT_EQ(Names(), std::vector<std::string>{"rain.wor"});
}

TEST_F(AtomicFile, AMissingFolderIsReported) {
  EXPECT_THROW(WriteFileAtomically(folder_ / "no such folder" / "x.dat", "text"), FileWriteError);
  EXPECT_TRUE(Names().empty());
}

// The user a write is tried as where the superuser's freedom would hide what is tried (a
// folder it may not write, a sticky folder of another owner), and a third user's file.
constexpr uid_t kOrdinaryUser = 65534;
constexpr uid_t kOtherOwner = 1234;
// A group the ordinary user is in besides his own, as a user's group of colleagues.
constexpr gid_t kSharedGroup = 100;

// Writes `bytes` over `name` as the ordinary user when the tests run as the superuser (in a
// child process of that user alone), else as this process. The message of the refusal, or "".
std::string WriteAs(bool ordinaryUser, const fs::path& name, const std::string& bytes) {
  const auto write = [&]() -> std::string {
    try {
      WriteFileAtomically(name, bytes);
      return {};
    } catch (const FileWriteError& error) {
      return error.what();
    }
  };
  if (!ordinaryUser || ::geteuid() != 0) return write();
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "no pipe";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeFds[0]);
    const gid_t groups[] = {kSharedGroup};
    if (::setgroups(1, groups) != 0 || ::setresgid(kOrdinaryUser, kOrdinaryUser, kOrdinaryUser) != 0 ||
        ::setresuid(kOrdinaryUser, kOrdinaryUser, kOrdinaryUser) != 0)
      ::_exit(122);
    const std::string message = write();
    const bool sent = ::write(pipeFds[1], message.data(), message.size()) == static_cast<ssize_t>(message.size());
    ::_exit(sent ? 0 : 123);
  }
  ::close(pipeFds[1]);
  std::string message;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) message.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the ordinary user's write did not run";
  return message;
}

// Gives the file to `owner` where this process may (the superuser); else it stays ours.
void GiveTo(const fs::path& path, uid_t owner) {
  if (::geteuid() == 0) {
    EXPECT_EQ(::chown(path.c_str(), owner, owner), 0) << path;
  }
}

void MakeFile(const fs::path& path, mode_t mode, std::optional<uid_t> owner = std::nullopt) {
  testkit::WriteWholeFile(path, "old bytes");
  ASSERT_EQ(::chmod(path.c_str(), mode), 0);
  if (owner) GiveTo(path, *owner);
}

void GiveGroup(const fs::path& path, uid_t owner, gid_t group) {
  if (::geteuid() == 0) {
    EXPECT_EQ(::chown(path.c_str(), owner, group), 0) << path;
  }
}

// Runs setfacl with these arguments; its exit status is 0.
void SetAccessList(const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {"setfacl"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  const testkit::ProgramRun run = testkit::RunProgram(command);
  EXPECT_EQ(run.status, 0) << run.errors;
}

// A file's extended attributes, its access list among them, by name.
std::map<std::string, std::string> Attributes(const fs::path& path) {
  std::map<std::string, std::string> attributes;
  std::string names(4096, '\0');
  const ssize_t size = ::listxattr(path.c_str(), names.data(), names.size());
  if (size <= 0) return attributes;
  names.resize(static_cast<std::size_t>(size));
  for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
    const std::string name = names.c_str() + at;
    std::string value(4096, '\0');
    const ssize_t length = ::getxattr(path.c_str(), name.c_str(), value.data(), value.size());
    value.resize(length < 0 ? 0 : static_cast<std::size_t>(length));
    attributes[name] = value;
  }
  return attributes;
}

// Where the old bytes of a file written in place are kept while it is written.
class PrivateTemporaryFolder : public testkit::TemporaryFolderSetting {
 public:
  explicit PrivateTemporaryFolder(const fs::path& folder) : TemporaryFolderSetting(folder) {
    GiveTo(folder, kOrdinaryUser);
  }
};

// Writing over every kind of file a name may stand for: the new bytes reach the regular file the
// name stands for, which keeps its mode, owner, group, names and links; or the write is refused
// with a message naming the file and the file stays as it was. Nothing is left behind.
TEST_F(AtomicFile, WritingOverAFileKeepsWhatTheFileIs) {
  const PrivateTemporaryFolder oldBytes(folder_ / "private");
  ::chmod(folder_.c_str(), 0755);  // the ordinary user reaches the files
  const auto at = [&](const std::string& name) { return folder_ / name; };
  struct Case {
    std::string what;
    std::function<void()> make;
    std::string name;            // the name written
    std::string written;         // the regular file that takes the new bytes; "" when refused
    std::string message;         // the refusal's message, each "@" for the folder
    bool byOrdinaryUser = false;
    bool inPlace = false;        // the file stays the same file (its other names see the bytes)
  };
  const std::vector<Case> cases = {
      {"mode 0600", [&] { MakeFile(at("a.wor"), 0600); }, "a.wor", "a.wor", ""},
      {"mode 0640", [&] { MakeFile(at("b.wor"), 0640); }, "b.wor", "b.wor", ""},
      {"mode 0664", [&] { MakeFile(at("c.wor"), 0664); }, "c.wor", "c.wor", ""},
      {"another owner", [&] { MakeFile(at("theirs.wor"), 0640, kOtherOwner); }, "theirs.wor", "theirs.wor", ""},
      {"a relative link",
       [&] {
         fs::create_directory(at("real"));
         MakeFile(at("real/target.wor"), 0640);
         fs::create_symlink("real/target.wor", at("relative.wor"));
       },
       "relative.wor", "real/target.wor", ""},
      {"an absolute link",
       [&] {
         MakeFile(at("real/absolute target.wor"), 0600);
         fs::create_symlink(at("real/absolute target.wor"), at("absolute.wor"));
       },
       "absolute.wor", "real/absolute target.wor", ""},
      {"a dangling link", [&] { fs::create_symlink("nowhere.wor", at("dangling.wor")); }, "dangling.wor", "",
       "Cannot write @/dangling.wor: it is a link to nowhere.wor, which does not exist"},
      {"a chain of links that ends in a dangling one",
       [&] {
         fs::create_symlink("c2", at("c1"));
         fs::create_symlink("real/c3", at("c2"));
       },
       "c1", "", "Cannot write @/c1: it is a link to @/real/c3, which does not exist"},
      {"an access list and another attribute",
       [&] {
         MakeFile(at("listed.wor"), 0640);
         SetAccessList({"-m", "u:65534:rw", at("listed.wor").string()});
         ASSERT_EQ(::setxattr(at("listed.wor").c_str(), "user.origin", "survey", 6, 0), 0);
       },
       "listed.wor", "listed.wor", ""},
      {"no access list in a folder that gives new files one",
       [&] {
         fs::create_directory(at("listing"));
         SetAccessList({"-d", "-m", "u:65534:rw", at("listing").string()});
         MakeFile(at("listing/plain.wor"), 0644);
         SetAccessList({"-b", at("listing/plain.wor").string()});
       },
       "listing/plain.wor", "listing/plain.wor", ""},
      {"two names",
       [&] {
         MakeFile(at("first name.wor"), 0644);
         fs::create_hard_link(at("first name.wor"), at("second name.wor"));
       },
       "first name.wor", "second name.wor", "", false, true},
      {"read-only", [&] { MakeFile(at("read-only.wor"), 0444); }, "read-only.wor", "",
       "Cannot write @/read-only.wor: it is write-protected (Permission denied)"},
      {"another's file the user may not write", [&] { MakeFile(at("not mine.wor"), 0644, kOtherOwner); },
       "not mine.wor", "", "Cannot write @/not mine.wor: it is write-protected (Permission denied)", true},
      {"a sticky folder of another owner",
       [&] {
         fs::create_directory(at("sticky"));
         ASSERT_EQ(::chmod(at("sticky").c_str(), 01777), 0);
         MakeFile(at("sticky/shared.wor"), 0666, kOtherOwner);
       },
       "sticky/shared.wor", "sticky/shared.wor", "", true, ::geteuid() == 0},
      {"a folder that cannot be written",
       [&] {
         fs::create_directory(at("shut"));
         MakeFile(at("shut/mine.wor"), 0640, kOrdinaryUser);
         ASSERT_EQ(::chmod(at("shut").c_str(), 0555), 0);
       },
       "shut/mine.wor", "shut/mine.wor", "", true, true},
      {"a new file in a folder that cannot be written", [] {}, "shut/new.wor", "",
       "Cannot create a file beside @/shut/new.wor: Permission denied", true},
      {"an owner the user cannot give back",
       [&] {
         fs::create_directory(at("shared"));
         GiveGroup(at("shared"), kOtherOwner, kSharedGroup);
         ASSERT_EQ(::chmod(at("shared").c_str(), 0775), 0);
         MakeFile(at("shared/colleague.wor"), 0664);
         GiveGroup(at("shared/colleague.wor"), kOtherOwner, kSharedGroup);
       },
       "shared/colleague.wor", "shared/colleague.wor", "", true, ::geteuid() == 0},
      {"a group the user is not in",
       [&] {
         MakeFile(at("shared/their group.wor"), 0664);
         GiveGroup(at("shared/their group.wor"), kOrdinaryUser, kOtherOwner);
       },
       "shared/their group.wor", "shared/their group.wor", "", true, ::geteuid() == 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    const fs::path name = at(c.name);
    struct stat before {};
    const bool existed = ::stat(name.c_str(), &before) == 0;
    const bool wasLink = fs::is_symlink(name);
    const std::vector<std::string> names = AllNames(folder_);
    const std::map<std::string, std::string> attributes = Attributes(name);
    const std::string message = WriteAs(c.byOrdinaryUser, name, "new bytes");
    EXPECT_EQ(AllNames(folder_), names);
    EXPECT_EQ(fs::is_symlink(name), wasLink);
    if (!c.message.empty()) {
      std::string expected = c.message;
      for (std::size_t at; (at = expected.find('@')) != std::string::npos;) expected.replace(at, 1, folder_.string());
      EXPECT_EQ(message, expected);
      if (existed) {
        EXPECT_EQ(Read(name), "old bytes");
      }
      continue;
    }
    EXPECT_EQ(message, "");
    EXPECT_EQ(Read(name), "new bytes");
    EXPECT_EQ(Read(at(c.written)), "new bytes");
    struct stat after {};
    ASSERT_EQ(::stat(name.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_nlink, before.st_nlink);
    EXPECT_EQ(Attributes(name), attributes);
    if (c.inPlace) {
      EXPECT_EQ(after.st_ino, before.st_ino);
    }
  }
  EXPECT_TRUE(oldBytes.IsEmpty());
}

// A new file gets the mode an ordinary program's new file gets.
TEST_F(AtomicFile, ANewFileTakesTheUmask) {
  for (const mode_t mask : {mode_t{002}, mode_t{027}, mode_t{077}}) {
    const mode_t previous = ::umask(mask);
    const fs::path name = folder_ / ("new" + std::to_string(mask));
    WriteFileAtomically(name, "x");
    ::umask(previous);
    EXPECT_EQ(fs::status(name).permissions(), static_cast<fs::perms>(0666 & ~mask)) << mask;
  }
}

// The private copy of the old bytes of a file written in place is known by its name, so that
// whoever ends the writer half-way can put them back; no other file's copy is taken for it.
TEST_F(AtomicFile, TheOldContentsCopyIsKnownByItsName) {
  const PrivateTemporaryFolder oldBytes(folder_ / "private");
  MakeFile(folder_ / "rain.wor", 0640);
  fs::create_hard_link(folder_ / "rain.wor", folder_ / "other name.wor");
  for (const char* other : {"tolvar-old-rain.wor", "tolvar-old-rain.wor.ab12c", "tolvar-old-rain.wor.ab12cd.x",
                            "tolvar-old-other.wor.ab12cd", "tolvar-old-rain.wo.ab12cd", ".rain.wor.ab12cd34ef.tmp"})
    testkit::WriteWholeFile(folder_ / "private" / other, "not it");
  EXPECT_TRUE(OldContentsCopies(folder_ / "rain.wor").empty());
  FileReplacement file(folder_ / "rain.wor");
  file.Write("cut");
  const std::vector<fs::path> copies = OldContentsCopies(folder_ / "rain.wor");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(Read(copies[0]), "old bytes");
  EXPECT_EQ(Read(folder_ / "other name.wor"), "cut bytes");
  file.Discard();
  EXPECT_TRUE(OldContentsCopies(folder_ / "rain.wor").empty());
  EXPECT_EQ(Read(folder_ / "other name.wor"), "old bytes");
}

// A write in place that fails puts the old bytes back, under every name, and keeps nothing aside.
TEST_F(AtomicFile, AFailedWriteInPlacePutsTheOldBytesBack) {
  const PrivateTemporaryFolder oldBytes(folder_ / "private");
  MakeFile(folder_ / "sheet.wor", 0640);
  fs::create_hard_link(folder_ / "sheet.wor", folder_ / "other name.wor");
  std::string message;
  {
    const SizeLimit limit;
    try {
      WriteFileAtomically(folder_ / "sheet.wor", std::string(4096, 'x'));
    } catch (const FileWriteError& e) {
      message = e.what();
    }
  }
  EXPECT_EQ(message, "Cannot write " + (folder_ / "sheet.wor").string() + ": File too large");
  EXPECT_EQ(Read(folder_ / "sheet.wor"), "old bytes");
  EXPECT_EQ(Read(folder_ / "other name.wor"), "old bytes");
  EXPECT_EQ(fs::hard_link_count(folder_ / "sheet.wor"), 2u);
  EXPECT_TRUE(oldBytes.IsEmpty());
}

// The old contents cannot be kept aside for a write in place (here past a file-size limit): the
// message names the folder they could not be kept in, not a copy that is gone, and the file
// stays as it was.
TEST_F(AtomicFile, OldContentsThatCannotBeKeptAreSaidWithTheirFolder) {
  const PrivateTemporaryFolder oldBytes(folder_ / "private");
  testkit::WriteWholeFile(folder_ / "sheet.wor", std::string(4096, 'o'));
  fs::create_hard_link(folder_ / "sheet.wor", folder_ / "other name.wor");
  std::string message;
  {
    const SizeLimit limit;
    try {
      WriteFileAtomically(folder_ / "sheet.wor", "new");
    } catch (const FileWriteError& e) {
      message = e.what();
    }
  }
  EXPECT_EQ(message, "Cannot write " + (folder_ / "sheet.wor").string() + ": its old contents cannot be kept in " +
                         oldBytes.Path().string() + " while it is written in place: File too large");
  EXPECT_EQ(Read(folder_ / "other name.wor"), std::string(4096, 'o'));
  EXPECT_TRUE(oldBytes.IsEmpty());
}

// Runs `write` in a child process prepared as a program's main prepares it; how it ended.
int EndOfPreparedProgram(const std::function<void()>& write) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    PrepareProgramSignals();
    write();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

// A program ended by SIGINT, SIGTERM or SIGHUP in the middle of a write ends by that signal,
// and leaves the file as it was under every name, nothing beside it and no copy of its old
// bytes in the temporary folder.
TEST_F(AtomicFile, AnEndingSignalInTheMiddleOfAWriteLeavesTheFileAsItWas) {
  const PrivateTemporaryFolder oldBytes(folder_ / "private");
  const fs::path file = folder_ / "sheet.wor";
  for (const bool inPlace : {false, true}) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
      SCOPED_TRACE(std::string(inPlace ? "in place, " : "beside, ") + ::strsignal(signal));
      MakeFile(file, 0640);
      if (inPlace) fs::create_hard_link(file, folder_ / "other name.wor");
      const std::vector<std::string> names = Names();
      const int status = EndOfPreparedProgram([&] {
        FileReplacement replacement(file);
        replacement.Write(std::string(100000, 'n'));
        ::raise(signal);
      });
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
      EXPECT_EQ(Read(file), "old bytes");
      EXPECT_EQ(Names(), names);
      EXPECT_TRUE(oldBytes.IsEmpty());
      if (inPlace) {
        EXPECT_EQ(Read(folder_ / "other name.wor"), "old bytes");
        fs::remove(folder_ / "other name.wor");
      }
    }
  }
}

// A kill that cannot be caught leaves a write in place cut; the copy of the old bytes it leaves
// in the temporary folder is found, with the file it is of.
TEST_F(AtomicFile, ACopyLeftByAKilledWriterIsFoundWithItsFile) {
  const PrivateTemporaryFolder oldBytes(folder_ / "private");
  MakeFile(folder_ / "sheet.wor", 0640);
  fs::create_hard_link(folder_ / "sheet.wor", folder_ / "other name.wor");
  testkit::WriteWholeFile(folder_ / "private" / "tolvar-old-notes.txt", "not a copy");
  EXPECT_TRUE(LeftOldContentsCopies(OldContentsFolder()).empty());
  const int status = EndOfPreparedProgram([&] {
    FileReplacement replacement(folder_ / "sheet.wor");
    replacement.Write("cut");
    ::raise(SIGKILL);
  });
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  const std::vector<LeftOldContents> left = LeftOldContentsCopies(OldContentsFolder());
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(Read(left[0].copy), "old bytes");
  EXPECT_EQ(left[0].file, folder_ / "sheet.wor");
  EXPECT_EQ(left[0].copy, OldContentsCopies(folder_ / "sheet.wor").at(0));
}

// The copy of the old bytes is open only while it is made; a program started meanwhile (from
// another thread) does not inherit it: its descriptor is closed on exec. Seen from a thread
// that watches this process's descriptors while a large file's old bytes are copied.
TEST_F(AtomicFile, TheCopyOfOldBytesIsClosedOnExec) {
  const PrivateTemporaryFolder oldBytes(folder_ / "private");
  const fs::path file = folder_ / "large.wor";
  testkit::WriteWholeFile(file, "");
  fs::resize_file(file, 64 << 20);
  fs::create_hard_link(file, folder_ / "other name.wor");
  std::optional<bool> closedOnExec;
  for (int attempt = 0; attempt < 20 && !closedOnExec; ++attempt) {
    std::atomic<bool> done = false;
    std::thread watcher([&] {
      while (!done && !closedOnExec) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator("/proc/self/fd", error)) {
          const fs::path target = fs::read_symlink(entry.path(), error);
          if (error || target.filename().string().rfind("tolvar-old-", 0) != 0) continue;
          std::ifstream info("/proc/self/fdinfo/" + entry.path().filename().string());
          for (std::string line; std::getline(info, line);)
            if (line.rfind("flags:", 0) == 0) closedOnExec = (std::stoul(line.substr(6), nullptr, 8) & O_CLOEXEC) != 0;
        }
      }
    });
    {
      FileReplacement replacement(file);
      replacement.Discard();
    }
    done = true;
    watcher.join();
  }
  ASSERT_TRUE(closedOnExec.has_value()) << "the copy was never seen open";
  EXPECT_TRUE(*closedOnExec);
  EXPECT_TRUE(oldBytes.IsEmpty());
}

}  // namespace
}  // namespace tolvar::conv
