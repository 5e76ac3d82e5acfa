#pragma once
// An advisory write lock on a file that the converter is about to replace: an open file
// description lock, which conflicts with the POSIX record locks other programs take on
// documents they hold open. The lock lasts as long as the object.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tolvar::converter {

class FileLock {
 public:
  enum class Failure { None, Missing, CannotOpen, InUse };

  // Opens the file for reading and writing and locks it without waiting. On failure,
  // `failure` says why and `reason` holds the system's words.
  static std::optional<FileLock> TryLock(const std::filesystem::path& path, Failure& failure, std::string& reason);

  FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

  // The whole file as it is now; false when it cannot be read.
  bool ReadAll(std::vector<std::uint8_t>& bytes) const;
  // The file's permission bits.
  std::optional<unsigned> Mode() const;

 private:
  explicit FileLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace tolvar::converter
