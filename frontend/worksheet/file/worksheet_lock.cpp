/*
 * Holds a worksheet file with a non-blocking exclusive flock on a read-only descriptor, and probes
 * for other holders the same way. The lock lasts as long as the descriptor in fd_: closing it is
 * the release, and -1 means nothing is held. Once a rename has put a new file at the path, Renew
 * is needed, because the old descriptor still locks the replaced file.
 */
#include "frontend/worksheet/file/worksheet_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace tolvar::worksheet {
namespace {

int OpenExisting(const std::string& path) {
  return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
}

// A POSIX write lock of another program (record or open-file lock) on the file.
bool OtherWriteLock(int fd) {
#ifdef F_OFD_GETLK
  // F_OFD_GETLK demands a zero l_pid, which the braces give; l_len 0 reaches to the end of the
  // file.
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
#else
  (void)fd;
  return false;
#endif
}

}  // namespace

std::optional<WorksheetLock> WorksheetLock::Take(const std::string& path) {
  const int fd = OpenExisting(path);
  if (fd < 0) return std::nullopt;
  if (OtherWriteLock(fd) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return std::nullopt;
  }
  return WorksheetLock(fd, path);
}

bool WorksheetLock::InUse(const std::string& path) {
  const int fd = OpenExisting(path);
  if (fd < 0) return false;
  bool inUse = OtherWriteLock(fd);
  // Other flock errors do not count as in use.
  if (!inUse && ::flock(fd, LOCK_EX | LOCK_NB) != 0) inUse = errno == EWOULDBLOCK;
  ::close(fd);  // closing lets go of the probe's own lock
  return inUse;
}

WorksheetLock& WorksheetLock::operator=(WorksheetLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = other.fd_;
    path_ = std::move(other.path_);
    other.fd_ = -1;
  }
  return *this;
}

WorksheetLock::~WorksheetLock() { Release(); }

void WorksheetLock::Release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool WorksheetLock::Renew() {
  Release();
  std::optional<WorksheetLock> renewed = Take(path_);
  if (!renewed) return false;
  fd_ = renewed->fd_;
  // Keeps the temporary's destructor from closing the descriptor just taken over.
  renewed->fd_ = -1;
  return true;
}

}  // namespace tolvar::worksheet
