#include "platform/conventions/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolvar::conv {
namespace {

namespace fs = std::filesystem;

FileWriteError SystemError(const char* what, const fs::path& path, int error, const std::string& note = {}) {
  return FileWriteError(what, path, std::strerror(error) + note, error);
}

// Why, in the words of a message ("it is write-protected (Permission denied)").
std::string RefusalReason(const WriteRefusal& refusal) {
  switch (refusal.kind) {
    case WriteRefusal::Kind::DanglingLink: return "it is a link to " + refusal.detail + ", which does not exist";
    case WriteRefusal::Kind::NotAFile: return "it is " + refusal.detail + ", not a file";
    case WriteRefusal::Kind::WriteProtected: return "it is write-protected (" + std::string(std::strerror(refusal.error)) + ")";
    case WriteRefusal::Kind::Unreachable: break;
  }
  return std::strerror(refusal.error);
}

// The new file beside a file: ".<its name>.<kRandomLength letters>.tmp".
constexpr std::size_t kRandomLength = 10;
constexpr std::string_view kNewFileEnding = ".tmp";

std::string NewFilePrefix(const fs::path& file) { return "." + file.filename().string() + "."; }

std::string NewFileBesideName(const fs::path& file) {
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::random_device device;
  std::string name = NewFilePrefix(file);
  for (std::size_t i = 0; i < kRandomLength; ++i) name += kDigits[device() % 36];
  return name + std::string(kNewFileEnding);
}

// The folder of the system's temporary files, where the old bytes of a file written in place
// are kept while it is written: outside the file's own folder, which may allow no new file.
fs::path TemporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? fs::path(folder) : fs::path("/tmp");
}

// The private copy of the old bytes there: "tolvar-old-<its name>.<kUniqueLength letters>", the
// letters mkstemp's.
constexpr std::size_t kUniqueLength = 6;

std::string OldContentsPrefix(const fs::path& file) { return "tolvar-old-" + file.filename().string() + "."; }

