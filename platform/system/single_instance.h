#pragma once
// The test for a second running instance: a lock on a file in the user's private folder. The
// lock goes with the process, so a crashed instance never leaves a stale one behind.

#include <optional>
#include <string>
#include <string_view>

namespace tolvar::sys {

class SingleInstanceLock {
 public:
  // Takes the lock "<privateFolder>/<name>.lock"; nothing when another instance holds it.
  // Throws FolderError when the lock file cannot be opened.
  static std::optional<SingleInstanceLock> TryAcquire(const std::string& privateFolder, std::string_view name);

  SingleInstanceLock(SingleInstanceLock&& other) noexcept;
  SingleInstanceLock& operator=(SingleInstanceLock&& other) noexcept;
  SingleInstanceLock(const SingleInstanceLock&) = delete;
  SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;
  ~SingleInstanceLock();

 private:
  explicit SingleInstanceLock(int descriptor) : descriptor_(descriptor) {}
  int descriptor_ = -1;
};

}  // namespace tolvar::sys
