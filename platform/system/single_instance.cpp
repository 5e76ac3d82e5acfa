/*
 * Holds an exclusive flock on an open lock file for as long as the object lives. TryAcquire opens
 * and locks the file, and the descriptor moves with the object. The lock is what counts, not the
 * file, which stays on disk.
 */
#include "platform/system/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/system/folders.h"

namespace tolvar::sys {

std::optional<SingleInstanceLock> SingleInstanceLock::TryAcquire(const std::string& privateFolder, std::string_view name) {
  const std::string path = WithTrailingSlash(privateFolder) + std::string(name) + ".lock";
  // O_CLOEXEC keeps the descriptor out of started programs, which could otherwise hold the lock
  // after this one exits.
  const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (descriptor < 0) throw FolderError("Cannot open the lock file " + path + ": " + std::strerror(errno));
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    ::close(descriptor);
    return std::nullopt;
  }
  return SingleInstanceLock(descriptor);
}

// -1 marks the source as empty, so its destructor closes nothing.
SingleInstanceLock::SingleInstanceLock(SingleInstanceLock&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

SingleInstanceLock& SingleInstanceLock::operator=(SingleInstanceLock&& other) noexcept {
  if (this != &other) {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, -1);
  }
  return *this;
}

SingleInstanceLock::~SingleInstanceLock() {
  if (descriptor_ >= 0) ::close(descriptor_);  // closing releases the lock
}

}  // namespace tolvar::sys
