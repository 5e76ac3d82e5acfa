#include "platform/conventions/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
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

constexpr std::string_view kOldContentsStart = "tolvar-old-";
std::string OldContentsPrefix(const fs::path& file) {
  return std::string(kOldContentsStart) + file.filename().string() + ".";
}

// The extended attribute of the copy that holds the absolute path of the file it is of.
constexpr const char* kCopyOfAttribute = "user.tolvar.file";

// The names of a file's extended attributes (its access list among them); empty where the
// file system keeps none. False when they cannot be read.
bool AttributeNames(const std::function<ssize_t(char*, std::size_t)>& list, std::vector<std::string>& names) {
  names.clear();
  for (int attempt = 0; attempt < 4; ++attempt) {
    const ssize_t size = list(nullptr, 0);
    if (size < 0) return errno == ENOTSUP;
    std::string all(static_cast<std::size_t>(size), '\0');
    const ssize_t got = list(all.data(), all.size());
    if (got < 0 && errno == ERANGE) continue;  // an attribute came between the two calls
    if (got < 0) return false;
    all.resize(static_cast<std::size_t>(got));
    for (std::size_t at = 0; at < all.size();) {
      const std::size_t end = all.find('\0', at);
      names.push_back(all.substr(at, end - at));
      at = end == std::string::npos ? all.size() : end + 1;
    }
    return true;
  }
  return false;
}

// Gives the new file `to` every extended attribute of the file `from` and no other: its access
// list and what else users and programs keep there. False where one cannot be read or set.
bool CopyAttributes(const fs::path& from, int to) {
  std::vector<std::string> names;
  std::vector<std::string> theirs;
  if (!AttributeNames([&](char* list, std::size_t size) { return ::listxattr(from.c_str(), list, size); }, names) ||
      !AttributeNames([&](char* list, std::size_t size) { return ::flistxattr(to, list, size); }, theirs))
    return false;
  for (const std::string& name : theirs) {
    // A folder's default access list gives a new file one the old file may not have.
    if (std::find(names.begin(), names.end(), name) == names.end() && ::fremovexattr(to, name.c_str()) != 0)
      return false;
  }
  for (const std::string& name : names) {
    const ssize_t size = ::getxattr(from.c_str(), name.c_str(), nullptr, 0);
    if (size < 0) return false;
    std::string value(static_cast<std::size_t>(size), '\0');
    const ssize_t got = ::getxattr(from.c_str(), name.c_str(), value.data(), value.size());
    if (got < 0 || ::fsetxattr(to, name.c_str(), value.data(), static_cast<std::size_t>(got), 0) != 0) return false;
  }
  return true;
}

// The first link of a chain from `name` whose target is missing: its target as the caller
// would find it (the first link's as it is written, a later one's from the name's folder).
std::string MissingLinkTarget(const fs::path& name) {
  std::error_code error;
  fs::path link = name;
  for (int hop = 0; hop < 40; ++hop) {
    const fs::path text = fs::read_symlink(link, error);
    if (error) break;
    const fs::path target = text.is_absolute() ? text : (link.parent_path() / text).lexically_normal();
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0) return hop == 0 ? text.string() : target.string();
    if (!S_ISLNK(st.st_mode)) break;
    link = target;
  }
  return fs::read_symlink(name, error).string();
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

std::string RefusalReason(const WriteRefusal& refusal) {
  switch (refusal.kind) {
    case WriteRefusal::Kind::DanglingLink: return "it is a link to " + refusal.detail + ", which does not exist";
    case WriteRefusal::Kind::NotAFile: return "it is " + refusal.detail + ", not a file";
    case WriteRefusal::Kind::WriteProtected: return "it is write-protected (" + std::string(std::strerror(refusal.error)) + ")";
    case WriteRefusal::Kind::Unreachable: break;
  }
  return std::strerror(refusal.error);
}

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

fs::path OldContentsFolder() { return TemporaryFolder(); }

