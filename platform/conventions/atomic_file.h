#pragma once
// Saving our own files so that they appear only complete: the bytes go to a new file
// beside the target (created exclusively), which is then renamed over the target.
// A failure leaves the target as it was and no temporary file behind.

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string_view>

namespace tolvar::conv {

class FileWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws FileWriteError naming the file and the system's reason.
void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
void WriteFileAtomically(const std::filesystem::path& path, std::string_view text);
// The file `from` copied to `to` the same way. Throws FileWriteError naming the file that could
// not be read or written and the system's reason ("Cannot write …: File too large").
void CopyFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace tolvar::conv
