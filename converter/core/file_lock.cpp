/*
 * Locks a file without waiting and reads it through the descriptor that carries the lock. TryLock
 * opens the path, locks what it opened and then checks that the path still leads there, so a
 * FileLock it returns was on the current file at that check. ReadAll and Mode use the descriptor,
 * not the path, and fail on a moved-from object, whose descriptor is -1.
 */
#include "converter/core/file_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvar::converter {
namespace {

bool LockWithoutWaiting(int fd) {
  // Zeroed, l_start and l_len cover the whole file however far it grows, and l_pid is 0 as
  // F_OFD_SETLK demands.
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
#ifdef F_OFD_SETLK
  if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return true;
  // EINVAL means the kernel lacks this kind of lock; any other error, such as a conflicting lock,
  // is final.
  if (errno != EINVAL) return false;
#endif
  return ::fcntl(fd, F_SETLK, &lock) == 0;
}

}  // namespace

std::optional<FileLock> FileLock::TryLock(const std::filesystem::path& path, Failure& failure, std::string& reason) {
  // Another converter may replace the file between our open and our lock: then the lock
  // is on the old file, and we try again on the new one.
  for (int attempt = 0; attempt < 5; ++attempt) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
      failure = errno == ENOENT ? Failure::Missing : Failure::CannotOpen;
      reason = std::strerror(errno);
      return std::nullopt;
    }
    if (!LockWithoutWaiting(fd)) {
      failure = Failure::InUse;
      // Taken before close, which may overwrite errno.
      reason = std::strerror(errno);
      ::close(fd);
      return std::nullopt;
    }
    struct stat opened {}, named {};
    if (::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
        opened.st_ino == named.st_ino) {
      failure = Failure::None;
      return FileLock(fd);
    }
    ::close(fd);
  }
  failure = Failure::InUse;
  reason = "the file keeps being replaced";
  return std::nullopt;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool FileLock::ReadAll(std::vector<std::uint8_t>& bytes) const {
  bytes.clear();
  if (fd_ < 0) return false;
  std::uint8_t chunk[65536];
  for (off_t at = 0;;) {
    // The explicit offset leaves the descriptor's own position alone, so a second call reads from
    // byte 0 again.
    const ssize_t n = ::pread(fd_, chunk, sizeof chunk, at);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    bytes.insert(bytes.end(), chunk, chunk + n);
    at += n;
  }
}

std::optional<unsigned> FileLock::Mode() const {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return std::nullopt;
  return static_cast<unsigned>(st.st_mode & 07777);
}

}  // namespace tolvar::converter