std::vector<LeftOldContents> LeftOldContentsCopies(const fs::path& folder) {
  std::vector<std::pair<fs::file_time_type, LeftOldContents>> found;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    struct stat st {};
    const std::size_t dot = name.rfind('.');
    if (!name.starts_with(kOldContentsStart) || dot == std::string::npos || dot <= kOldContentsStart.size() ||
        name.size() - dot - 1 != kUniqueLength || ::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != ::geteuid())
      continue;
    LeftOldContents left{it->path(), {}};
    std::array<char, 4096> of{};
    const ssize_t size = ::lgetxattr(it->path().c_str(), kCopyOfAttribute, of.data(), of.size());
    if (size > 0) left.file = std::string(of.data(), static_cast<std::size_t>(size));
    std::error_code timeError;
    found.emplace_back(fs::last_write_time(it->path(), timeError), std::move(left));
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<LeftOldContents> copies;
  for (auto& [time, left] : found) copies.push_back(std::move(left));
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
      file.refusal = WriteRefusal{WriteRefusal::Kind::DanglingLink, MissingLinkTarget(name)};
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
    const EndSignalsHeld held;
    // Made as an ordinary new file is, so that a new file's mode is what the umask leaves.
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    error = fd_ < 0 ? errno : 0;
    if (fd_ >= 0) record_.NewFileBeside(temporary_);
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
  // The new file must be able to become what the file is, owner, group, access list and the
  // other extended attributes, before any byte is written; where it cannot (a file of another
  // owner, a group the writer is not in), the file is written in place and stays itself.
  // Owner and group first: a change of owner clears attributes that grant privileges.
  if (exists_ && (::fchown(fd_, owner_, group_) != 0 || !CopyAttributes(written_, fd_))) {
    ::close(std::exchange(fd_, -1));
    ::unlink(temporary_.c_str());
    temporary_.clear();
    record_.Clear();
    BeginInPlace();
    return;
  }
  struct stat st {};
  if (!exists_) mode_ = newFileMode ? *newFileMode & 07777 : ::fstat(fd_, &st) == 0 ? st.st_mode & 07777 : 0644;
  // Nobody else reads the bytes while they are written (with an access list, the list's mask
  // hides its named entries until the mode is given back).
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
  int error = 0;
  std::optional<OpenFd> kept;
  {
    const EndSignalsHeld held;
    kept.emplace(::mkostemp(pattern.data(), O_CLOEXEC));  // made exclusively, mode 0600
    if (kept->get() < 0) error = errno;
    else record_.OldBytesCopy(pattern);
  }
  if (error == 0) {
    // Which file the bytes are of, for whoever finds the copy left by a writer that was killed.
    const std::string of = fs::absolute(written_).string();
    ::fsetxattr(kept->get(), kCopyOfAttribute, of.data(), of.size(), 0);
    error = CopyBytes(source.get(), kept->get(), &oldSize_);
    if (error == 0 && ::fsync(kept->get()) != 0) error = errno;
    if (error == 0) error = kept->Close();
    if (error != 0) ::unlink(pattern.c_str());
  }
  if (error != 0) {
    record_.Clear();
    throw FileWriteError("Cannot write", name_,
                         "its old contents cannot be kept in " + TemporaryFolder().string() +
                             " while it is written in place: " + std::strerror(error),
                         error);
  }
  oldBytes_ = pattern;
  fd_ = ::open(written_.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd_ < 0) {
    const int failure = errno;
    ::unlink(oldBytes_.c_str());
    record_.Clear();
    throw SystemError("Cannot write", name_, failure);
  }
  record_.InPlace(written_, oldBytes_, oldSize_);
  inPlace_ = true;
}

std::string FileReplacement::Restore() {
  const int error = PutOldBytesBack(written_.c_str(), oldBytes_.c_str(), oldSize_);
  record_.Clear();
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
  // The owner, group and attributes were given when the file was made; the mode now, after the
  // change of owner that clears the set-user-ID bits. With an access list, the mode's group
  // bits are its mask again.
  if (::fchmod(fd_, mode) != 0 || ::fsync(fd_) != 0) Fail("Cannot write", errno);
  if (::rename(temporary_.c_str(), written_.c_str()) == 0) {
    record_.Clear();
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
  record_.Clear();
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
  // The file holds the whole new output: a signal from here on only removes the copy.
  record_.OldBytesCopy(oldBytes_);
  ::unlink(oldBytes_.c_str());
  record_.Clear();
  done_ = true;
}

std::string FileReplacement::Discard() {
  if (done_) return {};
  done_ = true;
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (inPlace_) return Restore();
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  record_.Clear();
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
