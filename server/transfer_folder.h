#pragma once
// File access inside the transfer folder. The folder is opened once and every file is
// reached relative to it, never through a symbolic link: reads refuse anything but a
// regular file, and writes create a new file exclusively and rename it into place, so a
// link planted under a transfer file's name is replaced, not followed, and every file
// appears complete.

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tolvar::standin {

class TransferError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TransferFolder {
 public:
  // Throws TransferError when the folder cannot be opened.
  explicit TransferFolder(const std::filesystem::path& folder);
  ~TransferFolder();
  TransferFolder(const TransferFolder&) = delete;
  TransferFolder& operator=(const TransferFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

  // Any entry of that name, a link included (markers only need to exist).
  bool Exists(std::string_view name) const;
  // The bytes of a regular file of at most `maximumSize` bytes; throws TransferError.
  std::string Read(std::string_view name, std::size_t maximumSize) const;
  // The file appears under `name` only when it is complete; throws TransferError.
  void Write(std::string_view name, std::string_view bytes) const;
  // Removes the entry itself (a link, not its target); a missing entry is no error.
  void Remove(std::string_view name) const;

 private:
  std::filesystem::path path_;
  int fd_ = -1;
};

}  // namespace tolvar::standin