// Copies what `from` holds, from its start, to `to` at its start; 0 or the system's error number.
int CopyBytes(int from, int to, off_t* copied = nullptr) {
  std::array<char, 64 * 1024> buffer{};
  off_t total = 0;
  for (;;) {
    const ssize_t n = ::read(from, buffer.data(), buffer.size());
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(to, buffer.data() + done, static_cast<std::size_t>(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      done += w;
    }
    total += n;
  }
  if (copied != nullptr) *copied = total;
  return 0;
}

// A descriptor closed when this goes.
class OpenFd {
 public:
  explicit OpenFd(int fd) : fd_(fd) {}
  ~OpenFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFd(const OpenFd&) = delete;
  OpenFd& operator=(const OpenFd&) = delete;
  int get() const { return fd_; }
  // Closes it now: 0 or the system's error number.
  int Close() {
    const int closed = ::close(std::exchange(fd_, -1));
    return closed == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

}  // namespace

bool IsNewFileBeside(const fs::path& file, std::string_view name) {
  const std::string prefix = NewFilePrefix(file);
  return name.size() == prefix.size() + kRandomLength + kNewFileEnding.size() && name.starts_with(prefix) &&
         name.ends_with(kNewFileEnding);
}

std::vector<fs::path> OldContentsCopies(const fs::path& file) {
  const std::string prefix = OldContentsPrefix(file);
  std::vector<fs::path> copies;
  std::error_code error;
  for (fs::directory_iterator it(TemporaryFolder(), error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.size() == prefix.size() + kUniqueLength && name.starts_with(prefix)) copies.push_back(it->path());
  }
  return copies;
}

const char* FileKindName(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

FileToWrite ExamineFileToWrite(const fs::path& name) {
  FileToWrite file;
  file.written = name;
  struct stat st {};
  // Anything else that keeps the name from being read (a missing folder) is said when the new
  // file cannot be made.
  if (::lstat(name.c_str(), &st) != 0) return file;
  if (S_ISLNK(st.st_mode)) {
    std::error_code ec;
    const fs::path target = fs::canonical(name, ec);
    if (ec == std::errc::no_such_file_or_directory) {
      std::error_code ignored;
      file.refusal = WriteRefusal{WriteRefusal::Kind::DanglingLink, fs::read_symlink(name, ignored).string()};
      return file;
    }
    if (ec) {
      file.refusal = WriteRefusal{WriteRefusal::Kind::Unreachable, {}, ec.value()};
      return file;
    }
    file.written = target;
    if (::stat(target.c_str(), &st) != 0) {
      file.refusal = WriteRefusal{WriteRefusal::Kind::Unreachable, {}, errno};
      return file;
    }
  }
  if (!S_ISREG(st.st_mode)) {
    file.refusal = WriteRefusal{WriteRefusal::Kind::NotAFile, FileKindName(st.st_mode)};
    return file;
  }
  // Renaming over a file needs only its folder's permission: a file its owner protected from
  // writing is not replaced behind his back. The superuser may write any file, so for him a
  // file without any write permission is the protected one.
  int protection = ::faccessat(AT_FDCWD, file.written.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
  if (protection == 0 && ::geteuid() == 0 && (st.st_mode & 0222) == 0) protection = EACCES;
  if (protection != 0) {
    file.refusal = WriteRefusal{WriteRefusal::Kind::WriteProtected, {}, protection};
    return file;
  }
  file.exists = true;
  file.mode = st.st_mode & 07777;
  file.owner = st.st_uid;
  file.group = st.st_gid;
  file.links = st.st_nlink;
  return file;
}

FileReplacement::FileReplacement(const fs::path& name, std::optional<mode_t> newFileMode) : name_(name) {
  const FileToWrite file = ExamineFileToWrite(name);
  if (file.refusal) throw FileWriteError("Cannot write", name, RefusalReason(*file.refusal), file.refusal->error);
  written_ = file.written;
  exists_ = file.exists;
  mode_ = file.mode;
  owner_ = file.owner;
  group_ = file.group;
  // A rename would split a file of several names: the name written would leave the others.
  if (exists_ && file.links > 1) {
    BeginInPlace();
    return;
  }
  const fs::path folder = written_.has_parent_path() ? written_.parent_path() : ".";
  int error = 0;
  for (int attempt = 0; attempt < 16 && fd_ < 0; ++attempt) {
    temporary_ = folder / NewFileBesideName(written_);
    // Made as an ordinary new file is, so that a new file's mode is what the umask leaves.
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    error = fd_ < 0 ? errno : 0;
    if (fd_ < 0 && error != EEXIST) break;
  }
  if (fd_ < 0) {
    temporary_.clear();
    // A folder that takes no new file still lets a file in it be written that may be written.
    if (exists_ && (error == EACCES || error == EPERM || error == EROFS)) {
      BeginInPlace();
      return;
    }
    throw SystemError("Cannot create a file beside", name_, error);
  }
  struct stat st {};
  if (!exists_) mode_ = newFileMode ? *newFileMode & 07777 : ::fstat(fd_, &st) == 0 ? st.st_mode & 07777 : 0644;
  // Nobody else reads the bytes while they are written.
  if (::fchmod(fd_, S_IRUSR | S_IWUSR) != 0) Fail("Cannot write", errno);
}

FileReplacement::~FileReplacement() {
  if (!done_) Discard();
}

void FileReplacement::BeginInPlace() {
  const OpenFd source(::open(written_.c_str(), O_RDONLY | O_CLOEXEC));
  if (source.get() < 0) Fail("Cannot read", errno);
  std::string pattern =
      (TemporaryFolder() / (OldContentsPrefix(written_) + std::string(kUniqueLength, 'X'))).string();
  OpenFd kept(::mkstemp(pattern.data()));  // made exclusively, mode 0600
  if (kept.get() < 0) {
    const int error = errno;
    throw FileWriteError("Cannot write", name_,
                         "its old contents cannot be kept in " + TemporaryFolder().string() + " while it is written "
                         "in place: " + std::strerror(error),
                         error);
  }
  int error = CopyBytes(source.get(), kept.get(), &oldSize_);
  if (error == 0 && ::fsync(kept.get()) != 0) error = errno;
  if (error == 0) error = kept.Close();
  if (error != 0) {
    ::unlink(pattern.c_str());
    throw FileWriteError("Cannot write", name_,
                         "its old contents cannot be kept in " + pattern + " while it is written in place: " +
                             std::strerror(error),
                         error);
  }
  oldBytes_ = pattern;
  fd_ = ::open(written_.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd_ < 0) {
    const int failure = errno;
    ::unlink(oldBytes_.c_str());
    throw SystemError("Cannot write", name_, failure);
  }
  inPlace_ = true;
}

std::string FileReplacement::Restore() {
  const OpenFd kept(::open(oldBytes_.c_str(), O_RDONLY | O_CLOEXEC));
  OpenFd target(::open(written_.c_str(), O_WRONLY | O_CLOEXEC));
  int error = kept.get() < 0 || target.get() < 0 ? (errno != 0 ? errno : EBADF) : CopyBytes(kept.get(), target.get());
  if (error == 0 && ::ftruncate(target.get(), oldSize_) != 0) error = errno;
  if (error == 0 && ::fsync(target.get()) != 0) error = errno;
  if (error == 0) error = target.Close();
  if (error != 0) return "; its old contents are kept in " + oldBytes_.string();
  ::unlink(oldBytes_.c_str());
  return {};
}

void FileReplacement::Fail(const char* what, int error) {
  const std::string kept = Discard();
  throw SystemError(what, name_, error, kept);
}

void FileReplacement::Write(std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("Cannot write", errno);
    }
    done += static_cast<std::size_t>(n);
  }
}

void FileReplacement::Write(std::string_view bytes) {
  Write(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

void FileReplacement::Commit(std::optional<mode_t> mode) {
  if (inPlace_) {
    CommitInPlace(mode);
  } else {
    CommitBeside(mode ? *mode & 07777 : mode_);
  }
}

void FileReplacement::CommitBeside(mode_t mode) {
  // Owner and group before the mode: a change of owner clears the set-user-ID bits. Where the
  // process may not give the file its owner, it may still give it its group; else it stays ours.
  if (exists_ && ::fchown(fd_, owner_, group_) != 0 && ::fchown(fd_, static_cast<uid_t>(-1), group_) != 0) {
    // Neither may be set: the file becomes ours, as any file its writer makes.
  }
  if (::fchmod(fd_, mode) != 0 || ::fsync(fd_) != 0) Fail("Cannot write", errno);
  if (::rename(temporary_.c_str(), written_.c_str()) == 0) {
    ::close(std::exchange(fd_, -1));
    done_ = true;
    return;
  }
  const int error = errno;
  // A sticky folder lets nobody but the file's and the folder's owner rename over the file:
  // the new bytes are written into it instead.
  if (!exists_ || (error != EPERM && error != EACCES)) Fail("Cannot replace", error);
  const OpenFd newBytes(::open(temporary_.c_str(), O_RDONLY | O_CLOEXEC));
  ::close(std::exchange(fd_, -1));
  ::unlink(temporary_.c_str());
  temporary_.clear();
  if (newBytes.get() < 0) {
    done_ = true;
    throw SystemError("Cannot replace", name_, error);
  }
  BeginInPlace();
  if (const int failure = CopyBytes(newBytes.get(), fd_); failure != 0) Fail("Cannot write", failure);
  CommitInPlace(std::nullopt);
}

void FileReplacement::CommitInPlace(std::optional<mode_t> mode) {
  const off_t length = ::lseek(fd_, 0, SEEK_CUR);
  if (length < 0 || ::ftruncate(fd_, length) != 0) Fail("Cannot write", errno);
  if (mode && ::fchmod(fd_, *mode & 07777) != 0) Fail("Cannot write", errno);
  if (::fsync(fd_) != 0) Fail("Cannot write", errno);
  if (::close(std::exchange(fd_, -1)) != 0) Fail("Cannot write", errno);
  ::unlink(oldBytes_.c_str());
  done_ = true;
}

std::string FileReplacement::Discard() {
  if (done_) return {};
  done_ = true;
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (inPlace_) return Restore();
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  return {};
}

void WriteFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes) {
  FileReplacement file(path);
  file.Write(bytes);
  file.Commit();
}

void WriteFileAtomically(const fs::path& path, std::string_view text) {
  WriteFileAtomically(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void CopyFileAtomically(const fs::path& from, const fs::path& to) {
  const OpenFd source(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (source.get() < 0) throw SystemError("Cannot read", from, errno);
  FileReplacement file(to);
  std::array<std::uint8_t, 64 * 1024> buffer{};
  for (;;) {
    const ssize_t n = ::read(source.get(), buffer.data(), buffer.size());
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      file.Discard();
      throw SystemError("Cannot read", from, error);
    }
    file.Write(std::span(buffer.data(), static_cast<std::size_t>(n)));
  }
  file.Commit();
}

}  // namespace tolvar::conv
